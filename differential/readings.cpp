#include "differential/readings.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "controls/text_file.h"
#include "core/cpt_file.h"
#include "core/input_reader.h"
#include "core/limits.h"
#include "model/project_file.h"

namespace torva::differential {

namespace fs = std::filesystem;
using engine::RunInput;
using frontend::TProject;

namespace {

// The items of the checks by which the analysis refuses a project file that is sound as a file: the
// front end opens it, so that the user can mend it.
bool IsAnalysisCheck(const std::string& message) {
  for (const char* item : {", modulus of elasticity: ", ", stick-up length: ", ", outside diameter: ",
                           ", inside diameter: ", ", computation increment: "}) {
    if (message.find(item) != std::string::npos) return true;
  }
  return message.find(" lies above the point before it") != std::string::npos;
}

// Collects the places where the two readings differ.
class Comparison {
 public:
  template <typename A, typename B>
  void Same(const std::string& what, const A& engineValue, const B& frontEndValue) {
    if (engineValue == frontEndValue) return;
    std::ostringstream out;
    out.precision(17);
    out << what << ": the analysis read " << engineValue << ", the front end " << frontEndValue << "\n";
    differences_ += out.str();
  }
  const std::string& Differences() const { return differences_; }

 private:
  std::string differences_;
};

// A stress of the file as the analysis holds it: lb/ft² to kips/ft² in English units.
double Stress(long double fileValue, UnitSystem units) {
  const auto value = static_cast<double>(fileValue);
  return units == UnitSystem::English ? value / 1000.0 : value;
}

// A maximum unit resistance as the analysis holds it: a value of 0 (below 1E-10) means no limit.
double Limit(long double fileValue, UnitSystem units) {
  const double value = Stress(fileValue, units);
  return value < 0.0000000001 ? engine::kUnlimited : value;
}

void CompareProject(const RunInput& e, const TProject& p, Comparison& c) {
  const frontend::TProgramData& d = p.Data;
  constexpr std::size_t kTextWidth = 72;
  c.Same("title", e.title, frontend::utf8ToCp1252(d.Title).substr(0, kTextWidth));
  c.Same("designer", e.designer, frontend::utf8ToCp1252(d.Designer).substr(0, kTextWidth));
  c.Same("job number", e.jobNumber, frontend::utf8ToCp1252(d.JobNumber).substr(0, kTextWidth));
  c.Same("unit system", fileCode(e.units), fileCode(d.Units));
  // The analysis takes a print interval below 1 as 1, with a warning.
  c.Same("print interval", e.printInterval, std::max(d.PrintInterval, 1));
  c.Same("closed end", e.closedEnd, d.ClosedEnd);
  c.Same("perimeter", e.perimeter, static_cast<double>(d.Perimeter));
  c.Same("tip area", e.tipAreaAsRead, static_cast<double>(d.TipArea));
  c.Same("outside diameter", e.outsideDiameterAsRead, static_cast<double>(d.OuterDiameter));
  c.Same("inside diameter", e.insideDiameterAsRead, static_cast<double>(d.InnerDiameter));
  c.Same("modulus", e.modulus, static_cast<double>(d.ElasticModulus));
  c.Same("total length", e.totalLength, static_cast<double>(d.TotalLength));
  c.Same("stick-up length", e.stickupLength, static_cast<double>(d.StickupLength));
  // Without an enhanced end section the analysis makes the whole pile one.
  if (d.EndSectionLength >= 0.00001L) {
    c.Same("end section length", e.endSectionLength, static_cast<double>(d.EndSectionLength));
    c.Same("end section diameter", e.endSectionDiameter, static_cast<double>(d.EndSectionDiameter));
  }
  c.Same("zero-friction length", e.zeroFrictionLength, static_cast<double>(d.ZeroFrictionLength));
  c.Same("increment", e.increment, static_cast<double>(d.IncrementLength));
  c.Same("pile type", fileCode(e.pileType), fileCode(d.PileType));
  c.Same("taper angle", e.taperAngle, static_cast<double>(d.TaperAngle));
  c.Same("design method", fileCode(e.designMethod), fileCode(d.DesignMethod));
  c.Same("resistance option", e.reducedResistance, d.Resistance == ResistanceBasis::Reduced);
  for (const MethodRow& row : kMethodRows) {
    c.Same("selection of method " + std::to_string(fileCode(row.number)), e.selected[row.number],
           d.MethodSelected[row.number]);
  }
  c.Same("profile bottom", e.profileBottom, static_cast<double>(d.ProfileDepth));
  c.Same("constant area", e.constantArea, static_cast<double>(d.SectionArea));

  const frontend::TGridTable& layers = p.SoilLayers();
  c.Same("profile points", e.profile.size(), static_cast<std::size_t>(2 * layers.RowCount()));
  for (std::size_t i = 0; i < e.profile.size() && i / 2 < static_cast<std::size_t>(layers.RowCount()); ++i) {
    namespace col = frontend::layer_col;
    const engine::SoilProfilePoint& ep = e.profile[i];
    const int layer = static_cast<int>(i / 2);
    const int row = static_cast<int>(i % 2);
    const frontend::TGridTable& t = *p.LayerProperties(layer);
    const std::string at = "point " + std::to_string(i + 1) + " ";
    const long double depth = row == 1 ? layers.GetFloat(col::Bottom, layer)
                              : layer == 0 ? 0
                                           : layers.GetFloat(col::Bottom, layer - 1);
    c.Same(at + "depth", ep.depth, static_cast<double>(depth));
    const int type = layers.GetInteger(col::SoilType, layer);
    c.Same(at + "soil type", static_cast<int>(ep.soilType), type);
    c.Same(at + "maximum side friction", ep.maxSideFriction, Limit(layers.GetFloat(col::MaxSideFriction, layer), e.units));
    c.Same(at + "maximum end bearing", ep.maxEndBearing, Limit(layers.GetFloat(col::MaxEndBearing, layer), e.units));
    c.Same(at + "side factor", ep.sideFactor, static_cast<double>(layers.GetFloat(col::SideFactor, layer)));
    c.Same(at + "end factor", ep.endFactor, static_cast<double>(layers.GetFloat(col::EndFactor, layer)));
    const auto real = [&](int column) { return static_cast<double>(t.GetFloat(column, row)); };
    if (type == fileCode(SoilType::Sand)) {
      namespace s = frontend::sand_col;
      c.Same(at + "K", ep.earthPressureK, real(s::Ko));
      c.Same(at + "unit weight", ep.unitWeight, real(s::UnitWeight));
      c.Same(at + "friction angle", ep.frictionAngle, real(s::FrictionAngle));
      c.Same(at + "Nq", ep.bearingFactorNq, real(s::Nq));
      c.Same(at + "blow count", ep.ysrOrBlowCount, static_cast<double>(t.GetInteger(s::BlowCount, row)));
      c.Same(at + "qc", ep.qc, real(s::Qc));
      c.Same(at + "user side friction", ep.userSideFriction, real(s::UserSkinFriction));
      c.Same(at + "user end bearing", ep.userEndBearing, real(s::UserEndBearing));
    } else if (type == fileCode(SoilType::Clay)) {
      namespace s = frontend::clay_col;
      c.Same(at + "unit weight", ep.unitWeight, real(s::UnitWeight));
      c.Same(at + "su", ep.su, Stress(t.GetFloat(s::Su, row), e.units));
      c.Same(at + "remolded su", ep.suRemolded, Stress(t.GetFloat(s::RemoldedSu, row), e.units));
      c.Same(at + "YSR", ep.ysrOrBlowCount, real(s::Ysr));
      c.Same(at + "PI", ep.plasticityIndex, real(s::PlasticIndex));
      c.Same(at + "qc", ep.qc, real(s::Qc));
      c.Same(at + "user side friction", ep.userSideFriction, real(s::UserSkinFriction));
      c.Same(at + "user end bearing", ep.userEndBearing, real(s::UserEndBearing));
      c.Same(at + "adhesion method", ep.adhesionMethod, static_cast<double>(t.GetInteger(s::AdhesionMethod, row)));
    } else {
      namespace s = frontend::silt_col;
      c.Same(at + "K", ep.earthPressureK, real(s::Ko));
      c.Same(at + "unit weight", ep.unitWeight, real(s::UnitWeight));
      c.Same(at + "friction angle", ep.frictionAngle, real(s::FrictionAngle));
      c.Same(at + "su", ep.su, Stress(t.GetFloat(s::Su, row), e.units));
      // A silt's blow count sits in the remolded-strength place and is scaled alike.
      c.Same(at + "blow count", ep.suRemolded, Stress(t.GetInteger(s::BlowCount, row), e.units));
    }
  }

  c.Same("extra t-z curves", e.extraTzCurves, d.ExtraTzCurves);
  // The front end's table keeps at least one row; a row the file did not give is its padding.
  if (!e.extraDepths.empty()) {
    const frontend::TGridTable& depths = p.TzDepths();
    c.Same("extra t-z depths", e.extraDepths.size(), static_cast<std::size_t>(depths.RowCount()));
    for (std::size_t i = 0; i < e.extraDepths.size() && i < static_cast<std::size_t>(depths.RowCount()); ++i)
      c.Same("extra t-z depth " + std::to_string(i + 1), e.extraDepths[i], static_cast<double>(depths.GetFloat(0, static_cast<int>(i))));
  }
  c.Same("tension", e.tension, d.LoadDirection == LoadDirection::Tension);
  c.Same("tension factor", e.tensionFactor, static_cast<double>(d.TensionFactor));
  c.Same("drained clay", e.drainedClay, d.Clay == ClayCondition::Drained);
  c.Same("plug condition", fileCode(e.plugCondition), fileCode(d.PlugCondition));
  c.Same("area mode", fileCode(e.areaMode), fileCode(d.AreaMode));
  const frontend::TGridTable& sections = p.Sections();
  // The front end's table keeps at least two rows; rows the file did not give are its padding.
  if (!e.sections.empty()) c.Same("section rows", e.sections.size(), static_cast<std::size_t>(sections.RowCount()));
  for (std::size_t i = 0; i < e.sections.size() && i < static_cast<std::size_t>(sections.RowCount()); ++i) {
    const int row = static_cast<int>(i);
    c.Same("section distance " + std::to_string(i + 1), e.sections[i].distanceFromHead, static_cast<double>(sections.GetFloat(0, row)));
    c.Same("section area " + std::to_string(i + 1), e.sections[i].area, static_cast<double>(sections.GetFloat(1, row)));
  }
  c.Same("critical depth option", fileCode(e.criticalDepthOption), fileCode(d.CriticalDepthOption));
  c.Same("critical depth", e.criticalDepth, static_cast<double>(d.CriticalDepth));
}

// The reading error inside the front end's message about a CPT data file it could not read.
std::string CptReadingError(const std::string& message) {
  const std::string said = "\" could not be read: ";
  const std::size_t from = message.find(said);
  if (from == std::string::npos) return message;
  const std::size_t begin = from + said.size();
  return message.substr(begin, message.find('\n', begin) - begin);
}

}  // namespace

Verdicts ReadBoth(const fs::path& project) {
  Verdicts v;
  RunInput input;
  try {
    std::vector<std::string> warnings;
    input = engine::readProjectFile(project, warnings);
    v.engineRead = true;
  } catch (const engine::InputError& e) {
    v.engineMessage = e.what();
  }
  TProject p;
  const frontend::TFileResult result = frontend::LoadProject(p, project, frontend::kCurrentGeneration);
  v.frontEndRead = result.Ok;
  if (!result.Ok) v.frontEndMessage = result.Messages.empty() ? "(no message)" : result.Messages.front();

  if (v.engineRead != v.frontEndRead || v.engineMessage != v.frontEndMessage) {
    if (!(v.frontEndRead && !v.engineRead && IsAnalysisCheck(v.engineMessage))) {
      v.disagreement = "project: the analysis says \"" + v.engineMessage + "\", the front end \"" + v.frontEndMessage + "\"";
    }
    return v;
  }
  if (!v.engineRead) return v;
  Comparison c;
  CompareProject(input, p, c);

  const fs::path cpt = fs::path(project).replace_extension(".cpt");
  std::error_code ec;
  if (fs::exists(cpt, ec)) {
    std::string engineCpt;
    engine::CptProfile profile;
    try {
      profile = engine::readCptFile(cpt);
    } catch (const engine::InputError& e) {
      engineCpt = e.what();
    }
    std::string frontEndCpt;
    for (const std::string& message : result.Messages) frontEndCpt = CptReadingError(message);
    const bool orderRefused = engineCpt.find("the points must be in order of depth") != std::string::npos;
    if (engineCpt != frontEndCpt && !(frontEndCpt.empty() && orderRefused)) {
      c.Same("CPT data file", engineCpt, frontEndCpt);
    } else if (engineCpt.empty()) {
      c.Same("CPT points", profile.depth.size(), p.CptPoints.size());
      for (std::size_t i = 0; i < profile.depth.size() && i < p.CptPoints.size(); ++i) {
        c.Same("CPT depth " + std::to_string(i + 1), profile.depth[i], static_cast<double>(p.CptPoints[i].Depth));
        c.Same("CPT qc " + std::to_string(i + 1), profile.qc[i], static_cast<double>(p.CptPoints[i].Qc));
      }
    }
  }
  v.disagreement = c.Differences();
  return v;
}

}  // namespace torva::differential
