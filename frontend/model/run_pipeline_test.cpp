#include "model/run_pipeline.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/project_file.h"
#include "model/soil_layers.h"
#include "testing/folders.h"
#include "testing/recording_messages.h"

namespace torva::frontend {
namespace {

// An example project copied into a private folder and opened.
std::unique_ptr<TProject> openExample(const TempFolder& folder, const std::string& name) {
  for (const char* ext : {".tv7d", ".cpt"})
    std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (name + ext), folder / (name + ext));
  auto project = std::make_unique<TProject>();
  EXPECT_TRUE(LoadProject(*project, folder / (name + ".tv7d"), 1).Ok);
  return project;
}

TEST(RunPipeline, RunsThroughTheEngineLibraryAndLoadsItsResults) {
  TempFolder folder;
  auto project = openExample(folder, "pipe-clay-sand");
  RecordingMessages messages;
  const auto before = std::filesystem::current_path();
  const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_TRUE(outcome.EngineCalled);
  EXPECT_EQ(outcome.EngineStatus, 0);
  ASSERT_TRUE(outcome.Results.has_value());
  EXPECT_EQ(outcome.Results->Skin.Curves.size(), 4u);  // FHWA, USACE, revised Lambda, API
  EXPECT_EQ(outcome.WaveFile, folder / "pipe-clay-sand.gwi");
  EXPECT_TRUE(std::filesystem::exists(outcome.WaveFile));
  EXPECT_EQ(messages.informations, (std::vector<std::string>{kCompletedMessage}));
  EXPECT_TRUE(messages.warnings.empty());
  EXPECT_EQ(std::filesystem::current_path(), before);  // the engine's working folder was private
  EXPECT_FALSE(std::filesystem::exists(folder / "names.dat"));
}

TEST(RunPipeline, ATensionRunWritesNoWaveFileAndSaysWhy) {
  // Its results are the uplift friction and the self weight; a drivability analysis needs the soil's
  // resistance to driving. The file of an earlier run stays as it was.
  TempFolder folder;
  auto project = openExample(folder, "pipe-clay-sand");
  project->Data.LoadDirection = LoadDirection::Tension;
  project->Data.TensionFactor = 0.8L;
  { std::ofstream(folder / "pipe-clay-sand.gwi") << "earlier run\r\n"; }
  RecordingMessages messages;
  const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_EQ(outcome.EngineStatus, 0);
  ASSERT_TRUE(outcome.Results.has_value());
  EXPECT_TRUE(outcome.WaveFile.empty());
  std::ifstream earlier(folder / "pipe-clay-sand.gwi");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier run\r\n");
  EXPECT_EQ(messages.informations, (std::vector<std::string>{kCompletedMessage, kWaveTensionMessage}));
}

TEST(RunPipeline, CompletionSaysHowManyWarningsTheReportHolds) {
  // All nine methods, the user-specified one without user values: the report warns once.
  TempFolder folder;
  auto project = openExample(folder, "offshore-cpt");
  RecordingMessages messages;
  const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_EQ(outcome.EngineStatus, 0);
  EXPECT_EQ(messages.informations, (std::vector<std::string>{std::string(kCompletedMessage) +
                                                            "\nThe analysis completed with 1 warning \u2014 see the report."}));
}

TEST(RunPipeline, RunsInAFolderNamedInAnyAlphabet) {
  // names.dat must carry the paths byte for byte: a path squeezed into a code page names no file.
  TempFolder top;
  const std::filesystem::path folder = top / "Projekte \xC3\xA9t\xC3\xA9 \xC3\xBC \xD0\xA1\xD0\xB2\xD0\xB0\xD1\x8F";
  std::filesystem::create_directory(folder);
  for (const char* ext : {".tv7d", ".cpt"}) {
    std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (std::string("pipe-clay-sand") + ext),
                               folder / ("\xD1\x81\xD0\xB2\xD0\xB0\xD1\x8F-\xC3\xA9" + std::string(ext)));
  }
  TProject project;
  ASSERT_TRUE(LoadProject(project, folder / "\xD1\x81\xD0\xB2\xD0\xB0\xD1\x8F-\xC3\xA9.tv7d", 1).Ok);
  RecordingMessages messages;
  const TRunOutcome outcome = RunAnalysis(project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
  EXPECT_EQ(outcome.EngineStatus, 0);
  EXPECT_EQ(messages.informations, (std::vector<std::string>{kCompletedMessage}));
  ASSERT_TRUE(outcome.Results.has_value());
  EXPECT_EQ(outcome.Results->Skin.Curves.size(), 4u);
  for (const char* ext : {".tv7o", ".tv7p", ".gwi"})
    EXPECT_TRUE(std::filesystem::exists(folder / ("\xD1\x81\xD0\xB2\xD0\xB0\xD1\x8F-\xC3\xA9" + std::string(ext)))) << ext;
}

// A run that fails says why, and an engine that never started, or wrote no report, leaves the earlier
// results in place.
struct FailureCase {
  const char* what;
  const char* library;               // "" the engine library, else a file of the test's folder
  void (*change)(TProject&, const TempFolder&);
  std::string (*expected)(const TempFolder&);  // the start of the one message
  const char* also;                  // a further part of the message
  bool started;                      // the engine ran...
  bool plotReplaced;                 // ...and replaced the earlier plot data file (not when it wrote no report)
};

TEST(RunPipeline, AFailedRunSaysWhy) {
  // clang-format off
  const FailureCase cases[] = {
      {"library missing", "no-such-library.so", [](TProject&, const TempFolder&) {},
       [](const TempFolder& f) { return std::string(kInitializeFailedMessage) + "\nLibrary could not be located: " +
                                    (f / "no-such-library.so").string(); },
       "", false, false},
      {"not a library", "not-a-library.so",
       [](TProject&, const TempFolder& f) { std::ofstream(f / "not-a-library.so") << "plain text\n"; },
       [](const TempFolder& f) { return std::string(kInitializeFailedMessage) + "\nLibrary is not open: " +
                                    (f / "not-a-library.so").string() + "\n"; },
       "not-a-library.so", false, false},
      {"report cannot be written", "",
       [](TProject&, const TempFolder& f) { std::filesystem::create_directory(f / "pipe-clay-sand.tv7o"); },
       [](const TempFolder& f) { return std::string(kReportFailedMessage) + "\n" + (f / "pipe-clay-sand.tv7o").string(); },
       "", true, false},
      {"input refused by the engine", "", [](TProject& p, const TempFolder&) { p.Data.PileType = static_cast<PileType>(9); },
       [](const TempFolder&) { return std::string(kStoppedMessage) + "\nERROR - "; },
       "line 7, pile type: must be 1 to 7, found 9", true, true},
      {"computation does not proceed", "", [](TProject& p, const TempFolder&) { p.Data.TotalLength = 200; },
       [](const TempFolder&) { return std::string(kStoppedMessage) +
                                  "\nCOMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE  100.00 FT."; },
       "204.00 FT.", true, true},
  };
  // clang-format on
  for (const FailureCase& c : cases) {
    TempFolder folder;
    auto project = openExample(folder, "pipe-clay-sand");
    std::ofstream(folder / "pipe-clay-sand.tv7p") << " 1 2 1 4\n";  // left by an earlier run
    c.change(*project, folder);
    project->MarkModified();
    RecordingMessages messages;
    const std::filesystem::path library = *c.library ? folder / c.library : TORVA_ENGINE_LIBRARY;
    const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(library), messages);
    EXPECT_EQ(outcome.EngineCalled, c.started) << c.what;
    EXPECT_FALSE(outcome.Results.has_value()) << c.what;
    std::ifstream plot(folder / "pipe-clay-sand.tv7p");
    const std::string kept((std::istreambuf_iterator<char>(plot)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept == " 1 2 1 4\n", !c.plotReplaced) << c.what;
    ASSERT_EQ(messages.informations.size(), 1u) << c.what;
    const std::string& message = messages.informations[0];
    EXPECT_EQ(message.substr(0, c.expected(folder).size()), c.expected(folder)) << c.what << ": " << message;
    EXPECT_NE(message.find(c.also), std::string::npos) << c.what << ": " << message;
  }
}

// A noncircular section's area in the wave-equation file is its steel area, never the box area of its
// tip; without a steel area the file holds 0 and the run says so.
TEST(RunPipeline, WaveFileAreaOfANoncircularPile) {
  struct Case {
    const char* what;
    AreaMode areaMode;
    const char* area;  // the pile line's area field (in²)
    bool warned;
  };
  // An HP 14x73 pile: 14 x 14 in box (196 in², the tip area), 21.4 in² of steel.
  const Case cases[] = {
      {"area from the section", AreaMode::PileSection, "0.00E+00", true},
      {"constant area", AreaMode::Constant, "2.14E+01", false},
      {"area table: at the pile head", AreaMode::Table, "2.14E+01", false},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    auto project = openExample(folder, "pipe-clay-sand");
    TProgramData& d = project->Data;
    d.PileType = PileType::HPile;
    d.Circular = false;
    d.Perimeter = 56;
    d.TipArea = 196;
    d.AreaMode = c.areaMode;
    d.SectionArea = c.areaMode == AreaMode::Constant ? 21.4 : 0;
    project->Sections().Cell(1, 0).SetFloat(21.4);
    project->Sections().Cell(1, 1).SetFloat(21.4);
    project->Sections().Cell(0, 1).SetFloat(80);
    RecordingMessages messages;
    const TRunOutcome outcome = RunAnalysis(*project, LibraryEngine(TORVA_ENGINE_LIBRARY), messages);
    ASSERT_TRUE(outcome.Results.has_value()) << c.what;
    std::ifstream wave(outcome.WaveFile);
    std::string line;
    for (int i = 0; i < 6; ++i) std::getline(wave, line);
    EXPECT_EQ(line.substr(12, 8), c.area) << c.what << ": " << line;
    EXPECT_EQ(messages.warnings, c.warned ? std::vector<std::string>{kWaveAreaMissingMessage} : std::vector<std::string>{})
        << c.what;
  }
}

TEST(RunPipeline, AFailedSaveStopsTheRunAndKeepsTheOldFile) {
  TempFolder folder;
  auto project = openExample(folder, "timber-taper");
  project->Data.FileName = (folder / "no-such-folder" / "timber-taper.tv7d").string();
  RecordingMessages messages;
  bool called = false;
  const TRunOutcome outcome =
      RunAnalysis(*project, [&](const TRunFiles&, const std::function<void()>&) { return called = true, 0; }, messages);
  EXPECT_FALSE(called);
  EXPECT_FALSE(outcome.EngineCalled);
  ASSERT_EQ(messages.warnings.size(), 1u);
  EXPECT_EQ(messages.warnings[0].rfind(kSaveFailedMessage, 0), 0u);
}

struct CheckCase {
  const char* what;
  void (*change)(TProject&);
  const char* warning;  // empty: passes
};

// The first layer of the example is clay: its remolded shear strength goes to 0 at top and bottom.
void DropRemoldedStrength(TProject& p) {
  TGridTable* clay = p.LayerProperties(0);
  clay->Column(clay_col::RemoldedSu).SetFloat(0, 0);
  clay->Column(clay_col::RemoldedSu).SetFloat(1, 0);
}

TEST(ValidateForRun, Checks) {
  // clang-format off
  const CheckCase cases[] = {
      {"an example passes", [](TProject&) {}, ""},
      {"taper closing the pile above its tip",
       [](TProject& p) {
         p.Data.MethodSelected.set(MethodNumber::FHWA, true);
         p.Data.PileType = PileType::Timber;
         p.Data.TotalLength = 60;
         p.Data.OuterDiameter = 12;
         p.Data.TaperAngle = 0.5;
       },
       "Taper angle is large since it generates a negative diameter at tip of pile.\n"
       "Taper angle should be smaller than 0.478 degrees.\n"
       "Please check input data (Pile Material Window)"},
      {"no modulus", [](TProject& p) { p.Data.ElasticModulus = 0; },
       "Modulus of Elasticity should be greater than zero.\nPlease check input data (Pile Material Window)"},
      {"clay without remolded strength under ICP/MTD",
       [](TProject& p) {
         p.Data.MethodSelected.set(MethodNumber::ICP, true);
         DropRemoldedStrength(p);
       },
       "Remolded Shear Strength for layer 1 should be greater than zero \nwhile using ICP/MTD Method.\n"
       "Please check input data (Soils/Clay Window)"},
      {"clay without remolded strength under Fugro and UWA: the lower method number is named",
       [](TProject& p) {
         p.Data.MethodSelected.set(MethodNumber::UWA, true);
         p.Data.MethodSelected.set(MethodNumber::Fugro, true);
         DropRemoldedStrength(p);
       },
       "Remolded Shear Strength for layer 1 should be greater than zero \nwhile using Fugro Method.\n"
       "Please check input data (Soils/Clay Window)"},
      {"clay without remolded strength under NGI only passes",
       [](TProject& p) {
         p.Data.MethodSelected.set(MethodNumber::NGI, true);
         DropRemoldedStrength(p);
       },
       ""},
  };
  // clang-format on
  for (const CheckCase& c : cases) {
    TempFolder folder;
    auto project = openExample(folder, "pipe-clay-sand");  // its first layer is clay
    c.change(*project);
    RecordingMessages messages;
    const bool ok = ValidateForRun(*project, messages);
    EXPECT_EQ(ok, std::string(c.warning).empty()) << c.what;
    if (!ok) {
      ASSERT_EQ(messages.warnings.size(), 1u) << c.what;
      EXPECT_EQ(messages.warnings[0], c.warning) << c.what;
    }
  }
}

TEST(TipDepthQuestion, AskedOnlyWhenTheIncrementLeavesTheGridShortOfTheTip) {
  TProgramData d;
  d.Units = UnitSystem::SI;
  d.TotalLength = 19;
  d.StickupLength = 1;
  d.IncrementLength = 0.3048L;
  // 18 m embedded: 59 whole increments reach 17.9832 m; 60 steps of 0.3 m or 59 of 0.3050847 m reach
  // 18 m.
  EXPECT_EQ(TipDepthQuestion(d),
            "The computation increment of 0.3048 m does not divide the embedded length of 18.00 m into whole "
            "increments, so every result will be for a pile tip at 17.98 m.\nAn increment of 0.3 m or 0.3050847 m "
            "reaches the tip of the pile (Options, Control Options).\n\nRun the analysis with the tip at 17.98 m?");
  // Tips that differ only in the third decimal are told apart: 10 ft at 0.3333 ft stops at 9.999 ft.
  d.Units = UnitSystem::English;
  d.TotalLength = 10;
  d.StickupLength = 0;
  d.IncrementLength = 0.3333L;
  const std::optional<std::string> close = TipDepthQuestion(d);
  ASSERT_TRUE(close.has_value());
  EXPECT_NE(close->find("embedded length of 10.000 ft into whole increments, so every result will be for a pile tip "
                        "at 9.999 ft."),
            std::string::npos);
  d.IncrementLength = 0.3335L;  // 29 steps: 9.6715 ft
  EXPECT_NE(TipDepthQuestion(d)->find("tip at 9.67 ft"), std::string::npos);
  // Increments that divide the length, and projects with nothing to divide, ask nothing.
  for (long double increment : {0.25L, 1.0L, 10.0L, 0.0L, 12.0L}) {
    d.IncrementLength = increment;
    EXPECT_EQ(TipDepthQuestion(d), std::nullopt) << static_cast<double>(increment);
  }
  d.IncrementLength = 1;
  d.TotalLength = 0;
  EXPECT_EQ(TipDepthQuestion(d), std::nullopt);
}

TEST(DefaultIncrementLength, OneFootOrAQuarterMetre) {
  EXPECT_EQ(DefaultIncrementLength(UnitSystem::English), 1.0L);
  EXPECT_EQ(DefaultIncrementLength(UnitSystem::SI), 0.25L);
  // A project saved with no increment gets its unit system's default, which divides a whole metre.
  TProject project;
  project.SetUnits(UnitSystem::SI);
  project.Data.IncrementLength = 0;
  ProjectFileLines(project);
  EXPECT_EQ(project.Data.IncrementLength, 0.25L);
}

TEST(EngineLibraryFor, LooksBesideTheProgramThenInTheInstallationsFolder) {
  // A compiled-in absolute folder would tie an installation to the place it was built for.
  ASSERT_TRUE(std::filesystem::path(kInstalledEngineFolder).is_relative()) << kInstalledEngineFolder;
  struct Case {
    const char* what;
    bool beside, installed;
    bool expectInstalled;
  };
  // clang-format off
  const Case cases[] = {
      {"a build folder: the library beside the program",             true,  false, false},
      {"an installation: the library in its own folder",             false, true,  true},
      {"a program with its library beside it wins over the folder",  true,  true,  false},
      {"nowhere: the program's own folder, which the failure names", false, false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    TempFolder folder;
    const std::filesystem::path bin = folder / "bin";
    const std::filesystem::path beside = bin / kEngineLibraryName;
    const std::filesystem::path installed = (bin / kInstalledEngineFolder / kEngineLibraryName).lexically_normal();
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(installed.parent_path());
    if (c.beside) std::ofstream(beside) << "library";
    if (c.installed) std::ofstream(installed) << "library";
    EXPECT_EQ(EngineLibraryFor(bin), c.expectInstalled ? installed : beside) << c.what;
  }
}

// The result plots and the wave-equation file take the soil layers, top to bottom, and the plots'
// owner from the project record and its soil layer table, each from the one conversion.
TEST(ResultProjectOf, TakesTheLayersAndTheOwnerFromTheProject) {
  TProject project;
  project.Data.Title = "Pier 7";
  project.Data.JobNumber = "J-12";
  project.Data.Designer = "AB";
  project.Data.FileName = "/piles/pier7.tv7d";
  TGridTable& layers = project.SoilLayers();
  layers.SetRowCount(2);
  ChangeSoilType(project, 0, SoilType::Clay);
  layers.Cell(layer_col::Bottom, 0).SetFloat(12.5);
  layers.Cell(layer_col::Bottom, 1).SetFloat(40);

  const TResultProject results = ResultProjectOf(project);
  const TWaveProject wave = WaveProjectOf(project);
  for (const std::vector<TResultLayer>* taken : {&results.Layers, &wave.Layers}) {
    ASSERT_EQ(taken->size(), 2u);
    EXPECT_EQ((*taken)[0].SoilType, SoilType::Clay);
    EXPECT_EQ((*taken)[0].Bottom, 12.5);
    EXPECT_EQ((*taken)[1].SoilType, SoilType::Sand);
    EXPECT_EQ((*taken)[1].Bottom, 40);
  }
  EXPECT_EQ(results.Owner.Title, "Pier 7");
  EXPECT_EQ(results.Owner.JobNumber, "J-12");
  EXPECT_EQ(results.Owner.Designer, "AB");
  EXPECT_EQ(results.Owner.File, "/piles/pier7.tv7d");
  EXPECT_EQ(results.Owner.Program, "TORVA 2015.7.4");
}

}  // namespace
}  // namespace torva::frontend
