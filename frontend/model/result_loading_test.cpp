// Result loading: the engine's own plot data files for the example projects (curve counts and names in
// method order, the design curve and its arrays, tension captions, t-z curve names, layer lines), and
// files that are short, hold a word that is not a number, hold counts out of bounds or do not match
// the project's methods.
#include "model/result_loading.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "controls/number_text.h"
#include "controls/test_case_name.h"
#include "model/run_pipeline.h"
#include "testing/folders.h"

namespace torva::frontend {
namespace {

namespace fs = std::filesystem;

const fs::path kTestData = TORVA_MODEL_TESTDATA;
const fs::path kExamples = TORVA_EXAMPLES;

// The plot data file the engine writes for an example project, computed once per test run in a
// private folder through the engine library.
fs::path examplePlot(const std::string& name) {
  // The folder is made once per process, on the first call, and its name carries the process id,
  // so test processes running side by side never share or overwrite each other's plot files.
  static const fs::path folder = [] {
    const fs::path path = fs::path(testing::TempDir()) / ("torva-example-plots-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  const fs::path project = folder / (name + ".tv7d");
  // The engine runs only when this process has not yet written the example's plot file, so each
  // example is computed at most once per run and later tests load the same file.
  if (!fs::exists(folder / (name + ".tv7p"))) {
    // The project and its .cpt input are both copied next to each other in the private folder;
    // overwriting lets a copy left from an earlier process with the same id be replaced rather
    // than make copy_file throw.
    for (const char* ext : {".tv7d", ".cpt"})
      fs::copy_file(kExamples / (name + ext), folder / (name + ext), fs::copy_options::overwrite_existing);
    // The engine library runs on the copied project, with an empty lambda as its second argument,
    // and writes the .tv7p file beside it.
    LibraryEngine(TORVA_ENGINE_LIBRARY)(RunFilesFor(project), [] {});
  }
  return folder / (name + ".tv7p");
}

// Only the fields LoadResults reads are set; the owner stays default-built.
TResultProject Project(std::initializer_list<MethodNumber> methods, LoadDirection loadDirection, bool extraTz,
                       std::vector<TResultLayer> layers) {
  TResultProject project;
  // The order of `methods` does not matter: LoadResults lists the selected methods in the order of
  // kMethodRows, so OffshoreCpt below, which lists FHWA first, still gets "User Spec." as its
  // first curve.
  for (const MethodNumber method : methods) project.MethodSelected.set(method, true);
  project.LoadDirection = loadDirection;
  project.ExtraTzCurves = extraTz;
  project.Layers = std::move(layers);
  return project;
}

using enum MethodNumber;
using enum SoilType;
using enum LoadDirection;

// Matches the english-pipe.tv7p fixture: two selected methods for its two capacity curves, a
// compression run and two layers.
TResultProject EnglishPipe() { return Project({API, UserSpecified}, Compression, false, {{Clay, 12}, {Sand, 40}}); }
// One method for the single capacity curve of si-tension.tv7p, in tension.
TResultProject SiTension() { return Project({API}, Tension, false, {{Clay, 6}, {Sand, 20}}); }
TResultProject PipeClaySand() {
  return Project({FHWA, USACE, RevisedLambda, API}, Compression, false,
                 {{Clay, 6}, {Clay, 28}, {Sand, 50}, {Clay, 72}, {Sand, 100}});
}
TResultProject TimberTaper() {
  return Project({FHWA, USACE, API}, Compression, false, {{Sand, 4}, {Sand, 14}, {Clay, 24}, {Sand, 50}});
}
TResultProject OffshoreCpt() {
  return Project({FHWA, USACE, RevisedLambda, API, UserSpecified, NGI, ICP, Fugro, UWA}, Compression, true,
                 {{Clay, 8}, {Sand, 20}, {Clay, 32}, {Sand, 44}, {Clay, 50}, {Sand, 70}});
}

// Curve names in plot order, for comparing whole legends at once.
std::vector<std::string> Names(const std::vector<TResultCurve>& curves) {
  std::vector<std::string> names;
  for (const TResultCurve& curve : curves) names.push_back(curve.Name);
  return names;
}

// In the capacity and load-distribution plots y is the depth, so Ys gives a curve's depths.
std::vector<long double> Ys(const TResultCurve& curve) {
  std::vector<long double> ys;
  for (const TResultPoint& point : curve.Points) ys.push_back(point.y);
  return ys;
}

// In the capacity plots x is the plotted value: skin friction, tip resistance, total or unit skin
// friction.
std::vector<long double> Xs(const TResultCurve& curve) {
  std::vector<long double> xs;
  for (const TResultPoint& point : curve.Points) xs.push_back(point.x);
  return xs;
}

// Equality with values read from the same decimal text.
testing::AssertionResult IsPoint(const TResultPoint& point, long double x, long double y) {
  // Exact comparison is used because both sides come from the same decimal text; formatG10 only
  // formats the failure message.
  if (point.x == x && point.y == y) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "point (" << formatG10(point.x) << ", " << formatG10(point.y) << "), expected ("
                                     << formatG10(x) << ", " << formatG10(y) << ")";
}

// What must hold in every loaded result, whatever the file: the four capacity plots share their depths
// and names, the combined plot copies the design curve, and the design arrays are that curve.
void ExpectConsistent(const TResults& r) {
  // Index of the design method's curve, the one the combined plot and the result arrays are taken
  // from.
  const auto d = static_cast<std::size_t>(r.DesignCurve);
  // Skin is the reference: each other capacity plot must carry the same legend and the same depth
  // in every row of every curve, since one file row fills all four.
  for (const TResultPlot* plot : {&r.USkin, &r.Tip, &r.Total}) {
    EXPECT_EQ(Names(plot->Curves), Names(r.Skin.Curves)) << plot->Name;
    for (std::size_t i = 0; i < plot->Curves.size(); ++i) {
      EXPECT_EQ(Ys(plot->Curves[i]), Ys(r.Skin.Curves[i])) << plot->Name << " curve " << i;
    }
  }
  // ASSERT rather than EXPECT, because the indexing of Curves[0] to Curves[2] below would run past
  // the end of a shorter vector.
  ASSERT_EQ(r.Combine.Curves.size(), 3u);
  EXPECT_EQ(Xs(r.Combine.Curves[0]), Xs(r.Skin.Curves[d]));
  EXPECT_EQ(Xs(r.Combine.Curves[1]), Xs(r.Tip.Curves[d]));
  EXPECT_EQ(Xs(r.Combine.Curves[2]), Xs(r.Total.Curves[d]));
  // Only the total curve's depths are compared here; the x checks above already tie all three
  // combined curves to the design curve.
  EXPECT_EQ(Ys(r.Combine.Curves[2]), Ys(r.Skin.Curves[d]));
  // The three result arrays must be the design curve's columns, in row order, and hold
  // ResultPointCount entries each.
  EXPECT_EQ(r.ResultDepth, Ys(r.Skin.Curves[d]));
  EXPECT_EQ(r.ResultUnitSkin, Xs(r.USkin.Curves[d]));
  EXPECT_EQ(r.ResultTip, Xs(r.Tip.Curves[d]));
  EXPECT_EQ(static_cast<int>(r.ResultDepth.size()), r.ResultPointCount);
  // Load distribution: the curves of the second to the ninth tip movement, each named by the head load
  // of its load-settlement record.
  ASSERT_EQ(r.Load.Curves.size(), static_cast<std::size_t>(kDrawnLoadCurves));
  // Each drawn curve has one point per depth row, as LoadResults sizes Load with the header's
  // point count.
  for (std::size_t c = 0; c < r.Load.Curves.size(); ++c) {
    EXPECT_EQ(static_cast<int>(r.Load.Curves[c].Points.size()), r.ResultPointCount);
    // Curve c is the file's curve c + 1, because the first curve is left out, and Axial point 0 is
    // the origin, so its record sits at point c + 2. For c = 0 that is point 2, the second
    // load-settlement record.
    EXPECT_EQ(r.Load.Curves[c].Name, HeadLoadName(r.Axial.Curves[0].Points[c + 2].x, r.Units));
  }
  // Load-settlement and Q-w curves start at the origin; t-z curves do too, as the engine writes them.
  for (const TResultPlot* plot : {&r.Axial, &r.Qw, &r.TzCurves, &r.ExtraTz}) {
    for (const TResultCurve& curve : plot->Curves) {
      ASSERT_EQ(curve.Points.size(), 10u) << plot->Name;
      // Point 0 of Axial and Qw is never read from the file, so it must stay the default point at
      // the origin.
      EXPECT_TRUE(IsPoint(curve.Points[0], 0, 0)) << plot->Name << " " << curve.Name;
    }
  }
  // MakePlot gives every plot the header's unit system.
  for (const TResultPlot* plot : r.Plots()) EXPECT_EQ(plot->Units, r.Units) << plot->Name;
}

TEST(ResultLoading, EnglishPipeWithTheUserMethodAsDesignMethod) {
  const TResults r = LoadResults(kTestData / "english-pipe.tv7p", EnglishPipe());
  ExpectConsistent(r);
  EXPECT_EQ(r.Units, kEnglishUnits);
  EXPECT_EQ(r.DesignMethod, UserSpecified);
  // The user curve is first because kMethodRows puts it before API, whatever the project's list
  // order.
  EXPECT_EQ(r.DesignCurve, 0);  // the user curve comes first and is the design curve
  EXPECT_EQ(Names(r.Skin.Curves), (std::vector<std::string>{"User Spec.", "API"}));
  EXPECT_EQ(Names(r.Axial.Curves), (std::vector<std::string>{"Load vs settlement at the pile head (User Spec.)"}));
  EXPECT_EQ(Names(r.Qw.Curves), (std::vector<std::string>{"Tip resistance Q vs tip movement w (User Spec.)"}));
  EXPECT_EQ(Names(r.Combine.Curves), (std::vector<std::string>{"Skin Friction", "Tip Resistance", "Total Capacity"}));
  EXPECT_EQ(r.ResultPointCount, 7);
  // Seven rows, one every 5 ft down to 30 ft.
  EXPECT_EQ(r.ResultDepth, (std::vector<long double>{0, 5, 10, 15, 20, 25, 30}));
  EXPECT_EQ(r.ResultUnitSkin, (std::vector<long double>{0.5L, 0.5L, 0.5L, 1.2L, 1.2L, 1.2L, 1.2L}));
  EXPECT_EQ(r.ResultTip, (std::vector<long double>{15.9L, 15.9L, 15.9L, 106, 106, 106, 106}));
  // Second curve (API), last row: 30.00  87.5  70.9  158.5  0.983.
  EXPECT_TRUE(IsPoint(r.Skin.Curves[1].Points[6], 87.5L, 30));
  EXPECT_TRUE(IsPoint(r.Tip.Curves[1].Points[6], 70.9L, 30));
  EXPECT_TRUE(IsPoint(r.Total.Curves[1].Points[6], 158.5L, 30));
  EXPECT_TRUE(IsPoint(r.USkin.Curves[1].Points[6], 0.983L, 30));

  // t-z curves: named by depth in feet; t is the y value and the movement z the x value.
  EXPECT_EQ(Names(r.TzCurves.Curves),
            (std::vector<std::string>{"0 ft", "6.025 ft", "11.96 ft", "12 ft", "26.03 ft", "39.96 ft"}));
  // A t-z point holds the movement z as x and the unit load transfer t as y, the reverse of the
  // file's pair order.
  EXPECT_TRUE(IsPoint(r.TzCurves.Curves[0].Points[1], 0.0288L, 1.042L));
  EXPECT_TRUE(IsPoint(r.TzCurves.Curves[0].Points[9], 3.6L, 3.125L));
  EXPECT_TRUE(r.ExtraTz.Curves.empty());
  // Load distribution: depth is y, load x, the movement is not kept; the file's first curve (loads of
  // 0.0857 to 0.226 kips) is left out.
  EXPECT_TRUE(IsPoint(r.Load.Curves[0].Points[0], 0.857L, 27.9L));
  EXPECT_TRUE(IsPoint(r.Load.Curves[0].Points[1], 1.11L, 23.6L));
  EXPECT_TRUE(IsPoint(r.Load.Curves[7].Points[6], 231, 2.14L));
  // named by the head loads 2.343, 103.8 and 235.7 kips of records 2, 5 and 9
  EXPECT_EQ(r.Load.Curves[0].Name, "Q = 2.34 kips");
  EXPECT_EQ(r.Load.Curves[3].Name, "Q = 104 kips");
  EXPECT_EQ(r.Load.Curves[7].Name, "Q = 236 kips");
  // Load-settlement: top load and settlement, tip load and movement.
  EXPECT_TRUE(IsPoint(r.Axial.Curves[0].Points[1], 0.2343L, 0.0001726L));
  EXPECT_TRUE(IsPoint(r.Axial.Curves[0].Points[9], 235.7L, 2.083L));
  EXPECT_TRUE(IsPoint(r.Qw.Curves[0].Points[1], 0.07363L, 0.0001L));
  EXPECT_TRUE(IsPoint(r.Qw.Curves[0].Points[9], 106, 2));
}

// Plots() must return the plots in the order of the result plot table, which is also the order of
// the expected rows; trailing blanks in some captions are part of the text compared.
TEST(ResultLoading, PlotCaptionsUnitsAndAxes) {
  const TResults r = LoadResults(kTestData / "english-pipe.tv7p", EnglishPipe());
  struct Expected {
    const char *name, *caption, *xCaption, *xUnits, *yCaption, *yUnits;
    bool xOnTop;
  };
  // clang-format off
  const Expected expected[] = {
    {"pltUSkin",    "Unit Skin Friction vs Depth",               "Unit Skin Friction",         "F1/L2^2", "Depth",                 "L2",    true},
    {"pltSkin",     "Accumulated Skin Friction vs Depth",        "Accumulated Skin Friction ", "F1",      "Depth ",                "L2",    true},
    {"pltTip",      "Tip Resistance vs Depth",                   "Tip Resistance ",            "F1",      "Depth ",                "L2",    true},
    {"pltTotal",    "Total Capacity vs Depth",                   "Total Capacity ",            "F1",      "Depth ",                "L2",    true},
    {"pltLoad",     "Load Distribution",                         "Axial Load ",                "F1",      "Depth ",                "L2",    true},
    {"pltCombine",  "Combine Plot",                              "Axial Capacity",             "F1",      "Depth",                 "L2",    true},
    {"pltAxial",    "Axial Load vs Settlement",                  "Axial Load ",                "F1",      "Settlement, in.",       "",      true},
    {"PltQw",       "Internally-Generated Q-w Curve",            "Tip Resistance, Q",          "F1",      "Settlement, in.",       "",      true},
    {"pltTZcurves", "Internally-Generated t-z Curves",           "Displacement, z",            "L",       "Unit Load Transfer, t", "F/L^2", false},
    {"PltExtraTZ",  "Extra t-z curves at User Specified Depths", "Displacement, z",            "L",       "Unit Load Transfer, t", "F/L^2", false},
  };
  // clang-format on
  const auto plots = r.Plots();
  // Every caption except the movement plots' y captions comes straight from the plot row; those
  // two are rewritten by MakePlot.
  for (std::size_t i = 0; i < plots.size(); ++i) {
    const TResultPlot& plot = *plots[i];
    EXPECT_EQ(plot.Name, expected[i].name);
    EXPECT_EQ(plot.Caption, expected[i].caption) << plot.Name;
    EXPECT_EQ(plot.XCaption, expected[i].xCaption) << plot.Name;
    EXPECT_EQ(plot.XUnits, expected[i].xUnits) << plot.Name;
    EXPECT_EQ(plot.YCaption, expected[i].yCaption) << plot.Name;
    EXPECT_EQ(plot.YUnits, expected[i].yUnits) << plot.Name;
    // A compression project puts x on top for the movement plots as well as for the depth plots,
    // while the t-z plots have x at the bottom.
    EXPECT_EQ(plot.XOnTop, expected[i].xOnTop) << plot.Name;
  }
}

// An SI file in tension: the head's movement becomes an uplift in metres and the second combined
// curve is the self weight.
TEST(ResultLoading, SiTensionRun) {
  const TResults r = LoadResults(kTestData / "si-tension.tv7p", SiTension());
  ExpectConsistent(r);
  EXPECT_EQ(r.Units, kSIUnits);
  EXPECT_EQ(Names(r.Skin.Curves), (std::vector<std::string>{"API"}));
  EXPECT_EQ(Names(r.Combine.Curves), (std::vector<std::string>{"Skin Friction", "Self Weight", "Total Capacity"}));
  // Only the head-movement plot says "Uplift"; the tip-movement plot keeps "Settlement" in tension
  // too.
  EXPECT_EQ(r.Axial.YCaption, "Uplift, m");
  EXPECT_EQ(r.Qw.YCaption, "Settlement, m");
  EXPECT_EQ(Names(r.Axial.Curves), (std::vector<std::string>{"Load vs uplift at the pile head (API)"}));
  // 911.8 has decimal exponent 2, so it rounds to the whole number 912.
  EXPECT_EQ(r.Load.Curves.back().Name, "Q = 912 kN");  // 911.8 kN
  // In tension the movement plots have their x axis at the bottom, while the depth plots keep it
  // on top.
  EXPECT_FALSE(r.Axial.XOnTop);
  EXPECT_FALSE(r.Qw.XOnTop);
  EXPECT_TRUE(r.Skin.XOnTop);
  // The last row is the tip node (15 m), after the printed rows every 2 m.
  EXPECT_EQ(r.ResultDepth, (std::vector<long double>{0, 2, 4, 6, 8, 10, 12, 14, 15}));
  EXPECT_EQ(r.ResultTip.back(), 20.9L);  // the self weight in tension
  EXPECT_EQ(Names(r.TzCurves.Curves), (std::vector<std::string>{"0 m", "3 m", "5.9 m", "6 m", "13 m", "19.9 m"}));
}

// The same English file read for a tension project: captions and names follow the project's load
// direction, not anything in the file.
TEST(ResultLoading, EnglishTensionSaysUpliftInInches) {
  TResultProject project = EnglishPipe();
  project.LoadDirection = LoadDirection::Tension;
  const TResults r = LoadResults(kTestData / "english-pipe.tv7p", project);
  EXPECT_EQ(r.Axial.YCaption, "Uplift, in.");
  EXPECT_EQ(r.Qw.YCaption, "Settlement, in.");
  EXPECT_EQ(r.Combine.Curves[1].Name, "Self Weight");
  EXPECT_EQ(r.Axial.Curves[0].Name, "Load vs uplift at the pile head (User Spec.)");
  EXPECT_FALSE(r.Axial.XOnTop);
}

// With FHWA, USACE, Lambda and API selected, API is the fourth curve in method order and the
// design curve.
TEST(ResultLoading, PipeClaySandExampleWithApiAsFourthMethod) {
  const TResults r = LoadResults(examplePlot("pipe-clay-sand"), PipeClaySand());
  ExpectConsistent(r);
  EXPECT_EQ(Names(r.Skin.Curves), (std::vector<std::string>{"FHWA", "USACE", "Lambda", "API"}));
  EXPECT_EQ(r.DesignCurve, 3);
  EXPECT_EQ(r.Axial.Curves[0].Name, "Load vs settlement at the pile head (API)");
  // the load distribution's legends round the head loads of the load-settlement points
  EXPECT_EQ(Names(r.Load.Curves), (std::vector<std::string>{"Q = 11.9 kips", "Q = 60.9 kips", "Q = 121 kips",
                                                            "Q = 497 kips", "Q = 619 kips", "Q = 756 kips",
                                                            "Q = 832 kips", "Q = 914 kips"}));
  ASSERT_EQ(r.ResultPointCount, 17);
  // Seventeen rows, one every 5 ft from 0 to 80 ft.
  for (int j = 0; j < 17; ++j) EXPECT_EQ(r.ResultDepth[static_cast<std::size_t>(j)], 5 * j);
  // API rows of the file: first 0.00 0.0 3.0 3.0 0.265, last 80.00 539.4 425.3 964.7 2.000.
  EXPECT_EQ(r.ResultUnitSkin.front(), 0.265L);
  EXPECT_EQ(r.ResultTip.front(), 3);
  EXPECT_EQ(r.ResultUnitSkin.back(), 2);
  EXPECT_EQ(r.ResultTip.back(), 425.3L);
  EXPECT_EQ(r.TzCurves.Curves.size(), 15u);
  EXPECT_EQ(r.TzCurves.Curves[1].Name, "3.025 ft");
}

TEST(ResultLoading, TimberTaperExampleWithFhwaAsDesignMethod) {
  const TResults r = LoadResults(examplePlot("timber-taper"), TimberTaper());
  ExpectConsistent(r);
  EXPECT_EQ(Names(r.Skin.Curves), (std::vector<std::string>{"FHWA", "USACE", "API"}));
  EXPECT_EQ(r.DesignMethod, FHWA);
  EXPECT_EQ(r.DesignCurve, 0);
  EXPECT_EQ(r.Axial.Curves[0].Name, "Load vs settlement at the pile head (FHWA)");
  EXPECT_EQ(r.ResultPointCount, 21);
}

// All nine methods selected plus the extra t-z block; the design curve is API at index 4 in method
// order.
TEST(ResultLoading, OffshoreExampleWithAllMethodsAndExtraCurves) {
  const TResults r = LoadResults(examplePlot("offshore-cpt"), OffshoreCpt());
  ExpectConsistent(r);
  EXPECT_EQ(Names(r.Skin.Curves), (std::vector<std::string>{"User Spec.", "FHWA", "USACE", "Lambda", "API", "NGI",
                                                            "MTD", "FUGRO", "UWA"}));
  EXPECT_EQ(r.DesignCurve, 4);
  EXPECT_EQ(r.ResultPointCount, 29);
  EXPECT_EQ(r.TzCurves.Curves.size(), 18u);
  EXPECT_EQ(Names(r.ExtraTz.Curves), (std::vector<std::string>{"10 m", "30 m", "54 m"}));
  EXPECT_FALSE(r.ExtraTz.XOnTop);
}

TEST(ResultLoading, ExtraCurvesAreReadOnlyWhenTheProjectAsksForThem) {
  // Without the flag the reader stops after the load-settlement records, whatever follows.
  TResultProject project = OffshoreCpt();
  project.ExtraTzCurves = false;
  // The extra block is still in the file but is never read: loading stops after the
  // load-settlement records and ignores the words that follow.
  EXPECT_TRUE(LoadResults(examplePlot("offshore-cpt"), project).ExtraTz.Curves.empty());
  // With the flag a file that ends after the load-settlement records is short.
  project = EnglishPipe();
  project.ExtraTzCurves = true;
  // english-pipe.tv7p ends after its load-settlement records, so reading the extra count hits the
  // end of file and throws the "ends before" message.
  try {
    LoadResults(kTestData / "english-pipe.tv7p", project);
    FAIL() << "no error";
  } catch (const EResultFileError& error) {
    EXPECT_NE(std::string(error.what()).find("ends before the number of extra t-z curves"), std::string::npos)
        << error.what();
  }
}

TEST(ResultLoading, LayerLinesOnTheDepthPlots) {
  TResultProject project = EnglishPipe();
  // Silt is neither sand nor clay, so its line keeps the name "LAYER 3" and an x of 0.
  project.Layers = {{Clay, 12}, {Sand, 30}, {Silt, 35}, {Sand, 40}};
  const TResults r = LoadResults(kTestData / "english-pipe.tv7p", project);
  // Layer lines go only to the plots whose row shows layers: the six depth plots; the movement and
  // t-z plots below get none.
  for (const TResultPlot* plot : {&r.USkin, &r.Skin, &r.Tip, &r.Total, &r.Load, &r.Combine}) {
    ASSERT_EQ(plot->Layers.size(), 4u) << plot->Name;
    EXPECT_EQ(Names(plot->Layers), (std::vector<std::string>{" CLAY ", " SAND ", "LAYER 3", " SAND "}));
    ASSERT_EQ(plot->Layers[2].Points.size(), 1u);
    // A layer line's single point holds its fill as x and the layer's bottom depth as y.
    EXPECT_TRUE(IsPoint(plot->Layers[0].Points[0], 1, 12));
    EXPECT_TRUE(IsPoint(plot->Layers[1].Points[0], 7, 30));
    EXPECT_TRUE(IsPoint(plot->Layers[2].Points[0], 0, 35));  // silt keeps the plain fill
  }
  for (const TResultPlot* plot : {&r.Axial, &r.Qw, &r.TzCurves, &r.ExtraTz}) EXPECT_TRUE(plot->Layers.empty());
}

// Every plot gets the same owner and the same default title built from the job number and the
// title.
TEST(ResultLoading, EveryPlotStartsFromTheProjectsOwnTitle) {
  TResultProject project = EnglishPipe();
  project.Owner = {"Pile B", "J-2", "A. Designer", "/jobs/b.tv7d", "TORVA 2015.7.4"};
  const TResults r = LoadResults(kTestData / "english-pipe.tv7p", project);
  for (const TResultPlot* plot : r.Plots()) {
    EXPECT_EQ(plot->Title, "Job J-2: Pile B") << plot->Name;
    EXPECT_EQ(plot->Owner.JobNumber, "J-2") << plot->Name;
    EXPECT_EQ(plot->Owner.Designer, "A. Designer") << plot->Name;
    EXPECT_EQ(plot->Owner.File, "/jobs/b.tv7d") << plot->Name;
    EXPECT_EQ(plot->Owner.Program, "TORVA 2015.7.4") << plot->Name;
  }
}

struct TitleCase {
  const char* title;
  const char* job;
  const char* expected;
  const char* why;
};

// Lets gtest print a case by its description rather than its bytes.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.why; }

class DefaultTitle : public testing::TestWithParam<TitleCase> {};

// clang-format off
const TitleCase kTitleCases[] = {
  {"Pile A",     "J-7",   "Job J-7: Pile A", "job number and title"},
  {"Pile A",     "",      "Pile A",          "no job number"},
  {"",           "J-7",   "Job J-7",         "no title"},
  {"  Pile A  ", " J-7 ", "Job J-7: Pile A", "blanks around either dropped"},
  {" ",          "",      "",                "neither: no title"},
};
// clang-format on

TEST_P(DefaultTitle, JoinsJobNumberAndTitle) {
  // Only the title and the job number take part in the default title; the other owner fields stay
  // default.
  const TitleCase& c = GetParam();
  TResultOwner owner;
  owner.Title = c.title;
  owner.JobNumber = c.job;
  EXPECT_EQ(DefaultPlotTitle(owner), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Titles, DefaultTitle, testing::ValuesIn(kTitleCases), TCaseName());

struct HeadLoadCase {
  long double load;
  int units;
  const char* expected;
  const char* why;
};

void PrintTo(const HeadLoadCase& c, std::ostream* os) { *os << c.why; }

class HeadLoad : public testing::TestWithParam<HeadLoadCase> {};

// clang-format off
const HeadLoadCase kHeadLoadCases[] = {
  {125.1L,     1, "Q = 125 kips",  "three significant digits"},
  {12.27L,     1, "Q = 12.3 kips", "one decimal below 100"},
  {1.194L,     1, "Q = 1.19 kips", "two decimals below 10"},
  {63.02L,     1, "Q = 63 kips",   "a trailing zero dropped"},
  {1234.5L,    2, "Q = 1230 kN",   "thousands in full, not in exponent form"},
  {24987,      2, "Q = 25000 kN",  "tens of thousands to three digits"},
  {999.7L,     1, "Q = 1000 kips", "rounding carries into a fourth digit"},
  {0.0123456L, 2, "Q = 0.0123 kN", "a small load keeps three digits"},
  {0,          1, "Q = 0 kips",    "no load"},
};
// clang-format on

TEST_P(HeadLoad, NamesTheCurveByItsHeadLoad) {
  const HeadLoadCase& c = GetParam();
  // Traced through HeadLoadName: 999.7 has exponent 2 and rounds to 1000, written with 4 digits;
  // 24987 has exponent 4, rounds to a multiple of 100, 25000, with 6 digits; 0.0123456 has
  // exponent -2, rounds to a multiple of 0.0001, 0.0123.
  EXPECT_EQ(HeadLoadName(c.load, c.units), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Loads, HeadLoad, testing::ValuesIn(kHeadLoadCases), TCaseName());

TEST(ResultLoading, WordsMayBeSpreadOverLines) {
  // The header and the first row split across lines, with blank lines between: the same results.
  std::ifstream in(kTestData / "english-pipe.tv7p", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Replaces the first line, up to but not including its line end, with a leading empty line, "
  // 2", an empty line, " 7 1" and "5"; the reader must skip the empty lines and read the same four
  // header words.
  text.replace(0, text.find('\n'), "\n  2\n\n 7 1\n5");
  const fs::path file = ScratchPath("result_loading_split.tv7p");
  // The temporary stream is closed at the end of the statement, so the whole text is on disk
  // before LoadResults opens it.
  std::ofstream(file, std::ios::binary) << text;
  const TResults split = LoadResults(file, EnglishPipe());
  const TResults whole = LoadResults(kTestData / "english-pipe.tv7p", EnglishPipe());
  EXPECT_EQ(split.ResultDepth, whole.ResultDepth);
  EXPECT_EQ(Xs(split.Axial.Curves[0]), Xs(whole.Axial.Curves[0]));
  // The scratch file is removed only when every check above has run; a thrown error would leave
  // it.
  fs::remove(file);
}

// ---------------------------------------------------------------------------------------------------
// Files that cannot be loaded

struct BadFile {
  const char* fixture;
  int line;  // position of the offending word; 0 when the file ends early
  int item;
  const char* messageStart;
  const char* messagePart;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.fixture; }

class BadFixture : public testing::TestWithParam<BadFile> {};

// clang-format off
const BadFile kBadFixtures[] = {
  // Cut in the middle of the second t-z curve.
  {"truncated.tv7p",     0, 0, "This file is either invalid or incomplete.\rPlot data file \"",
                         "ends before the unit load transfer of t-z curve 2, point 3."},
  // A decimal comma in the unit skin friction of row 4 (a file with CR LF line ends).
  {"comma-decimal.tv7p", 5, 5, "Error on Line 5 Item 5\rA floating point number was expected but not found.\r",
                         "reading the unit skin friction of capacity curve 1 (User Spec.), row 4."},
  // A count nothing may be sized from.
  {"huge-count.tv7p",    1, 1, "Error on Line 1 Item 1\rThe number of capacity curves must be from 1 to 9, not 1000000000.\r",
                         "reading the number of capacity curves."},
};
// clang-format on

TEST_P(BadFixture, IsRefusedNamingFileLineAndItem) {
  const BadFile& c = GetParam();
  const fs::path file = kTestData / c.fixture;
  try {
    LoadResults(file, EnglishPipe());
    FAIL() << "no error";
  } catch (const EResultFileError& error) {
    const std::string message = error.what();
    // rfind with position 0 is a starts-with check: it can only match at the start of the message.
    EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << message;
    // The message must name the file in double quotes, as the reader's Quoted does.
    EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
    // The error carries the path it was given, the fixture path itself.
    EXPECT_EQ(error.File(), file);
    // Line and item are both 0 for a file that ends early, and otherwise give the offending word's
    // place.
    EXPECT_EQ(error.Line(), c.line);
    EXPECT_EQ(error.Item(), c.item);
  }
}

INSTANTIATE_TEST_SUITE_P(ResultLoading, BadFixture, testing::ValuesIn(kBadFixtures), TCaseName());

// Variants of the English pipe file with one line replaced.
struct BadLine {
  int lineNumber;  // 1-based line of the file replaced
  const char* text;
  int item;
  const char* problem;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << "line " << c.lineNumber << " \"" << c.text << '"'; }

class BadLineInFile : public testing::TestWithParam<BadLine> {};

// clang-format off
const BadLine kBadLines[] = {
  {1,  " 0 7 1 5",       1, "The number of capacity curves must be from 1 to 9, not 0."},
  {1,  " 3 7 1 5",       1, "The file holds 3 capacity curves but the project selects 2 methods."},
  {1,  " 2 0 1 5",       2, "The number of depth points must be from 1 to 501, not 0."},
  {1,  " 2 502 1 5",     2, "The number of depth points must be from 1 to 501, not 502."},
  {1,  " 2 -7 1 5",      2, "The number of depth points must be from 1 to 501, not -7."},
  {1,  " 2 7.5 1 5",     2, "An integer was expected but not found."},
  {1,  " 2 7 3 5",       3, "The unit system must be from 1 to 2, not 3."},
  {1,  " 2 7 1 10",      4, "The design method must be from 1 to 9, not 10."},
  {1,  " 2 7 1 1",       4, "The design method 1 is not one of the project's selected methods."},
  {1,  " 2 7 1 5e",      4, "An integer was expected but not found."},
  {16, " 131",           1, "The number of t-z curves must be from 0 to 130, not 131."},
  {16, " 2147483648",    1, "An integer was expected but not found."},
  {17, " 1 9 0.0E+00",   2, "A t-z curve must have 10 points, not 9."},
  {18, "0.0 NAN",        2, "A floating point number was expected but not found."},
  {83, "0.279E+02 1E99999 0.103E-03", 2, "A floating point number was expected but not found."},
};
// clang-format on

TEST_P(BadLineInFile, IsRefusedAtTheWord) {
  const BadLine& c = GetParam();
  // getline drops each line end, including any trailing carriage return that std::getline leaves
  // only on files without one; lines are rewritten below with '\n' alone.
  std::ifstream in(kTestData / "english-pipe.tv7p");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), static_cast<std::size_t>(c.lineNumber));
  lines[static_cast<std::size_t>(c.lineNumber - 1)] = c.text;
  const fs::path file = ScratchPath("result_loading_bad_line.tv7p");
  {
    std::ofstream out(file, std::ios::binary);
    // Every line, the last included, is written with '\n', so the copy ends with a line end.
    for (const std::string& line : lines) out << line << '\n';
  }
  try {
    LoadResults(file, EnglishPipe());
    // ADD_FAILURE rather than FAIL, so that the test goes on to remove the scratch file.
    ADD_FAILURE() << "no error";
  } catch (const EResultFileError& error) {
    const std::string expected =
        "Error on Line " + std::to_string(c.lineNumber) + " Item " + std::to_string(c.item) + "\r" + c.problem + "\r";
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    EXPECT_EQ(error.Line(), c.lineNumber);
    EXPECT_EQ(error.Item(), c.item);
  }
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(ResultLoading, BadLineInFile, testing::ValuesIn(kBadLines), TCaseName());

TEST(ResultLoading, PositionCountsBlankLinesAsTheWordReaderDoes) {
  const fs::path file = ScratchPath("result_loading_blank_lines.tv7p");
  std::ofstream(file, std::ios::binary) << "\r\n   \r\n 2\r\n\t\r\n 7 1 99\r\n";
  try {
    LoadResults(file, EnglishPipe());
    FAIL() << "no error";
  } catch (const EResultFileError& error) {
    EXPECT_EQ(error.Line(), 5);
    EXPECT_EQ(error.Item(), 3);
    EXPECT_EQ(std::string(error.what()).rfind("Error on Line 5 Item 3\r", 0), 0u) << error.what();
  }
  fs::remove(file);
}

TEST(ResultLoading, EmptyOrMissingFile) {
  // The engine leaves the file empty when the run stops on its input.
  const fs::path empty = ScratchPath("result_loading_empty.tv7p");
  // Creates a file of zero bytes, which the reader opens but finds at its end before the first
  // word.
  std::ofstream(empty, std::ios::binary).flush();
  try {
    LoadResults(empty, EnglishPipe());
    FAIL() << "no error";
  } catch (const EResultFileError& error) {
    EXPECT_NE(std::string(error.what()).find("ends before the number of capacity curves."), std::string::npos);
    EXPECT_EQ(error.Line(), 0);
  }
  fs::remove(empty);

  const fs::path missing = ScratchPath("result_loading_missing.tv7p");
  try {
    LoadResults(missing, EnglishPipe());
    FAIL() << "no error";
  } catch (const EResultFileError& error) {
    // A missing file fails in the reader's open, which Open rethrows as EResultFileError with the
    // reader's own message and line and item both 0.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"" + missing.string() + "\". ", 0), 0u)
        << error.what();
  }
}

// ---------------------------------------------------------------------------------------------------
// Only the file of the current run

TEST(ResultLoading, PlotFileNameReplacesTheExtension) {
  // Only the extension changes; the folder and the blank in the name are kept.
  EXPECT_EQ(PlotFileName("/work/Pile 1.tv7d"), fs::path("/work/Pile 1.tv7p"));
  // A relative path stays relative.
  EXPECT_EQ(PlotFileName("NewTORVA.tv7d"), fs::path("NewTORVA.tv7p"));
}

}  // namespace
}  // namespace torva::frontend
