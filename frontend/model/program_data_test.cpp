// The project record and tables: new-project state, table layouts, per-project templates, unit
// switching and the modified state.
#include "model/program_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "controls/evaluator.h"

namespace torva::frontend {
namespace {

// A default-constructed TProject already holds new-project state: the record's defaults, one sand
// layer whose property table has two rows built from the sand template, one t-z depth row, two
// section rows, no CPT points, and neither the modified flag nor the Save As requirement set.
TEST(ProgramDataTest, NewProjectHasOneSandLayerApiAndTheDefaults) {
  TProject project;
  const TProgramData& d = project.Data;
  EXPECT_EQ(d.FileName, "NewTORVA.tv7d");
  EXPECT_EQ(d.Title, "New Pile");
  EXPECT_EQ(d.Units, UnitSystem::English);
  EXPECT_EQ(d.DesignMethod, MethodNumber::API);
  EXPECT_EQ(d.IncrementLength, 1);
  EXPECT_EQ(d.PrintInterval, 1);
  EXPECT_EQ(d.TensionFactor, 1);
  EXPECT_TRUE(d.Circular);
  EXPECT_FALSE(d.ClosedEnd);
  // Every listed method is checked, so exactly API must be selected; the streamed curve name
  // identifies a failing row.
  for (const MethodRow& row : kMethodRows) {
    EXPECT_EQ(d.MethodSelected[row.number], row.number == MethodNumber::API) << row.curveName;
  }

  TGridTable& layers = project.SoilLayers();
  ASSERT_EQ(layers.RowCount(), 1);
  EXPECT_EQ(layers.GetInteger(layer_col::SoilType, 0), fileCode(SoilType::Sand));
  EXPECT_EQ(layers.GetFloat(layer_col::Bottom, 0), 0);
  EXPECT_EQ(layers.GetFloat(layer_col::SideFactor, 0), 1);
  EXPECT_EQ(layers.GetFloat(layer_col::EndFactor, 0), 1);
  // LayerProperties(0) is the property table of layer 0; its caption shows that it was built from
  // the sand template.
  const TGridTable* sand = project.LayerProperties(0);
  ASSERT_NE(sand, nullptr);
  EXPECT_EQ(sand->Caption(), "Sand Layer Data");
  EXPECT_EQ(sand->RowCount(), 2);
  EXPECT_EQ(project.TzDepths().RowCount(), 1);
  EXPECT_EQ(project.Sections().RowCount(), 2);
  EXPECT_TRUE(project.CptPoints.empty());
  EXPECT_FALSE(project.IsModified());
  EXPECT_FALSE(project.MustSaveAs());
}

// Identifiers, captions and row limits of the project's tables.
TEST(ProgramDataTest, TablesCarryTheirIdentifiersCaptionsAndLimits) {
  TProject project;
  // One expected table per case; an identifier of -1 skips only the identifier check, while the
  // registry lookup still runs on whatever identifier the table has.
  struct TCase {
    TGridTable* table;
    int identifier;  // -1: any
    const char* caption;
    int minRows, maxRows, columns;
  };
  const TCase cases[] = {
      {&project.SoilLayers(), 10, "Soil Properties", 1, 40, 7},
      {&project.SandTemplate(), 1, "Sand Layer Data", 2, 2, 8},
      {&project.ClayTemplate(), 2, "Clay Layer Data", 2, 2, 9},
      {&project.SiltTemplate(), 19, "Silt Layer Data", 2, 2, 8},
      {&project.TzDepths(), -1, "Depths for Internally-generated t-z curves", 1, 100, 1},
      {&project.Sections(), 46, "Cross Section Area", 2, 100, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    if (c.identifier >= 0) {
      EXPECT_EQ(c.table->Identifier(), c.identifier);
    }
    // The registry must give back this very table by pointer, so a lookup by identifier reaches
    // the project's own table and not a copy.
    EXPECT_EQ(project.Registry().Find(c.table->Identifier()), c.table);
    EXPECT_EQ(c.table->Caption(), c.caption);
    EXPECT_EQ(c.table->MinRows(), c.minRows);
    EXPECT_EQ(c.table->MaxRows(), c.maxRows);
    EXPECT_EQ(c.table->ColumnCount(), c.columns);
  }
  EXPECT_EQ(project.SoilLayers().TopLeft(), "Layer");
  EXPECT_EQ(project.SandTemplate().TopLeft(), "Location, 1=Top, 2=Bottom");
  // The notes start with the middle dot of the ANSI code page (183).
  EXPECT_NE(project.SoilLayers().Comments().find("\r\u00B7 If entries are left as zero"), std::string::npos);
  // rfind('\r') + 1 takes the text after the last carriage return, so this checks the final line
  // of the notes; with no '\r' at all, npos + 1 wraps to 0 and the whole notes are compared.
  EXPECT_EQ(project.ClayTemplate().Comments().substr(project.ClayTemplate().Comments().rfind('\r') + 1),
            "PI and YSR are required only for Offshore-Pile Design Methods.");
}

// The unit pattern of every real column decides how it converts; a wrong pattern converts silently wrong.
TEST(ProgramDataTest, ColumnsHaveTheirUnitPatternsAndKinds) {
  TProject project;
  struct TCase {
    TGridTable* table;
    int column;
    TColumnKind kind;
    const char* pattern;
  };
  const TCase cases[] = {
      {&project.SoilLayers(), 0, TColumnKind::Enum, ""},
      {&project.SoilLayers(), 1, TColumnKind::Float, "L2"},
      {&project.SoilLayers(), 2, TColumnKind::Table, ""},
      {&project.SoilLayers(), 3, TColumnKind::Float, "F/L2^2"},
      {&project.SoilLayers(), 4, TColumnKind::Float, "F/L2^2"},
      {&project.SoilLayers(), 5, TColumnKind::Float, ""},
      {&project.SandTemplate(), 0, TColumnKind::Float, "F/L2^3"},
      {&project.SandTemplate(), 1, TColumnKind::Float, ""},
      {&project.SandTemplate(), 2, TColumnKind::Int, ""},
      {&project.SandTemplate(), 4, TColumnKind::Float, ""},
      {&project.SandTemplate(), 5, TColumnKind::Float, "F/L2^2"},
      {&project.SandTemplate(), 7, TColumnKind::Float, "F/L2^2"},
      {&project.ClayTemplate(), 1, TColumnKind::Float, "F/L2^2"},
      {&project.ClayTemplate(), 2, TColumnKind::Float, "F/L2^2"},
      {&project.ClayTemplate(), 3, TColumnKind::Float, ""},
      {&project.ClayTemplate(), 4, TColumnKind::Float, ""},
      {&project.ClayTemplate(), 8, TColumnKind::Int, ""},
      {&project.SiltTemplate(), 2, TColumnKind::Int, ""},
      {&project.SiltTemplate(), 4, TColumnKind::Float, "F/L2^2"},
      {&project.SiltTemplate(), 6, TColumnKind::Float, "F/L2^2"},
      {&project.TzDepths(), 0, TColumnKind::Float, "L2"},
      {&project.Sections(), 0, TColumnKind::Float, "L2"},
      {&project.Sections(), 1, TColumnKind::Float, "L^2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.table->Caption() + " column " + std::to_string(c.column));
    const TColumn& column = c.table->Column(c.column);
    EXPECT_EQ(column.Kind(), c.kind);
    // Only Float columns are cast to TFloatColumn, so the pattern of a case is checked only for
    // them; the other kinds keep an empty pattern in the table.
    if (c.kind == TColumnKind::Float) {
      EXPECT_EQ(static_cast<const TFloatColumn&>(column).UnitPattern(), c.pattern);
    }
  }
  // BlowCount and AdhesionMethod are integer columns with bounds: blow counts from 0 to 100, and
  // an adhesion method of at most 4.
  const auto& blowCount = static_cast<const TIntColumn&>(project.SandTemplate().Column(sand_col::BlowCount));
  EXPECT_EQ(blowCount.Minimum(), 0);
  EXPECT_EQ(blowCount.Maximum(), 100);
  const auto& adhesion = static_cast<const TIntColumn&>(project.ClayTemplate().Column(clay_col::AdhesionMethod));
  EXPECT_EQ(adhesion.Maximum(), 4);
}

TEST(ProgramDataTest, ChangingTheSoilTypeBuildsFromThisProjectsTemplate) {
  TProject first;
  TProject second;
  // Each project has its own registry: both hold a clay template with identifier 2.
  EXPECT_EQ(first.ClayTemplate().Identifier(), kClayTemplateId);
  EXPECT_EQ(second.ClayTemplate().Identifier(), kClayTemplateId);
  // The caption is changed only in the second project's clay template; the first project's clay
  // layer still reads "Clay Layer Data", so each layer is built from its own project's registry.
  second.ClayTemplate().SetCaption("Changed in the second project");

  // Writing the clay file code into the soil type cell replaces the layer's property table with
  // one built from the clay template: nine columns and two rows, bound to the first project's
  // registry.
  first.SoilLayers().Cell(layer_col::SoilType, 0).SetInteger(fileCode(SoilType::Clay));
  const TGridTable* clay = first.LayerProperties(0);
  ASSERT_NE(clay, nullptr);
  EXPECT_EQ(clay->Caption(), "Clay Layer Data");
  EXPECT_EQ(clay->ColumnCount(), 9);
  EXPECT_EQ(clay->RowCount(), 2);
  EXPECT_EQ(clay->Registry(), &first.Registry());

  // A second change of soil type builds the table again, this time from the silt template.
  first.SoilLayers().Cell(layer_col::SoilType, 0).SetInteger(fileCode(SoilType::Silt));
  EXPECT_EQ(first.LayerProperties(0)->Caption(), "Silt Layer Data");
}

TEST(ProgramDataTest, RowLimitsOfTheSoilLayerAndSectionTables) {
  TProject project;
  // Forty rows is the soil layer table's maximum, so no further row can be added.
  project.SoilLayers().SetRowCount(40);
  EXPECT_FALSE(project.SoilLayers().CanAddRows());
  // The section table starts at its minimum of two rows, so deleting is refused until a third row
  // is added.
  EXPECT_FALSE(project.Sections().CanDeleteRows());
  project.Sections().AddRows();
  EXPECT_TRUE(project.Sections().CanDeleteRows());
}

// A project with a value in every converted place.
void FillEnglishProject(TProject& project) {
  TProgramData& d = project.Data;
  d.Perimeter = 48;
  d.OuterDiameter = 24;
  d.InnerDiameter = 22.5;
  d.EndSectionDiameter = 21;
  d.TipArea = 144;
  d.SectionArea = 72;
  d.ElasticModulus = 29000000;
  d.TotalLength = 80;
  d.EndSectionLength = 10;
  d.ZeroFrictionLength = 3;
  d.IncrementLength = 1;
  d.ProfileDepth = 100;
  d.StickupLength = 5;
  d.CriticalDepth = 20;
  d.TaperAngle = 0.5;
  d.TensionFactor = 0.7;
  // Index 3 of the last run's result depths, which a unit switch must not touch.
  d.ResultDepth[3] = 12;
  TGridTable& layers = project.SoilLayers();
  layers.Cell(layer_col::Bottom, 0).SetFloat(100);
  layers.Cell(layer_col::MaxSideFriction, 0).SetFloat(2000);
  // Row 1 is the bottom point of layer 0's sand property table.
  project.LayerProperties(0)->Cell(sand_col::UnitWeight, 1).SetFloat(120);
  project.TzDepths().Cell(0, 0).SetFloat(30);
  project.Sections().Cell(1, 1).SetFloat(144);
  project.SetCptPoints({{10, 2000}, {20, 4000}});
}

// The value as an entry box shows it (18 significant digits).
std::string Shown(long double value) { return FormatValue(value); }
// A value of the record as an entry box shows it: to the 15 significant digits of a double.
std::string ShownStored(double value) { return FormatStoredValue(value); }

// The record's lengths, areas and modulus as FillEnglishProject types them and as S.I. values, by the
// units' definitions (1 in = 25.4 mm, 1 ft = 0.3048 m, 1 in^2 = 0.00064516 m^2; 1 lb = 4.4482216152605 N,
// so 1 lb/in^2 = 6.894757293168 kN/m^2): each converts to the exact decimal, held to double precision
// (29000000 lb/in^2 is 199947961.501882479 kN/m^2, shown to the 15 digits a double holds), and back to
// the typed value.
struct RecordValue {
  // A pointer to a double member of TProgramData, so that one loop can read each listed field
  // through d.*field.
  double TProgramData::*field;
  const char* english;
  const char* si;
};

// clang-format off
const RecordValue kRecordValues[] = {
  {&TProgramData::Perimeter,          "48",       "1219.2"},
  {&TProgramData::OuterDiameter,      "24",       "609.6"},
  {&TProgramData::InnerDiameter,      "22.5",     "571.5"},
  {&TProgramData::EndSectionDiameter, "21",       "533.4"},
  {&TProgramData::TipArea,            "144",      "0.09290304"},
  {&TProgramData::SectionArea,        "72",       "0.04645152"},
  {&TProgramData::ElasticModulus,     "29000000", "199947961.501882"},
  {&TProgramData::TotalLength,        "80",       "24.384"},
  {&TProgramData::EndSectionLength,   "10",       "3.048"},
  {&TProgramData::ZeroFrictionLength, "3",        "0.9144"},
  {&TProgramData::IncrementLength,    "1",        "0.3048"},
  {&TProgramData::ProfileDepth,       "100",      "30.48"},
  {&TProgramData::StickupLength,      "5",        "1.524"},
  {&TProgramData::CriticalDepth,      "20",       "6.096"},
};
// clang-format on

TEST(ProgramDataTest, SwitchingToSIConvertsTheRecordTheTablesAndTheCptPoints) {
  TProject project;
  FillEnglishProject(project);
  project.SetUnits(UnitSystem::SI);
  const TProgramData& d = project.Data;
  EXPECT_EQ(d.Units, UnitSystem::SI);
  // Each field, shown to 15 digits, must equal its S.I. text, for example 48 in * 25.4 = 1219.2 mm
  // and 80 ft * 0.3048 = 24.384 m; the streamed English text names the failing entry.
  for (const RecordValue& value : kRecordValues) EXPECT_EQ(ShownStored(d.*value.field), value.si) << value.english;
  EXPECT_EQ(d.TaperAngle, 0.5);
  EXPECT_EQ(d.TensionFactor, 0.7);
  // The taper angle and tension factor carry no unit, and result depths are not converted, so all
  // three keep their values.
  EXPECT_EQ(d.ResultDepth[3], 12);  // results of the last run are not converted

  // 1 lb/ft^2 = 0.04788025898 kN/m^2 and 1 lb/ft^3 = 0.1570874658 kN/m^3.
  EXPECT_EQ(Shown(project.SoilLayers().GetFloat(layer_col::Bottom, 0)), "30.48");
  // 2000 lb/ft^2 * 0.04788025898 = 95.76051796 kN/m^2, checked to 1e-10 rather than as text.
  EXPECT_NEAR(project.SoilLayers().GetFloat(layer_col::MaxSideFriction, 0), 95.7605179607, 1e-10);
  EXPECT_NEAR(project.LayerProperties(0)->GetFloat(sand_col::UnitWeight, 1), 18.8504956615, 1e-10);
  EXPECT_EQ(Shown(project.TzDepths().GetFloat(0, 0)), "9.144");
  // Column 1 of the section table is an area in in^2: 144 in^2 * 0.00064516 = 0.09290304 m^2.
  EXPECT_EQ(Shown(project.Sections().GetFloat(1, 1)), "0.09290304");
  // The templates switch units too, so a layer built after the switch starts in S.I.
  EXPECT_EQ(project.SandTemplate().Units(), kSIUnits);
  ASSERT_EQ(project.CptPoints.size(), 2u);
  EXPECT_EQ(ShownStored(project.CptPoints[0].Depth), "3.048");
  // CPT points convert like the tables: 10 ft gives 3.048 m, and 2000 lb/ft^2 gives the same 95.76
  // kN/m^2 as the side friction.
  EXPECT_NEAR(project.CptPoints[0].Qc, 95.7605179607, 1e-10);
}

// A new project switched before anything is typed takes the other system's round increment; once a
// value is typed, or for a project read from a file, the increment converts like any length.
TEST(ProgramDataTest, ANewUntouchedProjectTakesTheIncrementOfTheSystemItIsSwitchedTo) {
  TProject fresh;
  fresh.NewProject();
  fresh.SetUnits(UnitSystem::SI);
  // An untouched new project takes the S.I. round increment of 0.25 instead of converting 1 ft to
  // 0.3048.
  EXPECT_EQ(fresh.Data.IncrementLength, 0.25L);

  TProject typed;
  typed.NewProject();
  // One typed value is enough for the increment to be converted like any other length.
  typed.SoilLayers().Cell(layer_col::Bottom, 0).SetFloat(50);
  typed.SetUnits(UnitSystem::SI);
  EXPECT_EQ(ShownStored(typed.Data.IncrementLength), "0.3048");

  TProject saved;
  saved.NewProject();
  // A file name other than the new-project default also makes the increment convert.
  saved.Data.FileName = "/projects/pile.tv7d";
  saved.SetUnits(UnitSystem::SI);
  EXPECT_EQ(ShownStored(saved.Data.IncrementLength), "0.3048");
}

TEST(ProgramDataTest, SwitchingThereAndBackShowsEveryValueAsTyped) {
  TProject project;
  FillEnglishProject(project);
  project.SetUnits(UnitSystem::SI);
  project.SetUnits(UnitSystem::English);
  // After switching to S.I. and back, each field shows its typed text to 15 digits, so the two
  // conversion factors are inverse within double precision.
  for (const RecordValue& value : kRecordValues) EXPECT_EQ(ShownStored(project.Data.*value.field), value.english);
  EXPECT_EQ(Shown(project.SoilLayers().GetFloat(layer_col::MaxSideFriction, 0)), "2000");
  EXPECT_EQ(Shown(project.LayerProperties(0)->GetFloat(sand_col::UnitWeight, 1)), "120");
  EXPECT_EQ(ShownStored(project.CptPoints[1].Depth), "20");
  EXPECT_EQ(ShownStored(project.CptPoints[1].Qc), "4000");
}

// The limits that stand for a choice keep it through every switch: 0 is no limit in either system, and
// a maximum side friction of 9999 kN/m^2 asks for the API limit table as 9999 kips/ft^2 (9999000
// lb/ft^2) does. A maximum end bearing of 9999 is a limit like any other and is converted.
TEST(ProgramDataTest, LimitMarkersKeepTheirMeaningThroughSwitches) {
  TProject project;
  project.SetUnits(UnitSystem::SI);
  TGridTable& layers = project.SoilLayers();
  layers.SetRowCount(3);
  // Sets the two limit columns of one row in the S.I. values that the switch back to English
  // starts from.
  const auto set = [&](int row, long double side, long double end) {
    layers.Cell(layer_col::MaxSideFriction, row).SetFloat(side);
    layers.Cell(layer_col::MaxEndBearing, row).SetFloat(end);
  };
  set(0, 9999, 9999);
  set(1, 0, 0);
  set(2, 100, 5000);

  project.SetUnits(UnitSystem::English);
  // The 9999 marker maps exactly to 9999000 lb/ft^2, so the check is exact and not on the shown
  // text.
  EXPECT_EQ(layers.GetFloat(layer_col::MaxSideFriction, 0), 9999000);
  // The end bearing is an ordinary limit: 9999 / 0.04788025898 is about 208833.46 lb/ft^2.
  EXPECT_EQ(Shown(layers.GetFloat(layer_col::MaxEndBearing, 0)), "208833.45689726812");
  EXPECT_EQ(layers.GetFloat(layer_col::MaxSideFriction, 1), 0);
  EXPECT_EQ(layers.GetFloat(layer_col::MaxEndBearing, 1), 0);
  // 100 kN/m^2 converts to about 2088.54 lb/ft^2, and the switch back restores 100.
  EXPECT_EQ(Shown(layers.GetFloat(layer_col::MaxSideFriction, 2)), "2088.5434233150127");

  project.SetUnits(UnitSystem::SI);
  // The English marker 9999000 turns back into 9999 exactly, and zeros stay zeros both ways.
  EXPECT_EQ(layers.GetFloat(layer_col::MaxSideFriction, 0), 9999);
  EXPECT_EQ(Shown(layers.GetFloat(layer_col::MaxEndBearing, 0)), "9999");
  EXPECT_EQ(layers.GetFloat(layer_col::MaxSideFriction, 1), 0);
  EXPECT_EQ(Shown(layers.GetFloat(layer_col::MaxSideFriction, 2)), "100");
  EXPECT_EQ(Shown(layers.GetFloat(layer_col::MaxEndBearing, 2)), "5000");
}

TEST(ProgramDataTest, SelectingTheSystemInForceChangesNothing) {
  TProject project;
  FillEnglishProject(project);
  project.ClearModified();
  // Selecting the system already in force converts nothing and leaves the modified flag clear.
  project.SetUnits(UnitSystem::English);
  EXPECT_EQ(project.Data.OuterDiameter, 24);
  EXPECT_EQ(project.CptPoints[0].Qc, 2000);
  EXPECT_FALSE(project.IsModified());

  project.SetUnits(UnitSystem::SI);
  EXPECT_EQ(project.Data.Units, UnitSystem::SI);
  // The real switch does convert: 24 in * 25.4 = 609.6 mm, checked to 1e-7.
  EXPECT_NEAR(project.Data.OuterDiameter, 609.6, 1e-7);
}

TEST(ProgramDataTest, UserLoadTransferColumnsShowOnlyForTheUserSpecifiedDesignMethod) {
  TProject project;
  project.SoilLayers().SetRowCount(2);
  project.SoilLayers().Cell(layer_col::SoilType, 1).SetInteger(fileCode(SoilType::Clay));
  // Both user load-transfer columns must be visible for a table to count as showing them.
  auto shown = [](const TGridTable& table) {
    return table.Column(sand_col::UserSkinFriction).Visible() && table.Column(sand_col::UserEndBearing).Visible();
  };
  EXPECT_FALSE(shown(project.SandTemplate()));
  EXPECT_FALSE(shown(*project.LayerProperties(1)));

  project.Data.DesignMethod = MethodNumber::UserSpecified;
  // Visibility follows the UpdateUserColumns call made after the design method is changed, and it
  // reaches every template and every layer's property table.
  project.UpdateUserColumns();
  EXPECT_TRUE(shown(project.SandTemplate()));
  EXPECT_TRUE(shown(project.SiltTemplate()));
  EXPECT_TRUE(shown(*project.LayerProperties(0)));
  EXPECT_TRUE(shown(*project.LayerProperties(1)));
  // Under the user-specified method, the Qc column of a clay layer is shown as well.
  EXPECT_TRUE(project.LayerProperties(1)->Column(clay_col::Qc).Visible());
}

TEST(ProgramDataTest, ModifiedStateCoversTheRecordAndEveryTable) {
  TProject project;
  project.MarkModified();
  EXPECT_TRUE(project.IsModified());
  project.ClearModified();
  EXPECT_FALSE(project.IsModified());

  // An edit in a layer's nested property table marks the whole project as modified.
  project.LayerProperties(0)->Cell(sand_col::Ko, 0).SetFloat(1);  // a nested table
  EXPECT_TRUE(project.IsModified());
  project.ClearModified();
  // The section table counts too; ClearModified before this edit keeps the result from the earlier
  // edit out of the check.
  project.Sections().Cell(0, 1).SetFloat(5);
  EXPECT_TRUE(project.IsModified());
}

TEST(ProgramDataTest, NewProjectResetsEverything) {
  TProject project;
  FillEnglishProject(project);
  project.SetUnits(UnitSystem::SI);
  project.SoilLayers().SetRowCount(3);
  project.SoilLayers().Cell(layer_col::SoilType, 0).SetInteger(fileCode(SoilType::Clay));
  // The protected project and CPT paths must be cleared by NewProject, along with the units,
  // tables, points and modified flag.
  project.ProtectProjectFile("somewhere.tv7d");
  project.ProtectCptFile("somewhere.cpt");
  project.MarkModified();

  project.NewProject();
  EXPECT_EQ(project.Data.Units, UnitSystem::English);
  EXPECT_EQ(project.Data.OuterDiameter, 0);
  // The table units return to English, not only the record's unit field.
  EXPECT_EQ(project.SoilLayers().Units(), kEnglishUnits);
  ASSERT_EQ(project.SoilLayers().RowCount(), 1);
  // Three clay-typed rows become a single sand layer again, with a zeroed property table.
  EXPECT_EQ(project.SoilLayers().GetInteger(layer_col::SoilType, 0), fileCode(SoilType::Sand));
  EXPECT_EQ(project.SoilLayers().GetFloat(layer_col::Bottom, 0), 0);
  EXPECT_EQ(project.LayerProperties(0)->GetFloat(sand_col::UnitWeight, 1), 0);
  EXPECT_EQ(project.TzDepths().GetFloat(0, 0), 0);
  EXPECT_EQ(project.Sections().GetFloat(1, 1), 0);
  EXPECT_TRUE(project.CptPoints.empty());
  EXPECT_TRUE(project.UnreadableProjectFile().empty());
  EXPECT_TRUE(project.UnreadableCptFile().empty());
  EXPECT_FALSE(project.IsModified());
}

TEST(ProgramDataTest, NewCptPointsKeepTheCountAndLiftTheCptProtection) {
  TProject project;
  project.Data.FileName = "pile.tv7d";
  project.ProtectCptFile("pile.cpt");
  // A protected CPT file beside a named project forces Save As.
  EXPECT_TRUE(project.MustSaveAs());
  // New CPT points set the point count to 3 and lift the CPT protection, so saving under the
  // present name is allowed again.
  project.SetCptPoints({{1, 100}, {2, 200}, {3, 300}});
  EXPECT_EQ(project.Data.CptPointCount, 3);
  EXPECT_TRUE(project.UnreadableCptFile().empty());
  EXPECT_FALSE(project.MustSaveAs());
}

TEST(ProgramDataTest, SameFileAndCompanionPath) {
  namespace fs = std::filesystem;
  // The companion path replaces the extension with .cpt, or appends .cpt when the name has no
  // extension.
  EXPECT_EQ(CompanionCptPath("/data/pile.tv7d"), fs::path("/data/pile.cpt"));
  EXPECT_EQ(CompanionCptPath("/data/pile"), fs::path("/data/pile.cpt"));
  // SameFile treats "x/.." as its parent folder, so these two paths count as the same file.
  EXPECT_TRUE(SameFile("/data/x/../pile.cpt", "/data/pile.cpt"));
  EXPECT_FALSE(SameFile("/data/pile.cpt", "/data/pile.tv7d"));

  // The process number in the folder name keeps test runs from sharing a folder.
  const fs::path folder = fs::temp_directory_path() / ("torva_same_file_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "record.txt") << "1 2\n";
  // The link and its target are the same file to SameFile, although their names and extensions
  // differ.
  fs::create_symlink(folder / "record.txt", folder / "link.cpt");
  EXPECT_TRUE(SameFile(folder / "link.cpt", folder / "record.txt"));
  // The earlier checks are EXPECTs, which do not stop the test, so the folder is still removed
  // after a failed check.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace torva::frontend
