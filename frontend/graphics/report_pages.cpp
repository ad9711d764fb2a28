#include "graphics/report_pages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "controls/number_text.h"
#include "core/applied_limits.h"
#include "graphics/plot_workbook.h"
#include "vocabulary/methods.h"

namespace torva::frontend {

// ---------------------------------------------------------------------------------------------------
// Numbers

std::string ReportNumber(long double value, int significant) {
  const std::string text = formatG(value, significant);
  if (text.find('E') == std::string::npos || !std::isfinite(value)) return text;
  // formatG turns to exponent form beyond `significant` integer digits, and below 0.00001; a table
  // keeps every integer digit, and as many decimals as the significant digits need.
  if (std::fabs(value) >= 1) return FixedNumber(value, 0);
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  std::string fixed = FixedNumber(value, std::max(0, significant - 1 - exponent));
  while (fixed.back() == '0') fixed.pop_back();
  if (fixed.back() == '.') fixed.pop_back();
  return fixed;
}

std::string FixedNumber(long double value, int decimals) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return formatG(value, 6);
  std::string text(buffer, result.ptr);
  // A value rounded to zero reads "0.00", whatever its sign.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// ---------------------------------------------------------------------------------------------------
// Content

bool TReportTable::HasGroups() const {
  return std::any_of(Columns.begin(), Columns.end(), [](const TReportColumn& c) { return !c.Group.empty(); });
}

std::vector<int> SplitEvenly(int count, int most) {
  std::vector<int> sizes;
  if (count <= 0) return sizes;
  most = std::max(1, most);
  const int groups = (count + most - 1) / most;
  for (int g = 0; g < groups; ++g) sizes.push_back(count / groups + (g < count % groups ? 1 : 0));
  return sizes;
}

std::vector<TResultPlotId> ReportPlots(const TProject& project) {
  const std::array<bool, kResultPlotCount> offered =
      OfferedPlots(true, project.Data.LoadDirection, project.Data.ExtraTzCurves);
  std::vector<TResultPlotId> plots;
  for (const TResultPlotRow& row : kResultPlots) {
    if (offered[static_cast<std::size_t>(row.Id)]) plots.push_back(row.Id);
  }
  return plots;
}

std::string ReportPlotName(TResultPlotId plot) {
  std::string name = ResultPlotRow(plot).MenuText;
  std::erase(name, '&');
  return name;
}

namespace {

// The unit names of one unit system.
struct TUnitNames {
  const char* Length;      // ft | m
  const char* Small;       // in | mm
  const char* Area;        // in² | m²
  const char* Modulus;     // lb/in² | kN/m²
  const char* Stress;      // lb/ft² | kN/m²
  const char* UnitWeight;  // lb/ft³ | kN/m³
  const char* Force;       // kips | kN
  const char* Movement;    // in | m: the settlements of the plot data file
};

TUnitNames UnitNamesOf(UnitSystem units) {
  if (units == UnitSystem::SI) return {"m", "mm", "m²", "kN/m²", "kN/m²", "kN/m³", "kN", "m"};
  return {"ft", "in", "in²", "lb/in²", "lb/ft²", "lb/ft³", "kips", "in"};
}

std::string Quantity(long double value, const char* unit) { return ReportNumber(value, 5) + " " + unit; }

std::string Joined(const std::vector<std::string>& parts, const char* separator = ", ") {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

// The selected methods in the order of the plot data file's capacity curves.
std::vector<MethodNumber> SelectedMethods(const TProgramData& d) {
  std::vector<MethodNumber> methods;
  for (const MethodRow& method : kMethodRows) {
    if (d.MethodSelected[method.number]) methods.push_back(method.number);
  }
  return methods;
}

std::string MethodName(MethodNumber number) {
  const MethodRow* row = findMethodRow(number);
  return row != nullptr ? std::string(row->messageName) : std::to_string(fileCode(number));
}

TReportBlock Heading(std::string text) {
  TReportBlock block;
  block.Kind = TBlockKind::Heading;
  block.Text = std::move(text);
  return block;
}

TReportBlock FieldsBlock(std::vector<TReportField> fields) {
  TReportBlock block;
  block.Kind = TBlockKind::Fields;
  block.Fields = std::move(fields);
  return block;
}

TReportBlock TableBlock(TReportTable table) {
  TReportBlock block;
  block.Kind = TBlockKind::Table;
  block.Table = std::move(table);
  return block;
}

const char* PileTypeName(PileType type) {
  switch (type) {
    case PileType::SteelPipe: return "Steel pipe pile, or the non-tapered portion of a monotube pile";
    case PileType::Timber: return "Timber pile";
    case PileType::PrecastConcrete: return "Precast concrete pile";
    case PileType::RaymondStepTaper: return "Raymond step-taper pile";
    case PileType::RaymondUniformTaper: return "Raymond uniform taper pile";
    case PileType::HPile: return "H-pile / steel pile";
    case PileType::TaperedMonotube: return "Tapered portion of a monotube pile";
  }
  return "Unknown pile type";  // a code as read from a file
}

std::vector<TReportBlock> PileBlocks(const TProject& project, const TUnitNames& u) {
  const TProgramData& d = project.Data;
  std::vector<TReportField> f;
  f.push_back({"Pile type", PileTypeName(d.PileType)});
  const bool bore = hasBore(d.PileType, d.Circular);
  if (d.PileType == PileType::PrecastConcrete) f.push_back({"Section", d.Circular ? "Circular" : "Square"});
  if (bore) f.push_back({"Pile end", d.ClosedEnd ? "Closed-ended" : "Open-ended"});
  if (d.Circular) {
    f.push_back({"Outer diameter, OD", Quantity(d.OuterDiameter, u.Small)});
    if (bore) f.push_back({"Inner diameter, ID", Quantity(d.InnerDiameter, u.Small)});
  } else {
    f.push_back({"Perimeter", Quantity(d.Perimeter, u.Small)});
    f.push_back({"Tip area", Quantity(d.TipArea, u.Area)});
  }
  f.push_back({"Total length, TL", Quantity(d.TotalLength, u.Length)});
  f.push_back({"Stick-up length, PSL", Quantity(d.StickupLength, u.Length)});
  f.push_back({"Embedded length", Quantity(d.TotalLength - d.StickupLength, u.Length)});
  f.push_back({"Zero-friction length, ZFL", Quantity(d.ZeroFrictionLength, u.Length)});
  if (bore && !d.ClosedEnd) {
    if (d.EndSectionLength > 0) {
      f.push_back({"End section length, ESL", Quantity(d.EndSectionLength, u.Length)});
      f.push_back({"End section inner diameter, EID", Quantity(d.EndSectionDiameter, u.Small)});
    }
    static constexpr const char* kPlug[] = {"Decided by the program", "Plugged", "Unplugged"};
    f.push_back({"Plug condition", kPlug[std::clamp(fileCode(d.PlugCondition), 0, 2)]});
  }
  if (isTapered(d.PileType))
    f.push_back({"Angle of taper", ReportNumber(d.TaperAngle, 4) + "°"});
  f.push_back({"Modulus of elasticity, E", Quantity(d.ElasticModulus, u.Modulus)});
  std::vector<TReportBlock> blocks;
  const TGridTable& sections = project.Sections();
  switch (d.AreaMode) {
    case AreaMode::Constant: f.push_back({"Cross-section area", Quantity(d.SectionArea, u.Area) + ", constant"}); break;
    case AreaMode::Table: f.push_back({"Cross-section area", "varies with depth, as tabulated below"}); break;
    default: f.push_back({"Cross-section area", "from the pile section"}); break;
  }
  blocks.push_back(Heading("Pile"));
  blocks.push_back(FieldsBlock(std::move(f)));
  if (d.AreaMode == AreaMode::Table) {
    TReportTable table;
    table.Columns = {{"", std::string("Distance from the pile head (") + u.Length + ")"},
                     {"", std::string("Cross-section area (") + u.Area + ")"}};
    for (int r = 0; r < sections.RowCount(); ++r)
      table.Rows.push_back({ReportNumber(sections.GetFloat(0, r), 5), ReportNumber(sections.GetFloat(1, r), 5)});
    blocks.push_back(TableBlock(std::move(table)));
  }
  return blocks;
}

const char* SoilName(std::optional<SoilType> type) {
  if (!type) return "?";
  switch (*type) {
    case SoilType::Sand: return "Sand";
    case SoilType::Clay: return "Clay";
    case SoilType::Silt: return "Silt";
  }
  return "?";
}

// A layer property from top to bottom of the layer: one value when both are the same. Blow counts are
// whole numbers.
std::string Range(const TGridTable& properties, int column, bool whole = false) {
  const auto value = [&](int row) {
    return whole ? std::to_string(properties.GetInteger(column, row)) : ReportNumber(properties.GetFloat(column, row), 4);
  };
  const std::string first = value(0);
  const std::string last = value(1);
  return first == last ? first : first + " – " + last;
}

std::vector<TReportBlock> SoilBlocks(const TProject& project, const TUnitNames& u) {
  const TGridTable& layers = project.SoilLayers();
  const std::string stress = std::string(" (") + u.Stress + ")";
  TReportTable profile;
  profile.Columns = {{"", "Layer"},
                     {"", "Soil", false},
                     {"", std::string("Top\n(") + u.Length + ")"},
                     {"", std::string("Bottom\n(") + u.Length + ")"},
                     {"", "Limit of unit side\nfriction" + stress},
                     {"", "Limit of unit end\nbearing" + stress},
                     {"", "Factor on side\nfriction"},
                     {"", "Factor on end\nbearing"}};
  TReportTable properties;
  properties.Columns = {{"", "Layer"},
                        {"", "Soil", false},
                        {"", std::string("Effective unit\nweight (") + u.UnitWeight + ")"},
                        {"", "Friction\nangle (°)"},
                        {"", "SPT blow\ncount N"},
                        {"", "Ko"},
                        {"", "Undrained shear\nstrength" + stress},
                        {"", "Remolded shear\nstrength" + stress}};
  const auto limit = [](long double value) { return value == 0 ? std::string("none") : ReportNumber(value, 5); };
  long double top = 0;
  for (int i = 0; i < layers.RowCount(); ++i) {
    const std::optional<SoilType> type = LayerSoilType(layers, i);
    const long double bottom = layers.GetFloat(layer_col::Bottom, i);
    const std::string number = std::to_string(i + 1);
    profile.Rows.push_back({number, SoilName(type), ReportNumber(top, 5), ReportNumber(bottom, 5),
                            limit(layers.GetFloat(layer_col::MaxSideFriction, i)),
                            limit(layers.GetFloat(layer_col::MaxEndBearing, i)),
                            ReportNumber(layers.GetFloat(layer_col::SideFactor, i), 4),
                            ReportNumber(layers.GetFloat(layer_col::EndFactor, i), 4)});
    top = bottom;
    const TGridTable* p = project.LayerProperties(i);
    const std::string none = "–";
    std::vector<std::string> row = {number, SoilName(type), none, none, none, none, none, none};
    if (p != nullptr && p->RowCount() >= kLayerPropertyRows) {
      if (type == SoilType::Clay) {
        row[2] = Range(*p, clay_col::UnitWeight);
        row[6] = Range(*p, clay_col::Su);
        row[7] = Range(*p, clay_col::RemoldedSu);
      } else {
        // Sand and silt share their first four columns.
        row[2] = Range(*p, sand_col::UnitWeight);
        row[3] = Range(*p, sand_col::FrictionAngle);
        row[4] = Range(*p, sand_col::BlowCount, true);
        row[5] = Range(*p, sand_col::Ko);
        if (type == SoilType::Silt) row[6] = Range(*p, silt_col::Su);
      }
    }
    properties.Rows.push_back(std::move(row));
  }
  return {Heading("Soil layers"), TableBlock(std::move(profile)),
          FieldsBlock({{"", "A limit of none is a limit left at zero: the layer gives no maximum, and a method may "
                            "still apply a limit of its own (see the limits applied)."}}),
          Heading("Soil layer properties (top – bottom of the layer)"), TableBlock(std::move(properties))};
}

// Which limit bounds each layer's unit side friction and unit end bearing in each selected method, the
// methods that apply the same limits on one row, and what each limit named means.
std::vector<TReportBlock> AppliedLimitBlocks(const TProject& project) {
  namespace engine = torva::engine;
  const TGridTable& layers = project.SoilLayers();
  const std::vector<MethodNumber> methods = SelectedMethods(project.Data);
  // The maxima as the engine holds them: kips/ft² from the project's lb/ft², or kPa.
  const long double toEngine = project.Data.Units == UnitSystem::SI ? 1 : 1000;
  TReportTable table;
  table.Columns = {{"", "Layer"},
                   {"", "Soil", false},
                   {"", "Unit side friction\nlimited by", false},
                   {"", "Unit end bearing\nlimited by", false},
                   {"", "Methods", false}};
  std::array<bool, 5> used{};
  bool apiRequest = false;
  for (int i = 0; i < layers.RowCount(); ++i) {
    const std::optional<SoilType> type = LayerSoilType(layers, i);
    const auto maximum = [&](int column) {
      return engine::heldMaximum(static_cast<double>(layers.GetFloat(column, i) / toEngine));
    };
    const double side = maximum(layer_col::MaxSideFriction);
    apiRequest = apiRequest || side == engine::kUseApiSideLimit;
    bool first = true;
    for (const engine::LimitGroup& group :
         engine::limitGroups(methods, type == SoilType::Sand, side, maximum(layer_col::MaxEndBearing))) {
      std::vector<std::string> names;
      for (const MethodNumber m : group.methods) names.push_back(MethodName(m));
      if (group.methods.size() == methods.size() && methods.size() > 1) names = {std::string(engine::kAllSelectedMethods)};
      table.Rows.push_back({first ? std::to_string(i + 1) : "", first ? SoilName(type) : "",
                            std::string(engine::limitSourceName(group.limits.sideFriction)),
                            std::string(engine::limitSourceName(group.limits.endBearing)), Joined(names)});
      used[static_cast<std::size_t>(group.limits.sideFriction)] = true;
      used[static_cast<std::size_t>(group.limits.endBearing)] = true;
      first = false;
    }
  }
  std::vector<TReportField> legend;
  for (std::size_t s = 0; s < used.size(); ++s) {
    const auto source = static_cast<engine::LimitSource>(s);
    if (used[s]) legend.push_back({std::string(engine::limitSourceName(source)), std::string(engine::limitSourceMeaning(source))});
  }
  if (apiRequest)
    legend.push_back({"", std::string("A maximum unit side friction of ") +
                              (project.Data.Units == UnitSystem::SI ? "9999 kN/m²" : "9999000 lb/ft² (9999 kips/ft²)") +
                              " asks the API method for its table in sand; elsewhere a method that limits the "
                              "shaft takes it as a maximum of that value."});
  return {Heading("Limits applied to the unit resistances"), TableBlock(std::move(table)),
          FieldsBlock(std::move(legend))};
}

std::vector<TReportBlock> MethodBlocks(const TProject& project, const TUnitNames& u) {
  const TProgramData& d = project.Data;
  std::vector<std::string> names;
  for (const MethodNumber method : SelectedMethods(d)) names.push_back(MethodName(method));
  std::vector<TReportField> f;
  f.push_back({"Capacity methods", Joined(names)});
  f.push_back({"Design method (load-settlement)", MethodName(d.DesignMethod)});
  f.push_back({"Resistances of the t-z and Q-w curves",
               d.Resistance == ResistanceBasis::Reduced ? "reduced by each layer's factors" : "unfactored"});
  const bool tension = d.LoadDirection == LoadDirection::Tension;
  std::string loading = tension ? "Tension" : "Compression";
  if (tension && d.MethodSelected[MethodNumber::API])
    loading += ", API side friction factor " + ReportNumber(d.TensionFactor, 4);
  f.push_back({"Loading", loading});
  if (d.MethodSelected[MethodNumber::USACE]) {
    std::string critical = "by density (10 to 20 pile diameters)";
    if (d.CriticalDepthOption == CriticalDepthOption::AtStress)
      critical = d.Units == UnitSystem::SI ? "where the effective stress reaches 167.6 kPa (3,500 lb/ft²)"
                                     : "where the effective stress reaches 3,500 lb/ft² (167.6 kPa)";
    if (d.CriticalDepthOption == CriticalDepthOption::UserDepth) critical = "at " + Quantity(d.CriticalDepth, u.Length);
    f.push_back({"USACE critical depth in sand", critical});
  }
  if (d.MethodSelected[MethodNumber::ICP]) f.push_back({"ICP/MTD clay", d.Clay == ClayCondition::Drained ? "drained" : "undrained"});
  f.push_back({"Computation increment", Quantity(d.IncrementLength, u.Length)});
  f.push_back({"Print interval", d.PrintInterval == 1 ? std::string("every increment")
                                                      : "every " + std::to_string(d.PrintInterval) + " increments"});
  std::string extra = "none";
  if (d.ExtraTzCurves) {
    std::vector<std::string> depths;
    const TGridTable& tz = project.TzDepths();
    for (int r = 0; r < tz.RowCount(); ++r) depths.push_back(ReportNumber(tz.GetFloat(0, r), 5));
    extra = Joined(depths) + " " + u.Length;
  }
  f.push_back({"t-z curves at extra depths", extra});

  std::vector<TReportField> cpt;
  if (project.CptPoints.empty()) {
    cpt.push_back({"CPT points", "none"});
  } else {
    const auto [low, high] = std::minmax_element(project.CptPoints.begin(), project.CptPoints.end(),
                                                 [](const TCptPoint& a, const TCptPoint& b) { return a.Qc < b.Qc; });
    cpt.push_back({"CPT points", std::to_string(project.CptPoints.size()) + ", from " +
                                     ReportNumber(project.CptPoints.front().Depth, 5) + " to " +
                                     Quantity(project.CptPoints.back().Depth, u.Length) + " depth"});
    cpt.push_back({"Cone resistance qc", "from " + ReportNumber(low->Qc, 5) + " to " + Quantity(high->Qc, u.Stress)});
    if (!d.CptSourceFile.empty())
      cpt.push_back({"Field record", std::filesystem::path(d.CptSourceFile).filename().string()});
  }
  return {Heading("Methods and options"), FieldsBlock(std::move(f)), Heading("CPT data"),
          FieldsBlock(std::move(cpt))};
}

std::vector<TReportBlock> CapacityBlocks(const TProject& project, const TResults& results, const TUnitNames& u,
                                         int methodsPerTable) {
  const bool tension = project.Data.LoadDirection == LoadDirection::Tension;
  const std::vector<MethodNumber> methods = SelectedMethods(project.Data);
  const int curves = std::min<int>(static_cast<int>(methods.size()), static_cast<int>(results.Total.Curves.size()));
  std::vector<TReportBlock> blocks;
  blocks.push_back(Heading("Capacity against penetration"));
  blocks.push_back(FieldsBlock(
      {{"", std::string("Skin: accumulated skin friction; ") +
                (tension ? "Self wt.: the pile's self weight" : "Tip: tip resistance") +
                "; Total: their sum, the capacity with the pile tip at that depth. * the design method."}}));
  const std::string force = std::string("\n(") + u.Force + ")";
  int first = 0;
  for (const int size : SplitEvenly(curves, methodsPerTable)) {
    TReportTable table;
    table.Columns.push_back({"", std::string("Depth\n(") + u.Length + ")"});
    for (int m = first; m < first + size; ++m) {
      const MethodNumber number = methods[static_cast<std::size_t>(m)];
      const std::string group = MethodName(number) + (number == results.DesignMethod ? " *" : "");
      table.Columns.push_back({group, "Skin" + force});
      table.Columns.push_back({group, (tension ? "Self wt." : "Tip") + force});
      table.Columns.push_back({group, "Total" + force});
    }
    const std::vector<TResultPoint>& depths = results.Total.Curves[static_cast<std::size_t>(first)].Points;
    for (std::size_t j = 0; j < depths.size(); ++j) {
      std::vector<std::string> row = {FixedNumber(depths[j].y, 2)};
      for (int m = first; m < first + size; ++m) {
        const auto value = [&](const TResultPlot& plot) {
          const std::vector<TResultPoint>& points = plot.Curves[static_cast<std::size_t>(m)].Points;
          return j < points.size() ? FixedNumber(points[j].x, 1) : std::string();
        };
        row.push_back(value(results.Skin));
        row.push_back(value(results.Tip));
        row.push_back(value(results.Total));
      }
      table.Rows.push_back(std::move(row));
    }
    blocks.push_back(TableBlock(std::move(table)));
    first += size;
  }
  return blocks;
}

std::vector<TReportBlock> SettlementBlocks(const TProject& project, const TResults& results, const TUnitNames& u) {
  const bool tension = project.Data.LoadDirection == LoadDirection::Tension;
  const std::string force = std::string("\n(") + u.Force + ")";
  const std::string movement = std::string("\n(") + u.Movement + ")";
  TReportTable table;
  table.Columns = {{"", "Load at the pile head" + force},
                   {"", (tension ? "Uplift of the pile head" : "Settlement of the pile head") + movement}};
  if (!tension) {
    table.Columns.push_back({"", "Load at the pile tip" + force});
    table.Columns.push_back({"", "Movement of the pile tip" + movement});
  }
  const std::vector<TResultPoint>& head = results.Axial.Curves.empty() ? std::vector<TResultPoint>()
                                                                       : results.Axial.Curves.front().Points;
  for (std::size_t k = 0; k < head.size(); ++k) {
    std::vector<std::string> row = {FixedNumber(head[k].x, 1), ReportNumber(head[k].y, 4)};
    if (!tension && !results.Qw.Curves.empty() && k < results.Qw.Curves.front().Points.size()) {
      const TResultPoint& tip = results.Qw.Curves.front().Points[k];
      row.push_back(FixedNumber(tip.x, 1));
      row.push_back(ReportNumber(tip.y, 4));
    }
    row.resize(table.Columns.size());
    table.Rows.push_back(std::move(row));
  }
  return {Heading("Load-settlement by " + MethodName(results.DesignMethod) + ", the design method"),
          TableBlock(std::move(table))};
}

}  // namespace

std::vector<TReportBlock> CalculationReportBlocks(const TProject& project, const TResults& results,
                                                  const TReportInfo& info, int methodsPerTable) {
  const TProgramData& d = project.Data;
  const TUnitNames u = UnitNamesOf(d.Units);
  std::vector<TReportBlock> blocks;
  TReportBlock title;
  title.Kind = TBlockKind::Title;
  title.Text = kReportName;
  title.Fields = {{"Project", d.Title},
                  {"Designer", d.Designer},
                  {"Job number", d.JobNumber},
                  {"Date", info.Date},
                  {"Program", info.Program},
                  {"Project file", std::filesystem::path(d.FileName).filename().string()},
                  {"Units", d.Units == UnitSystem::SI ? "S.I. (kN, m, mm)" : "English (kips, ft, in)"}};
  blocks.push_back(std::move(title));
  const auto append = [&blocks](std::vector<TReportBlock> more) {
    for (TReportBlock& block : more) blocks.push_back(std::move(block));
  };
  append(PileBlocks(project, u));
  append(SoilBlocks(project, u));
  append(AppliedLimitBlocks(project));
  append(MethodBlocks(project, u));
  append(CapacityBlocks(project, results, u, methodsPerTable));
  append(SettlementBlocks(project, results, u));
  for (const TResultPlotId plot : ReportPlots(project)) {
    TReportBlock block;
    block.Kind = TBlockKind::Plot;
    block.Plot = plot;
    block.Text = ReportPlotName(plot);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// ---------------------------------------------------------------------------------------------------
// Pages

std::vector<TPagePlan> PaginateReport(const std::vector<TFlowItem>& items, int pageHeight) {
  std::vector<TPagePlan> pages(1);
  int y = 0;  // where the next piece goes on the last page
  const auto newPage = [&] {
    if (!pages.back().empty()) pages.emplace_back();
    y = 0;
  };
  // The least height a block's first piece takes: kMinRowsTogether rows, or all of a table too short
  // to leave as many for the next page.
  const auto firstNeed = [](const TFlowItem& item) {
    return item.Head + (item.Rows < 2 * kMinRowsTogether ? item.Rows : kMinRowsTogether) * item.Row;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TFlowItem& item = items[i];
    const int index = static_cast<int>(i);
    if (item.OwnPage) {
      newPage();
      pages.back().push_back({index, 0, item.Rows, 0});
      y = pageHeight;
      continue;
    }
    int need = item.SpaceBefore + firstNeed(item);
    if (item.KeepWithNext && i + 1 < items.size() && !items[i + 1].OwnPage)
      need += items[i + 1].SpaceBefore + firstNeed(items[i + 1]);
    if (y + need > pageHeight) newPage();
    int top = pages.back().empty() ? 0 : y + item.SpaceBefore;
    int first = 0;
    while (true) {
      const int left = item.Rows - first;
      int rows = item.Row > 0 ? std::clamp((pageHeight - top - item.Head) / item.Row, 0, left) : left;
      // The rows carried over are never fewer than kMinRowsTogether.
      if (rows < left && left - rows < kMinRowsTogether) rows = std::max(0, left - kMinRowsTogether);
      if (rows == 0 && left > 0) {
        if (!pages.back().empty()) {
          newPage();
          top = 0;
          continue;
        }
        rows = 1;  // a row higher than a page still comes out
      }
      pages.back().push_back({index, first, rows, top});
      first += rows;
      y = top + item.Head + rows * item.Row;
      if (first >= item.Rows) break;
      newPage();
      top = 0;
    }
  }
  return pages;
}

}  // namespace torva::frontend
