// The validation table (docs/validation.md): one small pile per row, run through the engine as torva-run
// runs it, one quantity read from the run, set against the value its source gives. Each expected value
// is a hand calculation from the method's published equations, written below as the arithmetic done by
// hand (transcendental values taken from a calculator to seven digits), never computed by the engine.
// A row fails when the engine leaves its tolerance; the table test fails when docs/validation.md no
// longer shows what the engine gives. TORVA_UPDATE_GOLDEN=1 rewrites the page instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "api.h"
#include "testing/calendar.h"
#include "testing/temp_dir.h"

namespace torva::engine {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// ---------------------------------------------------------------------------------------------------
// The piles

// One soil layer from the bottom of the one above: its values hold at its top and at its bottom.
struct Layer {
  // The layer's top is the bottom of the layer above, or 0 for the first layer, so bottoms must
  // increase down the list. The last bottom is also written as the depth of the whole profile.
  // Every pile here puts that bottom deeper than its tip plus 1.5 D. The rows say TORVA averages
  // the end bearing over that zone, so it stays inside the profile.
  double bottom;      // m | ft
  int soilType;       // 1 sand, 2 clay
  // projectText writes this value for the layer as given. The tension piles give the total weight
  // above the water table and the buoyant weight below it. Their rows take the water table at the
  // top of the first layer lighter than 12 kN/m³ (75 lb/ft³).
  double unitWeight;  // effective, kN/m³ | lb/ft³
  // These are sand values and are left at 0 for clay layers. The Nordlund piles give only phi and
  // leave k and nq at 0.
  double k = 0, phi = 0, nq = 0;
  double su = 0, suRemolded = 0, ysr = 0, plasticity = 0;  // kPa | lb/ft²
  double qc = 0;                                           // kPa
  double userSide = 0, userEnd = 0;                        // kPa
  double maxSide = 0, maxEnd = 0;  // kPa | lb/ft²; 0 none given, 9999 kPa asks for the API side friction table
  int adhesionCode = 0;            // FHWA: 1 to 3 choose the adhesion chart, 0 the layering does
  // The factors are set per layer. The factored clay row says each depth segment takes the factor
  // of the element below it, so the segment just above a boundary carries the lower layer's
  // factor.
  double sideFactor = 1, endFactor = 1;  // LRFD factors on unit side friction and unit end bearing
  // Any negative value means no separate bottom value, so both points carry su. projectText reads
  // it only at the layer's bottom point.
  double suBottom = -1;                  // kPa | lb/ft², su at the layer's bottom where it differs from su
};

// One point of a cone penetration record.
struct CptPoint {
  double depth;  // m | ft
  double qc;     // kPa | lb/ft²
};

// One pile and its soil: everything projectText and cptText turn into the engine's two input
// files. Rows point at these piles, and several rows share one pile, each running it afresh.
struct Pile {
  const char* description;  // what the page's Case column says
  bool english;
  // When inside is 0, projectText writes the closed-end flag 1 on the header line, and 0
  // otherwise.
  double outside, inside;  // mm | in; inside 0 and closed for a closed-ended pipe
  double length;           // embedded, m | ft
  // Rows read unit friction at a depth only when that depth falls on this grid, within 0.001. For
  // example, 8.25 m on the 0.25 m step of kLayeredPile. A step that does not divide the length
  // ends the capacity at the last whole step: 32 × 0.3048 = 9.7536 m for a 10 m pile.
  double increment;        // m | ft
  std::vector<Layer> layers;
  // Left at 0 unless a row needs the head movement. It is written on the line after the selection
  // flags, beside the profile depth.
  double constantArea = 0;  // m² | in², the axial stiffness section
  // The default is 210 GPa in kPa for SI steel. The English piles override it in lb/in², for
  // example 29e6 for steel and 1.6e6 for the timber pile.
  double modulus = 2.1e8;   // kPa | lb/in²
  int pileType = 1;         // 1 steel pipe, 2 timber, ...
  double taper = 0;         // degrees
  bool tension = false;
  // Written on the tension line whether or not tension is set.
  double tensionFactor = 1;
  // An empty record still gives a CPT file, with a count of 0 and no points.
  std::vector<CptPoint> cpt = {};
  // Numbers from 1 to 9, as in the selection flags. The row's own method is selected whether or
  // not it is listed here.
  std::vector<int> alsoSelected = {};  // methods selected beside the one the row reads
  // Written alone on the last line of the project file.
  int criticalDepthOption = 0;         // USACE: 0 by density, 1 where σ'v reaches 3.5 kips/ft²
};

// Writes the shortest text that reads back as exactly the same double, so the engine receives the
// value the table holds. For example, 0.3048 is written as "0.3048", with no rounding to a fixed
// number of places.
std::string number(double value) {
  // 32 characters hold any double in its shortest round-trip form.
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The project data file of the pile with one method selected, which is also the design method.
std::string projectText(const Pile& pile, int method) {
  std::string t = "Validation pile\nTORVA\nV\n";
  // Units flag (1 English, 2 SI), then the count of soil points, then the closed-end flag. Each
  // layer is written as two points, so kLayeredPile gives 4.
  t += std::string(pile.english ? "1" : "2") + " 1 " + std::to_string(2 * pile.layers.size()) + " " +
       (pile.inside == 0 ? "1" : "0") + "\n";
  // Outside and inside diameter, modulus and embedded length, between fields fixed at 0.
  t += "0 0 " + number(pile.outside) + " " + number(pile.inside) + " " + number(pile.modulus) + " " +
       number(pile.length) + " 0\n";
  t += "0 0\n";
  // The calculation step, pile type, taper and the design method, which is the row's method
  // number.
  t += "0 " + number(pile.increment) + " " + std::to_string(pile.pileType) + " " + number(pile.taper) + " " +
       std::to_string(method) + " 1 0\n";
  // Nine selection flags, one per method number from 1 to 9. The design method always gets 1, as
  // does every number in alsoSelected. For kSandPileBesideApi with method 2 the line reads "0 1 0
  // 1 0 0 0 0 0".
  for (int k = 1; k <= 9; ++k)
    t += k == method || std::find(pile.alsoSelected.begin(), pile.alsoSelected.end(), k) != pile.alsoSelected.end()
             ? "1 "
             : "0 ";
  // The depth of the profile, the deepest layer's bottom, followed by the axial stiffness section.
  // It reads layers.back(), so a pile needs at least one layer.
  t += "\n" + number(pile.layers.back().bottom) + " " + number(pile.constantArea) + "\n";
  // The first layer starts at the ground surface.
  double top = 0;
  for (const Layer& l : pile.layers) {
    // Each layer's values are written at its top and again at its bottom. A boundary depth
    // therefore appears twice: first with the layer above and then with the layer below, which
    // gives a step change rather than a blend. kLayeredPile writes 0 and 8 m as clay, then 8 and
    // 17 m as sand.
    for (double depth : {top, l.bottom}) {
      // The exact comparison holds because depth is one of the two values taken from top and
      // l.bottom. It differs only when a layer is given zero thickness.
      const double su = depth == l.bottom && l.suBottom >= 0 ? l.suBottom : l.su;
      t += number(depth) + " " + std::to_string(l.soilType) + " " + number(l.k) + " " + number(l.unitWeight) + " " +
           number(l.phi) + " " + number(l.nq) + "\n";
      t += number(l.maxSide) + " " + number(l.maxEnd) + " " + number(su) + " " + number(l.suRemolded) + " " +
           number(l.ysr) + " " + number(l.plasticity) + " " + number(l.qc) + " " + number(l.userSide) + " " +
           number(l.userEnd) + " " + number(l.sideFactor) + " " + number(l.endFactor) + " " +
           std::to_string(l.adhesionCode) + "\n";
    }
    // The next layer begins where this one ends, so the layers stay contiguous without a separate
    // top field.
    top = l.bottom;
  }
  // A 0 count means no extra t-z depths follow.
  t += "0\n";  // no extra t-z depths
  // The reduction factor is written even for a pile in compression.
  t += std::string(pile.tension ? "1 " : "0 ") + number(pile.tensionFactor) + "\n";
  // Undrained, plug computed; no section table; the critical depth option.
  t += "0 0\n0 0\n" + std::to_string(pile.criticalDepthOption) + " 0\n";
  // Three fixed pairs end the file, in the order the comment above names them.
  return t;
}

// The CPT data file of the pile: its record, or none.
std::string cptText(const Pile& pile) {
  // Units flag and point count on one line. The flag uses the same 1 English and 2 SI code as the
  // project file.
  std::string t = std::string(pile.english ? " 1 " : " 2 ") + std::to_string(pile.cpt.size()) + "\n";
  // One depth and qc per line, in the order the record lists them. The record in kCptPile is given
  // in increasing depth.
  for (const CptPoint& p : pile.cpt) t += number(p.depth) + " " + number(p.qc) + "\n";
  return t;
}

// clang-format off
// Closed steel pipe 500 mm, 15 m embedded, in clay: su = 50 kPa, γ' = 8 kN/m³.
const Pile kClayPile{
    .description = "closed steel pipe 500 mm, 15 m; clay su 50 kPa, γ' 8 kN/m³",
    .english = false, .outside = 500, .inside = 0, .length = 15, .increment = 0.25,
    .layers = {{.bottom = 17, .soilType = 2, .unitWeight = 8, .su = 50, .suRemolded = 25, .ysr = 1, .plasticity = 30}}};

// Closed steel pipe 500 mm, 15 m embedded, in sand: φ = 30°, K = 0.8, Nq = 20, γ' = 9 kN/m³.
const Pile kSandPile{
    .description = "closed steel pipe 500 mm, 15 m; sand φ 30°, K 0.8, Nq 20, γ' 9 kN/m³",
    .english = false, .outside = 500, .inside = 0, .length = 15, .increment = 0.1,
    .layers = {{.bottom = 17, .soilType = 1, .unitWeight = 9, .k = 0.8, .phi = 30, .nq = 20}}};

// Closed steel pipe 13.54 in (displacing 1.0 ft³/ft), 40 ft embedded, in sand: φ = 30°, γ' = 60 lb/ft³.
const Pile kNordlundPile{
    .description = "closed steel pipe 13.54 in, 40 ft; sand φ 30°, γ' 60 lb/ft³",
    .english = true, .outside = 13.54, .inside = 0, .length = 40, .increment = 0.5,
    .layers = {{.bottom = 43, .soilType = 1, .unitWeight = 60, .phi = 30}},
    .modulus = 29e6};

// Open steel pipe 610 × 12.2 mm, 20 m embedded, in clay: su = 50 kPa, γ' = 8 kN/m³, E = 210 GPa.
const Pile kLambdaPile{
    .description = "open steel pipe 610 × 12.2 mm, 20 m; clay su 50 kPa, γ' 8 kN/m³",
    .english = false, .outside = 610, .inside = 585.6, .length = 20, .increment = 0.5,
    .layers = {{.bottom = 22, .soilType = 2, .unitWeight = 8, .su = 50, .suRemolded = 25, .ysr = 1, .plasticity = 30}}};

// Closed steel pipe 500 mm, 20 m embedded, in clay with the engineer's f = 40 kPa and q = 2000 kPa;
// axial stiffness A = 0.0188 m², E = 210 GPa.
const Pile kUserPile{
    .description = "closed steel pipe 500 mm, 20 m, A 0.0188 m²; clay, given f 40 kPa, q 2000 kPa",
    .english = false, .outside = 500, .inside = 0, .length = 20, .increment = 0.5,
    .layers = {{.bottom = 21, .soilType = 2, .unitWeight = 8, .su = 50, .suRemolded = 25, .ysr = 1, .plasticity = 30,
                .userSide = 40, .userEnd = 2000}},
    .constantArea = 0.0188};

// Closed steel pipe 500 mm, 10 m embedded, in sand of uniform cone resistance: qc = 10 MPa, φ = 30°
// (δ = 25°), γ' = 10 kN/m³.
const Pile kConePile{
    .description = "closed steel pipe 500 mm, 10 m; sand qc 10 MPa, φ 30°, γ' 10 kN/m³",
    .english = false, .outside = 500, .inside = 0, .length = 10, .increment = 0.025,
    .layers = {{.bottom = 11, .soilType = 1, .unitWeight = 10, .k = 0.8, .phi = 30, .nq = 20, .qc = 10000}}};

// Closed steel pipe 500 mm, 25 m embedded, in sand whose friction and end bearing reach the API limits:
// φ = 30°, K = 1, Nq = 20, γ' = 10 kN/m³; the maximum side friction 9999 asks for the API table.
const Pile kApiLimitPile{
    .description = "closed steel pipe 500 mm, 25 m; sand φ 30°, K 1, Nq 20, γ' 10 kN/m³; limits: 9999 (API table) "
                   "side, none given for the end",
    .english = false, .outside = 500, .inside = 0, .length = 25, .increment = 0.1,
    .layers = {{.bottom = 27, .soilType = 1, .unitWeight = 10, .k = 1, .phi = 30, .nq = 20, .maxSide = 9999}}};

// The same pile with the engineer's own maxima: 50 kPa side friction, 3000 kPa end bearing.
const Pile kUserLimitPile{
    .description = "closed steel pipe 500 mm, 25 m; sand φ 30°, K 1, Nq 20, γ' 10 kN/m³; the engineer's maxima "
                   "50 kPa side, 3000 kPa end",
    .english = false, .outside = 500, .inside = 0, .length = 25, .increment = 0.1,
    .layers = {{.bottom = 27, .soilType = 1, .unitWeight = 10, .k = 1, .phi = 30, .nq = 20, .maxSide = 50,
                .maxEnd = 3000}}};

// Closed steel pipe 20 in, 90 ft embedded, in the same sand in English units: γ' = 60 lb/ft³, the
// engineer's maximum side friction 1700 lb/ft² (the API value for δ = 25°), none given for the end.
const Pile kEnglishLimitPile{
    .description = "closed steel pipe 20 in, 90 ft; sand φ 30°, K 1, Nq 20, γ' 60 lb/ft³; the engineer's maximum "
                   "side friction 1700 lb/ft², none given for the end",
    .english = true, .outside = 20, .inside = 0, .length = 90, .increment = 0.5,
    .layers = {{.bottom = 95, .soilType = 1, .unitWeight = 60, .k = 1, .phi = 30, .nq = 20, .maxSide = 1700}},
    .modulus = 29e6};

// Closed steel pipe 500 mm, 15 m embedded: clay (su = 60 kPa, γ' = 8 kN/m³) to 8 m over sand (φ = 30°,
// K = 0.8, Nq = 20, γ' = 10 kN/m³).
const Pile kLayeredPile{
    .description = "closed steel pipe 500 mm, 15 m; clay su 60 kPa, γ' 8 kN/m³ to 8 m over sand φ 30°, K 0.8, "
                   "γ' 10 kN/m³",
    .english = false, .outside = 500, .inside = 0, .length = 15, .increment = 0.25,
    .layers = {{.bottom = 8, .soilType = 2, .unitWeight = 8, .su = 60, .suRemolded = 30, .ysr = 1, .plasticity = 30},
               {.bottom = 17, .soilType = 1, .unitWeight = 10, .k = 0.8, .phi = 30, .nq = 20}}};

// The layered profile in English units: closed steel pipe 16 in, 50 ft embedded; clay (su = 1250 lb/ft²,
// γ' = 50 lb/ft³) to 26 ft over sand (φ = 30°, K = 0.8, γ' = 60 lb/ft³).
const Pile kEnglishLayeredPile{
    .description = "closed steel pipe 16 in, 50 ft; clay su 1250 lb/ft², γ' 50 lb/ft³ to 26 ft over sand φ 30°, "
                   "K 0.8, γ' 60 lb/ft³",
    .english = true, .outside = 16, .inside = 0, .length = 50, .increment = 0.5,
    .layers = {{.bottom = 26, .soilType = 2, .unitWeight = 50, .su = 1250, .suRemolded = 600, .ysr = 1,
                .plasticity = 30},
               {.bottom = 55, .soilType = 1, .unitWeight = 60, .k = 0.8, .phi = 30, .nq = 20}},
    .modulus = 29e6};

// Open steel pipe 610 × 12.2 mm, 20 m embedded, pulled in tension (reduction factor 0.7), in sand
// (φ = 30°, K = 0.8) of unit weight 18 kN/m³ above the water table at 4 m and 9 kN/m³ below it.
const Pile kTensionPile{
    .description = "open steel pipe 610 × 12.2 mm, 20 m, in tension (factor 0.7); sand φ 30°, K 0.8, γ 18 kN/m³ "
                   "to the water table at 4 m, γ' 9 kN/m³ below",
    .english = false, .outside = 610, .inside = 585.6, .length = 20, .increment = 0.5,
    .layers = {{.bottom = 4, .soilType = 1, .unitWeight = 18, .k = 0.8, .phi = 30, .nq = 20},
               {.bottom = 22, .soilType = 1, .unitWeight = 9, .k = 0.8, .phi = 30, .nq = 20}},
    .tension = true, .tensionFactor = 0.7};

// The same in English units: open steel pipe 24 × 0.5 in, 60 ft embedded, in sand of unit weight
// 120 lb/ft³ above the water table at 10 ft and 57.6 lb/ft³ below it.
const Pile kEnglishTensionPile{
    .description = "open steel pipe 24 × 0.5 in, 60 ft, in tension (factor 0.7); sand φ 30°, K 0.8, γ 120 lb/ft³ "
                   "to the water table at 10 ft, γ' 57.6 lb/ft³ below",
    .english = true, .outside = 24, .inside = 23, .length = 60, .increment = 0.5,
    .layers = {{.bottom = 10, .soilType = 1, .unitWeight = 120, .k = 0.8, .phi = 30, .nq = 20},
               {.bottom = 65, .soilType = 1, .unitWeight = 57.6, .k = 0.8, .phi = 30, .nq = 20}},
    .modulus = 29e6, .tension = true, .tensionFactor = 0.7};

// Timber pile 14 in at the head, tapered at 0.5°, 40 ft embedded, in sand: φ = 30°, γ' = 60 lb/ft³.
const Pile kTaperPile{
    .description = "timber pile 14 in at the head, taper 0.5°, 40 ft; sand φ 30°, γ' 60 lb/ft³",
    .english = true, .outside = 14, .inside = 0, .length = 40, .increment = 0.5,
    .layers = {{.bottom = 45, .soilType = 1, .unitWeight = 60, .phi = 30}},
    .modulus = 1.6e6, .pileType = 2, .taper = 0.5};

// Closed steel pipe 10 in (displacing 0.545 ft³/ft, between the chart's curves), 40 ft embedded, in sand:
// φ = 30°, γ' = 60 lb/ft³.
const Pile kTenInchPile{
    .description = "closed steel pipe 10 in, 40 ft; sand φ 30°, γ' 60 lb/ft³",
    .english = true, .outside = 10, .inside = 0, .length = 40, .increment = 0.5,
    .layers = {{.bottom = 43, .soilType = 1, .unitWeight = 60, .phi = 30}},
    .modulus = 29e6};

// Closed steel pipe 500 mm, 10 m embedded, in sand (φ = 30°, γ' = 10 kN/m³) whose cone resistance comes
// from a CPT record: 1, 4, 12, 9 and 15 MPa at 0, 2, 5, 8 and 12 m, linear between.
const Pile kCptPile{
    .description = "closed steel pipe 500 mm, 10 m; sand φ 30°, γ' 10 kN/m³; CPT record qc 1, 4, 12, 9, 15 MPa at "
                   "0, 2, 5, 8, 12 m",
    .english = false, .outside = 500, .inside = 0, .length = 10, .increment = 0.025,
    .layers = {{.bottom = 11, .soilType = 1, .unitWeight = 10, .k = 0.8, .phi = 30, .nq = 20}},
    .cpt = {{0, 1000}, {2, 4000}, {5, 12000}, {8, 9000}, {12, 15000}}};

// Open steel pipe 914 × 25 mm in sand below the water table, the API limits asked for (maximum unit
// side friction 9999): φ = 35° (δ = 30°), K = 1, Nq = 40, γ' = 10 kN/m³. At 25 m it cores, at 30 m it
// plugs.
const Layer kDenseSandApiLimits{.bottom = 34, .soilType = 1, .unitWeight = 10, .k = 1, .phi = 35, .nq = 40,
                                .maxSide = 9999};
// Shares kDenseSandApiLimits with kOpenPipePlugged, and only the length differs. The rows compare
// the unplugged and plugged tips, and the pile cores at 25 m because the plugged section would
// carry more.
const Pile kOpenPipeCoring{
    .description = "open steel pipe 914 × 25 mm, 25 m; sand φ 35°, K 1, Nq 40, γ' 10 kN/m³, API limits asked for",
    .english = false, .outside = 914, .inside = 864, .length = 25, .increment = 0.5, .layers = {kDenseSandApiLimits}};
// Five metres deeper in the same sand: the unplugged sum has grown past the plugged q A_p, so the
// plugged value is the tip.
const Pile kOpenPipePlugged{
    .description = "open steel pipe 914 × 25 mm, 30 m; sand φ 35°, K 1, Nq 40, γ' 10 kN/m³, API limits asked for",
    .english = false, .outside = 914, .inside = 864, .length = 30, .increment = 0.5, .layers = {kDenseSandApiLimits}};

// The same sand, 10 m embedded, computed at a 0.3048 m (1 ft) step that does not divide the length.
const Pile kFootStepPile{
    .description = "closed steel pipe 500 mm, 10 m at a 0.3048 m step; sand φ 30°, K 0.8, Nq 20, γ' 10 kN/m³",
    .english = false, .outside = 500, .inside = 0, .length = 10, .increment = 0.3048,
    .layers = {{.bottom = 11, .soilType = 1, .unitWeight = 10, .k = 0.8, .phi = 30, .nq = 20}}};

// Open steel pipe 610 × 12.2 mm, 12 m embedded, through a 2 m crust (su = 40 kPa) into soft clay
// (su = 10 kPa), γ' = 9 kN/m³, E = 210 GPa: s̄/σ̄'v falls below 0.4 at about 9.2 m.
const Pile kCrustPile{
    .description = "open steel pipe 610 × 12.2 mm, 12 m; clay crust su 40 kPa to 2 m over soft clay su 10 kPa, "
                   "γ' 9 kN/m³",
    .english = false, .outside = 610, .inside = 585.6, .length = 12, .increment = 0.5,
    .layers = {{.bottom = 2, .soilType = 2, .unitWeight = 9, .su = 40, .suRemolded = 20, .ysr = 4, .plasticity = 30},
               {.bottom = 14, .soilType = 2, .unitWeight = 9, .su = 10, .suRemolded = 5, .ysr = 1, .plasticity = 30}}};

// Closed steel pipe 12 in, 45 ft embedded, in stiff clay (su = 2000 lb/ft², γ' = 60 lb/ft³) whose
// adhesion chart is forced to the one for a clay under soft clay.
const Pile kStiffClayPile{
    .description = "closed steel pipe 12 in, 45 ft; stiff clay su 2000 lb/ft², γ' 60 lb/ft³, chart of a clay under "
                   "soft clay",
    .english = true, .outside = 12, .inside = 0, .length = 45, .increment = 1,
    .layers = {{.bottom = 50, .soilType = 2, .unitWeight = 60, .su = 2000, .suRemolded = 1000, .ysr = 2,
                .plasticity = 30, .adhesionCode = 2}},
    .modulus = 29e6};

// kEnglishLimitPile and kUserLimitPile pulled in tension with the reduction factor 0.8.
const Pile kEnglishLimitPileInTension{
    .description = "closed steel pipe 20 in, 90 ft, in tension (factor 0.8); sand φ 30°, K 1, Nq 20, γ' 60 lb/ft³; "
                   "the engineer's maximum side friction 1700 lb/ft²",
    .english = true, .outside = 20, .inside = 0, .length = 90, .increment = 0.5,
    .layers = {{.bottom = 95, .soilType = 1, .unitWeight = 60, .k = 1, .phi = 30, .nq = 20, .maxSide = 1700}},
    .modulus = 29e6, .tension = true, .tensionFactor = 0.8};
// The same pile and layer as kUserLimitPile, pulled with factor 0.8. Only its skin friction is
// read, so the layer's end maximum plays no part in its row.
const Pile kUserLimitPileInTension{
    .description = "closed steel pipe 500 mm, 25 m, in tension (factor 0.8); sand φ 30°, K 1, γ' 10 kN/m³; the "
                   "engineer's maximum side friction 50 kPa",
    .english = false, .outside = 500, .inside = 0, .length = 25, .increment = 0.1,
    .layers = {{.bottom = 27, .soilType = 1, .unitWeight = 10, .k = 1, .phi = 30, .nq = 20, .maxSide = 50,
                .maxEnd = 3000}},
    .tension = true, .tensionFactor = 0.8};

// Closed steel pipe 508 mm, 20 m embedded, in stiff clay (su = 200 kPa, γ' = 8 kN/m³) whose LRFD side
// factor is 0.7 to 10 m and 0.5 below.
const Pile kFactoredClayPile{
    .description = "closed steel pipe 508 mm, 20 m; clay su 200 kPa, γ' 8 kN/m³; LRFD side factor 0.7 to 10 m, "
                   "0.5 below",
    .english = false, .outside = 508, .inside = 0, .length = 20, .increment = 0.05,
    .layers = {{.bottom = 10, .soilType = 2, .unitWeight = 8, .su = 200, .suRemolded = 100, .ysr = 4, .plasticity = 30,
                .sideFactor = 0.7},
               {.bottom = 22, .soilType = 2, .unitWeight = 8, .su = 200, .suRemolded = 100, .ysr = 4, .plasticity = 30,
                .sideFactor = 0.5}}};

// The same pile with the engineer's maxima, 30 kPa side friction and 1500 kPa end bearing, and the
// LRFD factors 0.8 on side friction and 0.7 on end bearing.
const Pile kUserFactoredPile{
    .description = "closed steel pipe 500 mm, 20 m; clay, given f 40 kPa, q 2000 kPa; maxima 30 kPa side, 1500 kPa "
                   "end; LRFD factors 0.8 side, 0.7 end",
    .english = false, .outside = 500, .inside = 0, .length = 20, .increment = 0.5,
    .layers = {{.bottom = 21, .soilType = 2, .unitWeight = 8, .su = 50, .suRemolded = 25, .ysr = 1, .plasticity = 30,
                .userSide = 40, .userEnd = 2000, .maxSide = 30, .maxEnd = 1500, .sideFactor = 0.8, .endFactor = 0.7}},
    .constantArea = 0.0188};

// The sand pile with API RP-2A selected beside USACE.
const Pile kSandPileBesideApi{
    .description = "closed steel pipe 500 mm, 15 m; sand φ 30°, K 0.8, Nq 20, γ' 9 kN/m³; API RP-2A also selected",
    .english = false, .outside = 500, .inside = 0, .length = 15, .increment = 0.1,
    .layers = {{.bottom = 17, .soilType = 1, .unitWeight = 9, .k = 0.8, .phi = 30, .nq = 20}},
    .alsoSelected = {4}};

// Closed steel pipe 500 mm, 20 m embedded, in sand (φ 30°, K 0.8, γ' 10 kN/m³) with USACE's critical
// depth where the effective stress reaches 3,500 psf (167.6 kPa).
const Pile kStressCriticalDepthPile{
    .description = "closed steel pipe 500 mm, 20 m; sand φ 30°, K 0.8, γ' 10 kN/m³; critical depth where σ'v "
                   "reaches 3,500 psf (167.6 kPa)",
    .english = false, .outside = 500, .inside = 0, .length = 20, .increment = 0.05,
    .layers = {{.bottom = 22, .soilType = 1, .unitWeight = 10, .k = 0.8, .phi = 30, .nq = 20}},
    .criticalDepthOption = 1};
// clang-format on

// ---------------------------------------------------------------------------------------------------
// What a row reads from the run

enum class Read {
  UnitSideFriction,  // at `at` (m | ft), from the method's curve in the plot data file
  // Read from the run outcome's capacity for the row's method, not from the plot data file.
  SkinFriction,      // at the tip
  SkinFrictionAt,    // at `at` (m | ft), from the method's curve in the plot data file
  TipResistance,     // at the tip
  TotalCapacity,     // at the tip
  // Each t-z curve occupies eleven lines of the plot data file: its head line and ten points. The
  // index arithmetic in reading relies on that.
  TzTransfer,        // t of point `point` of t-z curve `curve` (1-based), plot data file
  // These three are read from the run outcome's settlement list, at index point − 1.
  TipLoad,           // load-settlement point `point` (1-based): tip load, head load, head movement
  HeadLoad,
  HeadMovement,
};

// The run's outcome together with the text of its plot data file.
struct RunResult {
  RunOutcome outcome;
  // Read whether the run completed or not. reading looks at the status before parsing it.
  std::string plot;
};

// Writes the pile's two input files into a fresh temporary directory and runs the engine on them,
// as a single project. No row shares files with another.
RunResult runPile(const Pile& pile, int method) {
  TempDir dir;
  // The input, CPT and plot paths all derive from this one project file name.
  const RunFiles files = filesForProject(dir / "pile.tv7d");
  writeFile(files.input, projectText(pile, method));
  // Written even when the pile has no record, with a count of 0.
  writeFile(files.cpt, cptText(pile));
  RunOptions options;
  // The clock is pinned, so anything the run stamps with the local time is the same on every run.
  // That keeps the page comparison stable.
  options.localTime = [] { return testing::calendarTime(2026, 1, 1); };
  // The elements of a braced initialiser list are evaluated left to right, so run finishes before
  // readFile reads the plot file it wrote.
  return {run(files, options), readFile(files.plot)};
}

// Splits the plot text into lines of numbers, one vector per line. An empty line yields an empty
// vector and is kept, so row indices stay equal to line numbers in the file.
std::vector<std::vector<double>> plotRows(const std::string& plot) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(plot);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<double> row;
    // Extraction stops at the first token that is not a number, so a line holding any text keeps
    // only the numbers before it.
    for (double v; fields >> v;) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// The quantity as the run gives it; NaN when the run does not show it.
double reading(const RunResult& r, int method, Read read, double at, int curve, int point) {
  const double none = std::nan("");
  // A run that did not complete may leave no plot file or a partial one, so nothing is parsed.
  if (r.outcome.status != kRunCompleted) return none;
  // The whole plot file is parsed again for every reading.
  const std::vector<std::vector<double>> rows = plotRows(r.plot);
  // Header: curve count and rows per curve; then the capacity curves (depth, Qs, Qp, Q, f); then the
  // t-z curve count and each curve's head line and points (t, z).
  const std::size_t capacityRows = static_cast<std::size_t>(rows.at(0).at(0) * rows[0].at(1));
  switch (read) {
    case Read::UnitSideFriction:
    case Read::SkinFrictionAt:
      // The depths in the file are matched within 0.001 of `at`, because the printed depth can
      // carry rounding. The first capacity row at that depth answers.
      for (std::size_t i = 1; i <= capacityRows; ++i)
        if (std::fabs(rows.at(i).at(0) - at) < 0.001) return rows[i].at(read == Read::SkinFrictionAt ? 1 : 4);
      return none;
    case Read::TzTransfer:
      // Row capacityRows + 1 holds the t-z curve count and row capacityRows + 2 the first curve's
      // head line, so point p of curve c is (c − 1) × 11 + p further on. With 120 capacity rows,
      // curve 2 point 2 is row 135. Column 0 is t.
      return rows.at(capacityRows + 2 + static_cast<std::size_t>((curve - 1) * 11 + point)).at(0);
    case Read::TipLoad:
      // `point` is 1-based and the settlement list is 0-based.
      return r.outcome.settlement[static_cast<std::size_t>(point - 1)].tipLoad;
    case Read::HeadLoad:
      return r.outcome.settlement[static_cast<std::size_t>(point - 1)].topLoad;
    case Read::HeadMovement:
      return r.outcome.settlement[static_cast<std::size_t>(point - 1)].topMovement;
    // SkinFriction, TipResistance and TotalCapacity fall through to the method's capacity below.
    default:
      break;
  }
  // Capacities carry the engine's method value. fileCode maps it to the number used in the project
  // file, which is the number the row gives.
  for (const MethodCapacity& c : r.outcome.capacities) {
    if (fileCode(c.method) != method) continue;
    if (read == Read::SkinFriction) return c.skinFriction;
    if (read == Read::TipResistance) return c.tipResistance;
    // Only TotalCapacity reaches here.
    return c.total;
  }
  // The method was not among the run's capacities.
  return none;
}

// ---------------------------------------------------------------------------------------------------
// The rows

// The documents the equations come from: as a row cites them, and in full.
struct Document {
  // The short form that appears in the table's Source column and leads each hand calculation.
  const char* cite;
  // The full reference, listed once under Sources.
  const char* reference;
};
// A document appears under Sources only if some row cites it, in the order of its first citation.
// Pages compare by pointer, so each row must point at one of these constants rather than at a
// copy.
const Document kApi{"API RP 2A-WSD (1993)",
                    "American Petroleum Institute, RP 2A-WSD, Planning, Designing and Constructing Fixed Offshore "
                    "Platforms - Working Stress Design, 20th ed. (1993)"};
const Document kUsace{"EM 1110-2-2906 (1991)",
                      "U.S. Army Corps of Engineers, EM 1110-2-2906, Design of Pile Foundations (1991)"};
const Document kFhwa{"FHWA-HI-97-013 (1998)",
                     "Hannigan, Goble, Thendean, Likins and Rausche, Design and Construction of Driven Pile "
                     "Foundations, FHWA-HI-97-013 (1998), after Nordlund (1963, 1979) and Tomlinson (1979)"};
const Document kLambda{"Kraft et al. (1981)",
                       "Kraft, Focht and Amerasinghe, Friction capacity of piles driven into clay, J. Geotech. Eng. "
                       "Div. ASCE 107(GT11) (1981)"};
const Document kNgiSand{"Clausen et al. (2005)",
                        "Clausen, Aas and Karlsrud, Bearing capacity of driven piles in sand, the NGI approach, Proc. "
                        "ISFOG, Perth (2005)"};
const Document kNgiClay{"Karlsrud et al. (2005)",
                        "Karlsrud, Clausen and Aas, Bearing capacity of driven piles in clay, the NGI approach, Proc. "
                        "ISFOG, Perth (2005)"};
const Document kIcp{"Jardine et al. (2005)",
                    "Jardine, Chow, Foray and Overy, ICP Design Methods for Driven Piles in Sands and Clays, Thomas "
                    "Telford (2005)"};
const Document kFugro{"Kolk et al. (2005)",
                      "Kolk, Baaijens and Senders, Design criteria for pipe piles in silica sands, Proc. ISFOG, Perth "
                      "(2005)"};
const Document kUwa{"Lehane et al. (2005)",
                    "Lehane, Schneider and Xu, The UWA-05 method for prediction of axial capacity of driven piles in "
                    "sand, Proc. ISFOG, Perth (2005)"};
const Document kCoyleReese{"Coyle & Reese (1966)",
                           "Coyle and Reese, Load transfer for axially loaded piles in clay, J. Soil Mech. Found. Div. "
                           "ASCE 92(SM2) (1966)"};
const Document kAashto{"AASHTO LRFD (2012)",
                       "AASHTO LRFD Bridge Design, 6th edition (2012), §10.7.3.8.6, static analysis "
                       "methods: factored resistance R_R = φ_stat R_s + φ_stat R_p"};
const Document kFhwa2006{"FHWA-NHI-05-042 (2006)",
                         "Hannigan, Goble, Likins and Rausche, Design and Construction of Driven Pile Foundations, "
                         "FHWA-NHI-05-042 (2006), Nordlund's method with design tables of K_δ for ω = 0 at "
                         "intermediate displaced volumes"};

// One line of the table: what to run, what to read from the run, and the hand calculation it is
// held against. The HAND macro fills expected and arithmetic from a single expression, so the page
// shows exactly the arithmetic the test compares.
struct Row {
  // Used as the test's parameter name and by PrintTo. Google Test needs it to be unique and made
  // only of letters, digits and underscores.
  const char* name;    // test name
  const char* method;  // as the page names it
  // Written into the project file as the design method and its selection flag, and used again to
  // pick that method's capacity from the run.
  int number;          // the method's number in the project file
  const Pile* pile;
  const char* quantity;  // what is compared, with its unit
  Read read;
  // Matched within 0.001 against the capacity depths of the plot data file, so it must lie on the
  // pile's increment grid.
  double at = 0;             // depth of a unit side friction
  // Both are 1-based. TzTransfer uses both, and the load-settlement reads use only point.
  int curve = 0, point = 0;  // t-z curve and point, or load-settlement point
  const Document* document;  // the source ...
  const char* where;         // ... and the place in it
  const char* equations;     // the published equations, in the field's symbols
  const char* calculation;   // the hand calculation in words ...
  double expected;           // ... its result ...
  const char* arithmetic;    // ... and its arithmetic as the page shows it
  // The test compares TORVA against expected × departure. On the page, a row with a departure
  // other than 1 is counted as departing rather than checked for agreement.
  double departure = 1;      // TORVA / published where TORVA departs (docs/methods.md says why when on purpose)
  // Measured against the magnitude of the intended value. For example, 0.01 on 31.622775 kPa
  // allows ±0.0031623 kPa.
  double tolerance;          // %, of the value TORVA is meant to give
  const char* why;           // the reason for the tolerance
  // An empty note adds nothing after the calculation link in the table.
  const char* note = "";     // what the page says beside the numbers
  // Takes precedence over departure when the page sorts rows into agreeing, departing and
  // disagreeing.
  bool disagrees = false;    // TORVA departs from the source where it does not mean to: `departure` is its ratio
};

// The arithmetic of a hand calculation, and the same arithmetic as the page shows it.
#define HAND(expression) .expected = (expression), .arithmetic = #expression

// Areas used below: π/4 × 0.5² = 0.1963495 m² (500 mm), π × 0.5 = 1.570796 m.
// clang-format off
const Row kRows[] = {
  {.name = "ApiClayFrictionShallow", .method = "API RP 2A", .number = 4, .pile = &kClayPile,
   .quantity = "unit side friction at 3 m, kPa", .read = Read::UnitSideFriction, .at = 3,
   .document = &kApi, .where = "§6.4.2",
   .equations = "f = α c with α = 0.5 ψ^−0.5 for ψ ≤ 1, 0.5 ψ^−0.25 for ψ > 1, α ≤ 1, ψ = c/p'o",
   .calculation = "p'o = 8 × 3 = 24 kPa; ψ = 50/24 = 2.0833 > 1; 2.0833^−0.25 = 0.8323583; f = 0.5 × 0.8323583 × 50",
   HAND(0.5 * 0.8323583 * 50), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)",
   .note = "ψ > 1"},
  {.name = "ApiClayFrictionDeep", .method = "API RP 2A", .number = 4, .pile = &kClayPile,
   .quantity = "unit side friction at 10 m, kPa", .read = Read::UnitSideFriction, .at = 10,
   .document = &kApi, .where = "§6.4.2",
   .equations = "f = α c with α = 0.5 ψ^−0.5 for ψ ≤ 1, ψ = c/p'o",
   .calculation = "p'o = 8 × 10 = 80 kPa; ψ = 50/80 = 0.625; 0.625^−0.5 = 1.264911; f = 0.5 × 1.264911 × 50",
   HAND(0.5 * 1.264911 * 50), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)",
   .note = "ψ ≤ 1"},
  {.name = "ApiClayTip", .method = "API RP 2A", .number = 4, .pile = &kClayPile,
   .quantity = "tip resistance at 15 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.2",
   .equations = "q = 9 c; Q_p = q A_p",
   .calculation = "q = 9 × 50 = 450 kPa on A_p = 0.1963495 m²",
   HAND(9 * 50 * 0.1963495), .tolerance = 0.01, .why = "su is uniform over the end-bearing zone"},
  {.name = "ApiSandSkin", .method = "API RP 2A", .number = 4, .pile = &kSandPile,
   .quantity = "skin friction at 15 m, kN", .read = Read::SkinFriction,
   .document = &kApi, .where = "§6.4.3",
   .equations = "f = K p'o tan δ, δ = 25° for medium dense sand (Nq 20); Q_f = Σ f A_s",
   .calculation = "f = K γ' z tan δ is linear in z, so Q_f = K γ' tan δ π D L²/2; tan 25° = 0.4663077, π D = 1.570796 m",
   HAND(0.8 * 9 * 0.4663077 * 1.570796 * 15 * 15 / 2), .tolerance = 0.01,
   .why = "the trapezoid rule integrates a linear f exactly",
   .note = "TORVA takes δ = φ − 5° = 25°: [API RP-2A](methods.md#api-rp-2a)"},
  {.name = "ApiSandTip", .method = "API RP 2A", .number = 4, .pile = &kSandPile,
   .quantity = "tip resistance at 15 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.3",
   .equations = "q = p'o Nq, below the limit of 100 ksf (4788 kPa) for Nq 20; Q_p = q A_p",
   .calculation = "p'o = 9 × 15 = 135 kPa; q = 20 × 135 = 2700 kPa on A_p = 0.1963495 m²",
   HAND(20 * 135 * 0.1963495), .tolerance = 0.5,
   .why = "TORVA averages q over 1.5 D above and below the tip and takes the lower of q linear in each element and q "
          "held at each element's top value; the latter is Nq γ' Δz/2 = 9 kPa (0.33 %) lower with Δz = 0.1 m",
   .note = "lower by the element averaging of the end bearing: [common to all methods](methods.md#common-to-all-methods)"},
  {.name = "ApiOpenPipeCoringTip", .method = "API RP 2A", .number = 4, .pile = &kOpenPipeCoring,
   .quantity = "tip resistance at 25 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.1 and §6.4.3",
   .equations = "unplugged: Q_p = q A_annulus + Σ f A_s,inside, the lesser of that and the plugged q A_p; "
                "f = K p'o tan δ at most 2.0 ksf and q = p'o Nq at most 200 ksf for φ = 35°, δ = φ − 5°, inside "
                "and outside alike",
   .calculation = "p'o = 10 z kPa, f = 10 z tan 30° = 5.773503 z up to 2.0 × 47.88 = 95.76 kPa, reached at 16.586 m, "
                  "within the 0.5 m element from 16.5 m (which takes 5.773503 × 16.5 at its top and the limit at its "
                  "bottom); inside π × 0.864 = 2.714336 m². At 25 m q = 40 × 250 = 10000 kPa, held at 200 × 47.88 = "
                  "9576 kPa, on A_annulus = π/4 (0.914² − 0.864²) = 0.06982190 m²; the plugged section, "
                  "9576 × 0.6561185 = 6283.0 kN, carries more, so the pile cores",
   HAND(9576 * 0.06982190 +
        2.714336 * (5.773503 * 16.5 * 16.5 / 2 + (5.773503 * 16.5 + 95.76) / 2 * 0.5 + 95.76 * (25 - 17))),
   .tolerance = 0.01, .why = "f and q are exact on the grid: f linear in each element, q at its limit at the tip",
   .note = "the inside friction takes the limit of the outside: [plug friction](methods.md#departures-common-to-all-methods)"},
  {.name = "ApiOpenPipePluggedTip", .method = "API RP 2A", .number = 4, .pile = &kOpenPipePlugged,
   .quantity = "tip resistance at 30 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.1 and §6.4.3",
   .equations = "plugged: Q_p = q A_p, when that is less than the unplugged q A_annulus + Σ f A_s,inside; q = p'o Nq "
                "at most 200 ksf and f = K p'o tan δ at most 2.0 ksf for φ = 35°",
   .calculation = "at 30 m q = 40 × 300 kPa, held at 200 × 47.88 = 9576 kPa over the 1.5 D above and below the tip, "
                  "on A_p = π/4 × 0.914² = 0.6561185 m²; unplugged, 9576 × 0.06982190 + 2.714336 × (5.773503 × "
                  "16.5²/2 + (5.773503 × 16.5 + 95.76)/2 × 0.5 + 95.76 × 13) = 6310.5 kN carries more, so the pile "
                  "plugs",
   HAND(9576 * 0.6561185), .tolerance = 0.01, .why = "q is at its limit over the whole end-bearing zone"},
  {.name = "UsaceSandFrictionBelowCriticalDepth", .method = "USACE", .number = 2, .pile = &kSandPile,
   .quantity = "unit side friction at 10 m, kPa", .read = Read::UnitSideFriction, .at = 10,
   .document = &kUsace, .where = "ch. 4, piles in cohesionless soil",
   .equations = "f = K σ'v tan δ, δ = 0.75 φ for steel; σ'v constant below the critical depth D_c = 10 B in loose sand",
   .calculation = "φ = 30° is loose (below 33°): D_c = 10 × 0.5 = 5 m, σ'v = 9 × 5 = 45 kPa; δ = 22.5°, "
                  "tan 22.5° = 0.4142136; K = 0.8 as given",
   HAND(0.8 * 45 * 0.4142136), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)"},
  {.name = "UsaceClayFriction", .method = "USACE", .number = 2, .pile = &kClayPile,
   .quantity = "unit side friction at 10 m, kPa", .read = Read::UnitSideFriction, .at = 10,
   .document = &kUsace, .where = "ch. 4, piles in cohesive soil",
   .equations = "f = α c, α = 1 for c ≤ 0.5 ksf, falling linearly to 0.5 at c = 1.5 ksf and beyond",
   .calculation = "c = 50/47.88 = 1.044277 ksf; α = 1 − 0.5 × (1.044277 − 0.5) = 0.7278613; f = α × 50",
   HAND((1 - 0.5 * (1.044277 - 0.5)) * 50), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)"},
  {.name = "FhwaNordlundSkin", .method = "FHWA", .number = 1, .pile = &kNordlundPile,
   .quantity = "skin friction at 40 ft, kips", .read = Read::SkinFriction,
   .document = &kFhwa, .where = "Nordlund's method and its design charts",
   .equations = "f = K_δ C_F σ'v sin(δ + ω)/cos ω; δ/φ, K_δ and C_F read from the charts by the displaced volume V",
   .calculation = "V = π/4 × (13.54/12)² = 1.0 ft³/ft; at V = 1.0 ft³/ft, φ = 30°, ω = 0 the charts give δ/φ = 0.652 "
                  "(pipe piles), K_δ = 1.15 and C_F = 0.8512 (between the δ/φ = 0.6 and 0.8 curves); "
                  "sin 19.56° = 0.3347938; f is linear in z, so Q_s = K_δ C_F sin δ γ' π D L²/2 with "
                  "γ' = 0.060 kips/ft³ and π D = 3.544764 ft",
   HAND(1.15 * 0.8512 * 0.3347938 * 0.060 * 3.544764 * 40 * 40 / 2), .tolerance = 0.1,
   .why = "the charts are read at V = 1.0 ft³/ft; the pile displaces 0.99992 ft³/ft",
   .note = "the chart readings are the points TORVA digitises, so the row checks Nordlund's equation, the displaced "
           "volume and the integration, not the digitisation"},
  {.name = "FhwaClayTip", .method = "FHWA", .number = 1, .pile = &kClayPile,
   .quantity = "tip resistance at 15 m, kN", .read = Read::TipResistance,
   .document = &kFhwa, .where = "toe resistance in cohesive soil",
   .equations = "q_t = 9 c_u; R_t = q_t A_t",
   .calculation = "q_t = 9 × 50 = 450 kPa on A_t = 0.1963495 m²",
   HAND(9 * 50 * 0.1963495), .tolerance = 0.01, .why = "su is uniform over the end-bearing zone"},
  {.name = "LambdaSkin", .method = "Revised Lambda", .number = 3, .pile = &kLambdaPile,
   .quantity = "skin friction at 20 m, kN", .read = Read::SkinFriction,
   .document = &kLambda, .where = "λ by the relative pile-soil stiffness π2",
   .equations = "Q_s = λ (σ̄'v + 2 s̄) π D L; π2 = π D L² s̄/(E A_p Δc), Δc = 0.1 in; λ = 0.232 − 0.032 ln π2 for "
                "s̄/σ̄'v ≥ 0.4, at least 0.14",
   .calculation = "A_p = π/4 (610² − 585.6²) = 22912.14 mm²; π2 = π × 610 mm × (20 m)² × 50 kPa/(2.1·10⁸ kPa × "
                  "22912.14 mm² × 2.54 mm) = 3.136108, ln π2 = 1.142983; σ̄'v = 8 × 20/2 = 80 kPa, s̄/σ̄'v = 0.625; "
                  "π D L = π × 0.61 × 20",
   HAND((0.232 - 0.032 * 1.142983) * (80 + 2 * 50) * 3.141593 * 0.61 * 20), .tolerance = 0.01,
   .why = "su and γ' are uniform"},
  {.name = "UserTotal", .method = "User-specified", .number = 5, .pile = &kUserPile,
   .quantity = "total capacity at 20 m, kN", .read = Read::TotalCapacity,
   .document = &kApi, .where = "§6.4.1",
   .equations = "Q = f A_s + q A_p, with the engineer's f and q",
   .calculation = "Q = 40 × π × 0.5 × 20 + 2000 × 0.1963495",
   HAND(40 * 1.570796 * 20 + 2000 * 0.1963495), .tolerance = 0.01, .why = "f and q are uniform"},
  {.name = "NgiSandFriction", .method = "NGI", .number = 6, .pile = &kConePile,
   .quantity = "unit side friction at 8 m, kPa", .read = Read::UnitSideFriction, .at = 8,
   .document = &kNgiSand, .where = "shaft friction in sand",
   .equations = "f = (z/L) p_a F_Dr F_sig F_tip F_load F_mat; D_r = 0.4 ln(q_c/(22 √(σ'v p_a))), "
                "F_Dr = 2.1 (D_r − 0.1)^1.7, F_sig = (σ'v/p_a)^0.25, F_tip = 1.6 (closed), F_load = 1.3 "
                "(compression), F_mat = 1.0 (steel)",
   .calculation = "σ'v = 80 kPa, √(80 × 100) = 89.44272; D_r = 0.4 ln(10000/(22 × 89.44272)) = 0.4 × 1.625707 = "
                  "0.6502828; 0.5502828^1.7 = 0.3622395; 0.8^0.25 = 0.9457416; z/L = 0.8",
   HAND(0.8 * 100 * 2.1 * 0.3622395 * 0.9457416 * 1.6 * 1.3), .tolerance = 0.5,
   .why = "TORVA takes z at the top of the element above the node: z/L = 7.975/10 for 8/10 (−0.31 %)",
   .note = "lower because TORVA measures z/L at the top of the element above the depth (Δz = 0.025 m)"},
  {.name = "NgiClayFriction", .method = "NGI", .number = 6, .pile = &kClayPile,
   .quantity = "unit side friction at 3 m, kPa", .read = Read::UnitSideFriction, .at = 3,
   .document = &kNgiClay, .where = "shaft friction in clay",
   .equations = "for ψ = su/σ'v > 1: α = 0.5 ψ^−0.3, f = α su (a closed pile has no tip factor)",
   .calculation = "ψ = 50/24 = 2.0833; 2.0833^−0.3 = 0.8023657; f = 0.5 × 0.8023657 × 50",
   HAND(0.5 * 0.8023657 * 50), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)"},
  {.name = "IcpSandFrictionNearTip", .method = "ICP/MTD", .number = 7, .pile = &kConePile,
   .quantity = "unit side friction at 9 m, kPa", .read = Read::UnitSideFriction, .at = 9,
   .document = &kIcp, .where = "shaft friction in sand",
   .equations = "f = (σ'rc + Δσ'rd) tan δf; σ'rc = 0.029 q_c (σ'v/p_a)^0.13 (h/R*)^−0.38 with h/R* ≥ 8; "
                "Δσ'rd = 2 G Δr/R, Δr = 0.02 mm, G = q_c/(0.0203 + 0.00125 η − 1.216·10⁻⁶ η²), η = q_c/√(σ'v p_a)",
   .calculation = "h/R* = 1/0.25 = 4, taken as 8: 8^−0.38 = 0.4537596; σ'v = 90 kPa: 0.9^0.13 = 0.9863965; "
                  "η = 10000/94.86833 = 105.4093, G = 10000/0.1385505 = 72175.9 kPa; δf = 25°, tan 25° = 0.4663077",
   HAND((0.029 * 10000 * 0.9863965 * 0.4537596 + 2 * 72175.9 * 0.02 / 250) * 0.4663077), .tolerance = 0.01,
   .why = "read from the plot data file (3 decimals)",
   .note = "TORVA takes δf = φ − 5°: [interface angle](methods.md#cone-methods-what-they-share)"},
  {.name = "IcpTip", .method = "ICP/MTD", .number = 7, .pile = &kConePile,
   .quantity = "tip resistance at 10 m, kN", .read = Read::TipResistance,
   .document = &kIcp, .where = "base resistance in sand",
   .equations = "closed pile: q_b = q_c (1 − 0.5 log10(D/D_CPT)), D_CPT = 36 mm",
   .calculation = "log10(500/36) = 1.142668; q_b = 10000 × (1 − 0.5 × 1.142668) = 4286.66 kPa on A_b = 0.1963495 m²",
   HAND(10000 * (1 - 0.5 * 1.142668) * 0.1963495), .tolerance = 0.01,
   .why = "q_c is uniform over the end-bearing zone"},
  {.name = "FugroFriction", .method = "Fugro 2004", .number = 8, .pile = &kConePile,
   .quantity = "unit side friction at 2 m, kPa", .read = Read::UnitSideFriction, .at = 2,
   .document = &kFugro, .where = "shaft friction in compression",
   .equations = "for h/R* ≥ 4: f = 0.08 q_c (σ'v/p_a)^0.05 (h/R*)^−0.9",
   .calculation = "h/R* = 8/0.25 = 32, 32^−0.9 = 0.04419417; σ'v = 20 kPa, 0.2^0.05 = 0.9226801",
   HAND(0.08 * 10000 * 0.9226801 * 0.04419417), .tolerance = 0.5,
   .why = "TORVA takes h at the top of the element above the node: h/R* = 32.1 for 32 (−0.28 %)",
   .note = "lower because TORVA measures h at the top of the element above the depth (Δz = 0.025 m)"},
  {.name = "FugroFrictionNearTip", .method = "Fugro 2004", .number = 8, .pile = &kConePile,
   .quantity = "unit side friction at 9.5 m, kPa", .read = Read::UnitSideFriction, .at = 9.5,
   .document = &kFugro, .where = "shaft friction in compression",
   .equations = "for h/R* < 4: f = 0.08 q_c (σ'v/p_a)^0.05 4^−0.9 (h/4R*)",
   .calculation = "The node at 9.5 m closes the element from 9.475 m, whose h is measured from its top: h = 0.525 m, "
                  "h/R* = 0.525/0.25 = 2.1 < 4, h/4R* = 0.525; σ'v = 95 kPa at the node, 0.95^0.05 = 0.9974386; "
                  "4^−0.9 = 0.2871746",
   HAND(0.08 * 10000 * 0.9974386 * 0.2871746 * 0.525), .tolerance = 0.01,
   .why = "read from the plot data file (3 decimals)",
   .note = "h from the element's top: [cone methods](methods.md#cone-methods-what-they-share)"},
  {.name = "FugroTip", .method = "Fugro 2004", .number = 8, .pile = &kConePile,
   .quantity = "tip resistance at 10 m, kN", .read = Read::TipResistance,
   .document = &kFugro, .where = "base resistance",
   .equations = "q_b = 8.5 p_a (q_c/p_a)^0.5 A_r^0.25, A_r = 1 for a closed pile",
   .calculation = "q_b = 8.5 × 100 × √100 = 8500 kPa on A_b = 0.1963495 m²",
   HAND(8.5 * 100 * 10 * 0.1963495), .tolerance = 0.01, .why = "q_c is uniform over the end-bearing zone"},
  {.name = "UwaFrictionNearTip", .method = "UWA", .number = 9, .pile = &kConePile,
   .quantity = "unit side friction at 9.5 m, kPa", .read = Read::UnitSideFriction, .at = 9.5,
   .document = &kUwa, .where = "shaft friction in compression",
   .equations = "f = (σ'rc + Δσ'rd) tan δf; σ'rc = 0.03 q_c A_r^0.3 max(h/D, 2)^−0.5; Δσ'rd = 4 G Δr/D, "
                "Δr = 0.02 mm, G = 185 q_c q_c1N^−0.75, q_c1N = (q_c/p_a)/(σ'v/p_a)^0.5",
   .calculation = "h/D = 1, taken as 2: 2^−0.5 = 0.7071068, A_r = 1; σ'v = 95 kPa: q_c1N = 100/0.9746794 = 102.5978, "
                  "q_c1N^0.75 = 32.23693, G = 185 × 10000/32.23693 = 57387.6 kPa; δf = 25°, tan 25° = 0.4663077",
   HAND((0.03 * 10000 * 0.7071068 + 4 * 57387.6 * 0.02 / 500) * 0.4663077), .tolerance = 0.01,
   .why = "read from the plot data file (3 decimals)",
   .note = "TORVA takes δf = φ − 5°: [interface angle](methods.md#cone-methods-what-they-share)"},
  {.name = "UwaTip", .method = "UWA", .number = 9, .pile = &kConePile,
   .quantity = "tip resistance at 10 m, kN", .read = Read::TipResistance,
   .document = &kUwa, .where = "base resistance",
   .equations = "q_b = (0.15 + 0.45 A_r) q_c, A_r = 1 for a closed pile",
   .calculation = "q_b = 0.6 × 10000 = 6000 kPa on A_b = 0.1963495 m²",
   HAND(0.6 * 10000 * 0.1963495), .tolerance = 0.01, .why = "q_c is uniform over the end-bearing zone"},
  {.name = "TzClayPoint", .method = "Load-settlement", .number = 5, .pile = &kUserPile,
   .quantity = "t-z curve 2 (mid-depth), t at z = 0.0016 D, kPa", .read = Read::TzTransfer, .curve = 2, .point = 2,
   .document = &kApi, .where = "§6.7.2, t-z curves for clay",
   .equations = "t/t_max = 0.30 at z/D = 0.0016; t_max = the unit side friction",
   .calculation = "t_max = f = 40 kPa",
   HAND(0.30 * 40), .tolerance = 0.05, .why = "read from the plot data file (4 significant digits)"},
  {.name = "TipCurveAtOneInch", .method = "Load-settlement", .number = 5, .pile = &kUserPile,
   .quantity = "tip load at a tip movement of 1 in, kN", .read = Read::TipLoad, .point = 8,
   .document = &kApi, .where = "§6.7.3, tip load-displacement curve",
   .equations = "Q/Q_p = 0.75 at z/D = 0.042 and 0.90 at z/D = 0.073, linear between",
   .calculation = "Q_p = 2000 × 0.1963495 = 392.699 kN; z/D = 0.0254/0.5 = 0.0508",
   HAND((0.75 + 0.15 * (0.0508 - 0.042) / 0.031) * 2000 * 0.1963495), .tolerance = 0.01,
   .why = "1 in is taken as 1/39.37 m"},
  {.name = "HeadLoadAtOneInch", .method = "Load-settlement", .number = 5, .pile = &kUserPile,
   .quantity = "pile-head load at a tip movement of 1 in, kN", .read = Read::HeadLoad, .point = 8,
   .document = &kCoyleReese, .where = "load-transfer method, with the t-z curves of API RP 2A-WSD §6.7.2",
   .equations = "P_head = Q_tip + Σ t π D Δz; beyond z/D = 0.02 the clay t-z curve holds its residual 0.9 t_max",
   .calculation = "every depth moves at least the tip's 0.0254 m = 0.0508 D, so t = 0.9 × 40 kPa all along; "
                  "Q_tip = 311.2457 kN (row above)",
   HAND(311.2457 + 0.9 * 40 * 1.570796 * 20), .tolerance = 0.01, .why = "every depth is on the residual branch",
   .note = "API gives the residual as 0.7 to 0.9 t_max; TORVA takes 0.9: "
           "[load transfer](methods.md#load-transfer-and-load-settlement)"},
  {.name = "HeadLoadAgainstCapacity", .method = "Load-settlement", .number = 4, .pile = &kFootStepPile,
   .quantity = "pile-head load at a tip movement of 2 in, kN, against the ultimate capacity", .read = Read::HeadLoad,
   .point = 9, .document = &kCoyleReese,
   .where = "load-transfer method, with the t-z and Q-z curves of API RP 2A-WSD §6.7",
   .equations = "P_head = Q_tip + Σ t π D Δz; the sand t-z curve holds t_max beyond 0.1 in, the tip curve Q_p beyond "
                "0.1 D, so a pile moving that far carries its ultimate capacity Q_f + Q_p and no more",
   .calculation = "32 whole steps of 0.3048 m reach L = 9.7536 m, the tip of the capacity; every depth moves at least "
                  "the tip's 0.0508 m > 0.1 D = 0.05 m: Q_f = K γ' tan δ π D L²/2 (tan 25° = 0.4663077), "
                  "Q_p = Nq γ' (L − Δz/2) A_p, the end bearing averaged as in the API sand tip row",
   HAND(0.8 * 10 * 0.4663077 * 1.570796 * 9.7536 * 9.7536 / 2 + 20 * 10 * (9.7536 - 0.1524) * 0.1963495),
   .tolerance = 0.01, .why = "every depth is on the plateau of its curve",
   .note = "the load transfer ends at the tip the capacity is computed for and carries the capacity's own skin "
           "friction: [load transfer](methods.md#load-transfer-and-load-settlement)"},
  {.name = "HeadMovementAtOneInch", .method = "Load-settlement", .number = 5, .pile = &kUserPile,
   .quantity = "pile-head movement at a tip movement of 1 in, m", .read = Read::HeadMovement, .point = 8,
   .document = &kCoyleReese, .where = "load-transfer method",
   .equations = "w_head = w_tip + ∫ P(z) dz/(A E)",
   .calculation = "P grows linearly from Q_tip = 311.2457 kN at the tip by 0.9 × 40 × π × 0.5 = 56.54867 kN/m, so "
                  "∫ P dz = 311.2457 × 20 + 1130.973 × 20/2; A E = 0.0188 × 2.1·10⁸ = 3.948·10⁶ kN",
   HAND(0.0254 + (311.2457 * 20 + 1130.973 * 10) / (0.0188 * 2.1e8)), .tolerance = 0.01,
   .why = "every depth is on the residual branch"},
  // Limits: the API table asked for with 9999, and the engineer's own maxima. π D = 1.570796 m (500 mm).
  {.name = "ApiSandFrictionAtApiLimit", .method = "API RP 2A", .number = 4, .pile = &kApiLimitPile,
   .quantity = "unit side friction at 20 m, kPa", .read = Read::UnitSideFriction, .at = 20,
   .document = &kApi, .where = "§6.4.3, Table 6.4.3-1",
   .equations = "f = K p'o tan δ, at most the limiting f of the table: 1.7 ksf for medium dense sand (δ = 25°, Nq 20)",
   .calculation = "K p'o tan δ = 1 × 10 × 20 × 0.4663077 = 93.26 kPa exceeds the limit, 1.7 ksf at 47.88 kPa per ksf",
   HAND(1.7 * 47.88), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)",
   .note = "the maximum 9999 asks for the API table, which TORVA reads against φ: [API RP-2A](methods.md#api-rp-2a)"},
  {.name = "ApiSandSkinAtApiLimit", .method = "API RP 2A", .number = 4, .pile = &kApiLimitPile,
   .quantity = "skin friction at 25 m, kN", .read = Read::SkinFriction,
   .document = &kApi, .where = "§6.4.3, Table 6.4.3-1",
   .equations = "f = K p'o tan δ, at most f_lim = 1.7 ksf; Q_f = Σ f A_s",
   .calculation = "f = 1 × 10 z × 0.4663077 kPa rises to f_lim = 81.396 kPa at z* = 81.396/4.663077 = 17.45543 m "
                  "and holds it below; Q_f = π D (f_lim z*/2 + f_lim (25 − z*)), π D = 1.570796 m",
   HAND(1.570796 * (81.396 * 17.45543 / 2 + 81.396 * (25 - 17.45543))), .tolerance = 0.01,
   .why = "the limit is reached inside one 0.1 m segment, where the trapezoid rule is off by under 0.001 %"},
  {.name = "ApiSandTipAtApiLimit", .method = "API RP 2A", .number = 4, .pile = &kApiLimitPile,
   .quantity = "tip resistance at 25 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.3, Table 6.4.3-1",
   .equations = "q = p'o Nq, at most the limiting q of the table: 100 ksf for medium dense sand (δ = 25°, Nq 20); "
                "Q_p = q A_p",
   .calculation = "p'o Nq = 10 × 25 × 20 = 5000 kPa (4850 kPa at 1.5 D above the tip) exceeds the limit, 100 ksf at "
                  "47.88 kPa per ksf, on A_p = 0.1963495 m²",
   HAND(100 * 47.88 * 0.1963495), .tolerance = 0.01, .why = "the limit holds over the whole end-bearing zone",
   .note = "no maximum given: TORVA limits the end bearing by the API table"},
  {.name = "ApiSandSkinAtUserMaximum", .method = "API RP 2A", .number = 4, .pile = &kUserLimitPile,
   .quantity = "skin friction at 25 m, kN", .read = Read::SkinFriction,
   .document = &kApi, .where = "§6.4.3",
   .equations = "f = K p'o tan δ, at most the engineer's f_max; Q_f = Σ f A_s",
   .calculation = "f = 1 × 10 z × 0.4663077 kPa rises to f_max = 50 kPa at z* = 50/4.663077 = 10.72253 m and holds "
                  "it below; Q_f = π D (f_max z*/2 + f_max (25 − z*)), π D = 1.570796 m",
   HAND(1.570796 * (50 * 10.72253 / 2 + 50 * (25 - 10.72253))), .tolerance = 0.01,
   .why = "the limit is reached inside one 0.1 m segment, where the trapezoid rule is off by under 0.001 %"},
  {.name = "ApiSandTipAtUserMaximum", .method = "API RP 2A", .number = 4, .pile = &kUserLimitPile,
   .quantity = "tip resistance at 25 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.3",
   .equations = "q = p'o Nq, at most the engineer's q_max; Q_p = q A_p",
   .calculation = "p'o Nq = 5000 kPa exceeds q_max = 3000 kPa (below the table's 4788 kPa) on A_p = 0.1963495 m²",
   HAND(3000 * 0.1963495), .tolerance = 0.01, .why = "the limit holds over the whole end-bearing zone"},
  // The same limits in English units: π D = 5.235988 ft, A_p = π/4 × (20/12)² = 2.181662 ft².
  {.name = "ApiSandSkinAtLimitEnglish", .method = "API RP 2A", .number = 4, .pile = &kEnglishLimitPile,
   .quantity = "skin friction at 90 ft, kips", .read = Read::SkinFriction,
   .document = &kApi, .where = "§6.4.3, Table 6.4.3-1",
   .equations = "f = K p'o tan δ, at most f_max = 1.7 ksf; Q_f = Σ f A_s",
   .calculation = "f = 1 × 0.060 z × 0.4663077 ksf rises to 1.7 ksf at z* = 1.7/0.02797846 = 60.76103 ft and holds "
                  "it below; Q_f = π D (f_max z*/2 + f_max (90 − z*))",
   HAND(5.235988 * (1.7 * 60.76103 / 2 + 1.7 * (90 - 60.76103))), .tolerance = 0.01,
   .why = "the limit is reached inside one 0.5 ft segment, where the trapezoid rule is off by under 0.001 %"},
  {.name = "ApiSandTipAtApiLimitEnglish", .method = "API RP 2A", .number = 4, .pile = &kEnglishLimitPile,
   .quantity = "tip resistance at 90 ft, kips", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.3, Table 6.4.3-1",
   .equations = "q = p'o Nq, at most 100 ksf for medium dense sand; Q_p = q A_p",
   .calculation = "p'o Nq = 0.060 × 90 × 20 = 108 ksf (105 ksf at 1.5 D above the tip) exceeds 100 ksf; "
                  "A_p = 2.181662 ft²",
   HAND(100 * 2.181662), .tolerance = 0.01, .why = "the limit holds over the whole end-bearing zone",
   .note = "no maximum given: TORVA limits the end bearing by the API table"},
  // Friction either side of a layer boundary: clay over sand.
  {.name = "ApiFrictionAboveLayerBoundary", .method = "API RP 2A", .number = 4, .pile = &kLayeredPile,
   .quantity = "unit side friction at 8 m, kPa", .read = Read::UnitSideFriction, .at = 8,
   .document = &kApi, .where = "§6.4.2",
   .equations = "clay: f = α c, α = 0.5 ψ^−0.5 for ψ = c/p'o ≤ 1",
   .calculation = "the bottom of the clay: p'o = 8 × 8 = 64 kPa, ψ = 60/64 = 0.9375, 0.9375^−0.5 = 1.032796; "
                  "f = 0.5 × 1.032796 × 60",
   HAND(0.5 * 1.032796 * 60), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)",
   .note = "a depth on a layer boundary takes the friction of the layer above it"},
  {.name = "ApiFrictionBelowLayerBoundary", .method = "API RP 2A", .number = 4, .pile = &kLayeredPile,
   .quantity = "unit side friction at 8.25 m, kPa", .read = Read::UnitSideFriction, .at = 8.25,
   .document = &kApi, .where = "§6.4.3",
   .equations = "sand: f = K p'o tan δ, δ = 25° for medium dense sand (Nq 20)",
   .calculation = "p'o carries the clay above: 8 × 8 + 10 × 0.25 = 66.5 kPa; f = 0.8 × 66.5 × 0.4663077",
   HAND(0.8 * 66.5 * 0.4663077), .tolerance = 0.01, .why = "read from the plot data file (3 decimals)",
   .note = "the first depth of the computation increment below the boundary"},
  {.name = "ApiFrictionBelowLayerBoundaryEnglish", .method = "API RP 2A", .number = 4,
   .pile = &kEnglishLayeredPile, .quantity = "unit side friction at 26.5 ft, ksf", .read = Read::UnitSideFriction,
   .at = 26.5, .document = &kApi, .where = "§6.4.3",
   .equations = "sand: f = K p'o tan δ, δ = 25° for medium dense sand (Nq 20)",
   .calculation = "p'o carries the clay above: 0.050 × 26 + 0.060 × 0.5 = 1.33 ksf; f = 0.8 × 1.33 × 0.4663077",
   HAND(0.8 * 1.33 * 0.4663077), .tolerance = 0.1, .why = "read from the plot data file (3 decimals of ksf)",
   .note = "the first depth of the computation increment below the boundary"},
  // Tension: the self weight of a steel pipe below the water table.
  {.name = "SelfWeightBelowWaterTable", .method = "API RP 2A", .number = 4, .pile = &kTensionPile,
   .quantity = "self weight at 20 m in tension, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.1, piles in tension",
   .equations = "the effective weight of the pile adds to the pull-out capacity; below the water table the steel "
                "is buoyed by the water it displaces: W = A_s γ_s z_w + A_s (γ_s − γ_w)(L − z_w)",
   .calculation = "A_s = π/4 (0.61² − 0.5856²) = 0.02291214 m²; γ_s = 490 lb/ft³ = 76.973 kN/m³, γ_w = 9.8 kN/m³; "
                  "z_w = 4 m, the top of the first layer lighter than 12 kN/m³",
   HAND(0.02291214 * (76.973 * 4 + (76.973 - 9.8) * 16)), .tolerance = 0.01,
   .why = "the section is uniform", .note = "the steel's weight; a soil plug inside the pipe is not counted"},
  {.name = "TensionTotal", .method = "API RP 2A", .number = 4, .pile = &kTensionPile,
   .quantity = "total capacity at 20 m in tension, kN", .read = Read::TotalCapacity,
   .document = &kApi, .where = "§6.4.1 and §6.4.3",
   .equations = "Q = r Σ f A_s + W, f = K p'o tan δ, with the engineer's tension reduction factor r = 0.7",
   .calculation = "∫ p'o dz = 18 × 4²/2 + 72 × 16 + 9 × 16²/2 = 2448 kN/m; π D = π × 0.61 = 1.916372 m; "
                  "W = 31.67970 kN (row above)",
   HAND(0.7 * 0.8 * 0.4663077 * 2448 * 1.916372 + 31.67970), .tolerance = 0.01,
   .why = "p'o is linear in each layer and the water table is a node"},
  {.name = "SelfWeightBelowWaterTableEnglish", .method = "API RP 2A", .number = 4, .pile = &kEnglishTensionPile,
   .quantity = "self weight at 60 ft in tension, kips", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.1, piles in tension",
   .equations = "W = A_s γ_s z_w + A_s (γ_s − γ_w)(L − z_w)",
   .calculation = "A_s = π/4 (24² − 23²)/144 = 0.2563437 ft²; γ_s = 0.490 kips/ft³, γ_w = 0.0624 kips/ft³; z_w = 10 ft, "
                  "the top of the first layer lighter than 75 lb/ft³",
   HAND(0.2563437 * (0.490 * 10 + (0.490 - 0.0624) * 50)), .tolerance = 0.01, .why = "the section is uniform"},
  // FHWA: the taper angle in Nordlund's equation, the toe limit, and a chart read independently.
  {.name = "FhwaTaperedPileFriction", .method = "FHWA", .number = 1, .pile = &kTaperPile,
   .quantity = "unit side friction at 20 ft, ksf", .read = Read::UnitSideFriction, .at = 20,
   .document = &kFhwa, .where = "Nordlund's method for tapered piles",
   .equations = "f = K_δ C_F p'd sin(δ + ω)/cos ω; δ/φ and C_F by the displaced volume V at the depth, K_δ by φ, ω "
                "and V",
   .calculation = "D = 14/12 − 2 tan 0.5° × 20 = 1.166667 − 2 × 0.008726868 × 20 = 0.8175920 ft, V = π/4 × D² = "
                  "0.5250046 ft³/ft; from TORVA's digitised charts: δ/φ = 0.527 + 0.035 × 0.0050046/0.08 = 0.5291895 "
                  "(timber), δ = 15.87569°; C_F = 0.69 + 0.13 × 0.1291895/0.2 = 0.7739732; K_δ at ω = 0.5° = 2.56 + "
                  "0.368 × log10(5.250046) = 2.56 + 0.368 × 0.7201631 = 2.825020, linear in log V; sin 16.37569° = 0.2819343, cos 0.5° = 0.9999619; p'd = 0.060 × "
                  "20 = 1.2 ksf",
   HAND(2.825020 * 0.7739732 * 1.2 * 0.2819343 / 0.9999619), .tolerance = 0.1,
   .why = "read from the plot data file (3 decimals of ksf)",
   .note = "the chart readings are the points TORVA digitises, so the row checks the taper in V, in K_δ and in "
           "Nordlund's equation, not the digitisation"},
  {.name = "FhwaSandTipAtLimit", .method = "FHWA", .number = 1, .pile = &kNordlundPile,
   .quantity = "tip resistance at 40 ft, kips", .read = Read::TipResistance,
   .document = &kFhwa, .where = "Nordlund's toe resistance in cohesionless soil",
   .equations = "q_t = α_t N'q p'd, at most the limiting unit toe resistance q_L; R_t = q_t A_t",
   .calculation = "L/D = 40/1.128333 = 35.45052: α_t = 0.52 − 0.03 × 5.45052/15 = 0.5090990 at φ = 30°, N'q = 30; "
                  "α_t N'q p'd = 0.5090990 × 30 × 2.4 = 36.66 ksf exceeds q_L = 6.66 tsf = 13.32 ksf; A_t = π/4 × "
                  "1.128333² = 0.9999188 ft²",
   HAND(6.66 * 2 * 0.9999188), .tolerance = 0.01, .why = "q_L holds over the whole end-bearing zone",
   .note = "α_t, N'q and q_L are the points TORVA digitises"},
  {.name = "FhwaKdeltaReadIndependently", .method = "FHWA", .number = 1, .pile = &kTenInchPile,
   .quantity = "skin friction at 40 ft, kips", .read = Read::SkinFriction,
   .document = &kFhwa2006, .where = "Nordlund's method, K_δ for ω = 0 between the chart's volumes",
   .equations = "f = K_δ C_F p'd sin δ; K_δ between the curves for V = 0.1, 1 and 10 ft³/ft linear in log V",
   .calculation = "V = π/4 × (10/12)² = 0.5454154 ft³/ft; δ/φ = 0.476 + 0.04 × 0.0254154/0.08 = 0.4887077 (pipe "
                  "piles), δ = 14.66123°, sin δ = 0.2531034, C_F = 0.69 + 0.13 × 0.0887077/0.2 = 0.7476600, both from "
                  "TORVA's digitised charts; K_δ read independently: at φ = 30° the curves give 0.85, 1.15 and 1.45, "
                  "0.30 for each tenfold V, and the design tables for intermediate V follow log V: K_δ = 0.85 + "
                  "0.30 log10(5.454154) = 0.85 + 0.30 × 0.7367274 = 1.071018; f is linear in z, so Q_s = K_δ C_F sin δ "
                  "γ' π D L²/2, π D = 2.617994 ft",
   HAND(1.071018 * 0.7476600 * 0.2531034 * 0.060 * 2.617994 * 40 * 40 / 2),
   .tolerance = 0.01, .why = "f is linear in z",
   .note = "K_δ read independently of TORVA's digitised points; TORVA reads between the volume curves in log V as "
           "the tables do: [FHWA](methods.md#fhwa)"},
  // A cone method over a CPT record whose qc varies with depth: between its points at 5 m (12 MPa) and
  // 8 m (9 MPa), qc = 12000 − 3000 × 1.5/3 = 10500 kPa at 6.5 m; σ'v = 65 kPa there.
  {.name = "UwaFrictionBetweenCptPoints", .method = "UWA", .number = 9, .pile = &kCptPile,
   .quantity = "unit side friction at 6.5 m, kPa", .read = Read::UnitSideFriction, .at = 6.5,
   .document = &kUwa, .where = "shaft friction in compression",
   .equations = "f = (σ'rc + Δσ'rd) tan δf; σ'rc = 0.03 q_c A_r^0.3 max(h/D, 2)^−0.5; Δσ'rd = 4 G Δr/D, "
                "Δr = 0.02 mm, G = 185 q_c q_c1N^−0.75, q_c1N = (q_c/p_a)/(σ'v/p_a)^0.5",
   .calculation = "q_c = 10500 kPa, linear between the record's points at 5 and 8 m; h/D = 3.5/0.5 = 7, "
                  "7^−0.5 = 0.3779645, A_r = 1; q_c1N = 105/0.8062258 = 130.2365, q_c1N^0.75 = 38.55223, "
                  "G = 185 × 10500/38.55223 = 50386.19 kPa; δf = 25°, tan 25° = 0.4663077",
   HAND((0.03 * 10500 * 0.3779645 + 4 * 50386.19 * 0.02 / 500) * 0.4663077), .tolerance = 0.5,
   .why = "TORVA takes q_c and h at the top of the element above the node, 6.475 m: q_c = 10525 kPa (+0.24 %), "
          "h/D = 7.05 for 7 (−0.36 % on σ'rc)",
   .note = "q_c from the CPT record; lower because TORVA takes q_c and h at the top of the element above the depth "
           "(Δz = 0.025 m)"},
  {.name = "FugroFrictionBetweenCptPoints", .method = "Fugro 2004", .number = 8, .pile = &kCptPile,
   .quantity = "unit side friction at 6.5 m, kPa", .read = Read::UnitSideFriction, .at = 6.5,
   .document = &kFugro, .where = "shaft friction in compression",
   .equations = "for h/R* ≥ 4: f = 0.08 q_c (σ'v/p_a)^0.05 (h/R*)^−0.9",
   .calculation = "q_c = 10500 kPa, linear between the record's points at 5 and 8 m; h/R* = 3.5/0.25 = 14, "
                  "14^−0.9 = 0.09300039; 0.65^0.05 = 0.9786912",
   HAND(0.08 * 10500 * 0.9786912 * 0.09300039), .tolerance = 1,
   .why = "TORVA takes q_c and h at the top of the element above the node, 6.475 m: q_c = 10525 kPa (+0.24 %), "
          "h/R* = 14.1 for 14 (−0.64 %)",
   .note = "q_c from the CPT record; lower because TORVA takes q_c and h at the top of the element above the depth "
           "(Δz = 0.025 m)"},
  // Each penetration as the method gives it, the tip by the rule it follows, and uplift.
  {.name = "LambdaSkinBelowTheSwitchOfLines", .method = "Revised Lambda", .number = 3, .pile = &kCrustPile,
   .quantity = "skin friction at 12 m, kN", .read = Read::SkinFriction,
   .document = &kLambda, .where = "λ by the relative pile-soil stiffness π2",
   .equations = "Q_s = λ (σ̄'v + 2 s̄) π D L; π2 = π D L² s̄/(E A_p Δc), Δc = 0.1 in; λ = 0.178 − 0.016 ln π2 for "
                "s̄/σ̄'v < 0.4",
   .calculation = "s̄ = (40 × 2 + 10 × 10)/12 = 15 kPa, σ̄'v = 9 × 12/2 = 54 kPa, s̄/σ̄'v = 0.28; A_p = 22912.14 mm²; "
                  "π2 = π × 610 mm × (12 m)² × 15 kPa/(2.1·10⁸ kPa × 22912.14 mm² × 2.54 mm) = 0.3386997, "
                  "ln π2 = −1.082641; π D L = π × 0.61 × 12",
   HAND((0.178 + 0.016 * 1.082641) * (54 + 2 * 15) * 3.141593 * 0.61 * 12), .tolerance = 0.01,
   .why = "su is uniform in each layer and σ'v linear",
   .note = "the pile driven past the point where λ moves to its lower line: [revised Lambda](methods.md#revised-lambda)"},
  {.name = "FhwaClaySkinAtItsOwnPenetration", .method = "FHWA", .number = 1, .pile = &kStiffClayPile,
   .quantity = "skin friction at 12 ft of the 45 ft pile, kips", .read = Read::SkinFrictionAt, .at = 12,
   .document = &kFhwa, .where = "Tomlinson's adhesion charts",
   .equations = "f = α c_u, α read from the chart by c_u and the penetration ratio D_b/D of the pile",
   .calculation = "driven to 12 ft the pile's penetration ratio is 12 ft/1 ft = 12; the chart of a clay under soft clay "
                  "gives α = 0.298 for a ratio of 10 or less and 0.675 for 20 or more at c_u = 2.0 ksf, so α = 0.298 + "
                  "0.377 × 2/10 = 0.3734; Q_s = α c_u π D z with π D = 3.141593 ft",
   HAND(0.3734 * 2.0 * 3.141593 * 12), .tolerance = 0.2, .why = "read from the plot data file (0.1 kip)",
   .note = "a row above the tip reads the chart at its own penetration: [FHWA](methods.md#fhwa)"},
  {.name = "LambdaSandTip", .method = "Revised Lambda", .number = 3, .pile = &kSandPile,
   .quantity = "tip resistance at 15 m, kN", .read = Read::TipResistance,
   .document = &kApi, .where = "§6.4.3",
   .equations = "q = p'o Nq with the layer's Nq, below the limit of 100 ksf (4788 kPa); Q_p = q A_p",
   .calculation = "p'o = 9 × 15 = 135 kPa; q = 20 × 135 = 2700 kPa on A_p = 0.1963495 m²",
   HAND(20 * 135 * 0.1963495), .tolerance = 0.5,
   .why = "as the API row: q averaged over 1.5 D above and below the tip, Nq γ' Δz/2 = 9 kPa (0.33 %) lower",
   .note = "the λ method's sources give no tip in sand; TORVA takes the API rule with the layer's Nq: "
           "[revised Lambda](methods.md#revised-lambda)"},
  {.name = "ApiUpliftAtTheLimit", .method = "API RP 2A", .number = 4, .pile = &kEnglishLimitPileInTension,
   .quantity = "skin friction at 90 ft in tension, kips", .read = Read::SkinFriction,
   .document = &kApi, .where = "§6.4.1 and §6.4.3",
   .equations = "uplift Q_f = r Σ f A_s with f = K p'o tan δ at most f_max = 1.7 ksf, r = 0.8 the engineer's factor",
   .calculation = "the compression friction of row 30's pile: f rises to 1.7 ksf at z* = 60.76103 ft; uplift is "
                  "0.8 of it",
   HAND(0.8 * 5.235988 * (1.7 * 60.76103 / 2 + 1.7 * (90 - 60.76103))), .tolerance = 0.01,
   .why = "the limit is reached inside one 0.5 ft segment",
   .note = "the factor multiplies the limited friction: [common to all methods](methods.md#common-to-all-methods)"},
  {.name = "LambdaUpliftAtTheLimit", .method = "Revised Lambda", .number = 3, .pile = &kUserLimitPileInTension,
   .quantity = "skin friction at 25 m in tension, kN", .read = Read::SkinFriction,
   .document = &kLambda, .where = "λ by the relative pile-soil stiffness π2",
   .equations = "f = λ (σ'v + 2 s) at most f_max = 50 kPa, s = K σ'v tan φ; λ = 0.232 − 0.032 ln π2 for s̄/σ̄'v ≥ 0.4; "
                "uplift r Q_s with r = 0.8",
   .calculation = "σ̄'v = 125 kPa, s̄ = 125 tan 30° = 72.16878 kPa; A_p = π/4 × 500² = 196349.5 mm²; π2 = π × 500 × "
                  "25² × 72.16878 × 10⁶/(2.1·10⁸ × 196349.5 × 2.54) = 0.6764978, ln π2 = −0.3908261, λ = 0.2445064; "
                  "f = λ (1 + 2 tan 30°) 10 z = 0.2445064 × 21.54701 z reaches 50 kPa at z* = 9.490581 m; "
                  "Q_s = π D (50 z*/2 + 50 (25 − z*)) with π D = 1.570796 m",
   HAND(0.8 * 1.570796 * 50 * (25 - 9.490581 / 2)), .tolerance = 0.05,
   .why = "the limit is reached inside one 0.1 m segment",
   .note = "uplift never falls with depth: [revised Lambda](methods.md#revised-lambda)"},

  // LRFD factors: every method, cone methods included, factors its capacity by the layers' factors.
  {.name = "NgiClayShaftFactored", .method = "NGI", .number = 6, .pile = &kFactoredClayPile,
   .quantity = "skin friction at 20 m, kN", .read = Read::SkinFriction,
   .document = &kNgiClay, .where = "shaft friction for su/σ'v above 1",
   .equations = "τ = α su, α = 0.5 ψ^−0.3, ψ = su/σ'v; Q_s = Σ φ_s τ A_s with the layer's LRFD side factor φ_s",
   .calculation = "τ = 0.5 su^0.7 σ'v^0.3 = 0.5 × 200^0.7 × (8 z)^0.3 = 0.5 × 40.80572 × 1.866066 z^0.3 kPa (ψ > 1 "
                  "to 25 m); ∫ z^0.3 dz = z^1.3/1.3: 10^1.3 = 19.95262, 20^1.3 = 49.12912; π D = 1.595929 m; factored "
                  "0.7 to 10 m and 0.5 below",
   HAND(0.5 * 40.80572 * 1.866066 * 1.595929 * (0.7 * 19.95262 + 0.5 * (49.12912 - 19.95262)) / 1.3),
   .tolerance = 0.15,
   .why = "each 0.05 m segment takes the side factor of the element below it, so the one above 10 m carries 0.5 for "
          "0.7 (−0.09 %); the trapezoid rule adds 0.01 %",
   .note = "the side factors reduce the capacity whatever the resistance option, as in the classic methods: "
           "[LRFD factors](methods.md#lrfd-factors)"},
  // The user-specified method within the layer's maxima, with its LRFD factors.
  {.name = "UserSkinWithinMaximumFactored", .method = "User-specified", .number = 5, .pile = &kUserFactoredPile,
   .quantity = "skin friction at 20 m, kN", .read = Read::SkinFriction,
   .document = &kAashto, .where = "§10.7.3.8.6",
   .equations = "R_s = Σ f A_s with the engineer's f held to the layer's maximum; factored φ R_s",
   .calculation = "f = min(40, 30) = 30 kPa on π × 0.5 × 20 m², φ = 0.8",
   HAND(0.8 * 30 * 1.570796 * 20), .tolerance = 0.01, .why = "f is uniform",
   .note = "the maximum and the factor apply as in every method: "
           "[user-specified load transfer](methods.md#user-specified-load-transfer-general-method)"},
  {.name = "UserTipWithinMaximumFactored", .method = "User-specified", .number = 5, .pile = &kUserFactoredPile,
   .quantity = "tip resistance at 20 m, kN", .read = Read::TipResistance,
   .document = &kAashto, .where = "§10.7.3.8.6",
   .equations = "R_p = q A_p with the engineer's q held to the layer's maximum; factored φ R_p",
   .calculation = "q = min(2000, 1500) = 1500 kPa on A_p = 0.1963495 m², φ = 0.7",
   HAND(0.7 * 1500 * 0.1963495), .tolerance = 0.01, .why = "q is uniform"},
  // A method's inputs are its own, whichever other methods are selected.
  {.name = "UsaceSandSkinBesideApi", .method = "USACE", .number = 2, .pile = &kSandPileBesideApi,
   .quantity = "skin friction at 15 m, kN", .read = Read::SkinFriction,
   .document = &kUsace, .where = "ch. 4, piles in cohesionless soil",
   .equations = "f = K σ'v tan δ, δ = 0.75 φ for steel, with the engineer's K; σ'v constant below the critical depth "
                "D_c = 10 B in loose sand; Q_s = Σ f A_s",
   .calculation = "K = 0.8 as given; δ = 22.5°, tan 22.5° = 0.4142136; D_c = 5 m: ∫ σ'v dz = 9 × 5²/2 + 45 × 10 = "
                  "562.5 kN/m; π D = 1.570796 m",
   HAND(0.8 * 0.4142136 * 1.570796 * 562.5), .tolerance = 0.01,
   .why = "σ'v is linear to the critical depth, a node, and constant below",
   .note = "the same as with USACE alone: the layer's K is the method's own: [USACE](methods.md#usace)"},
  {.name = "UsaceSandFrictionPastTheStressThreshold", .method = "USACE", .number = 2,
   .pile = &kStressCriticalDepthPile, .quantity = "unit side friction at 19 m, kPa", .read = Read::UnitSideFriction,
   .at = 19, .document = &kUsace, .where = "ch. 4, critical depth in cohesionless soil",
   .equations = "f = K σ'v tan δ, δ = 0.75 φ for steel; σ'v held at its value at the critical depth, here the depth "
                "where σ'v reaches 3,500 lb/ft², as the computation methods window names it: 3.5 × 47.88 = 167.58 kPa",
   .calculation = "σ'v = 167.58 kPa at 16.758 m; δ = 22.5°, tan 22.5° = 0.4142136; K = 0.8 as given",
   HAND(0.8 * 167.58 * 0.4142136), .tolerance = 0.3,
   .why = "the critical depth is the bottom of the first 0.05 m element whose σ'v passes 167.58 kPa: 16.8 m, where "
          "σ'v = 168 kPa (+0.25 %)",
   .note = "the threshold the windows and the report name; 185 kPa would give 10 % more: "
           "[USACE](methods.md#usace)"},
};
// clang-format on

double torvaValue(const Row& row) {
  // Runs the engine afresh on every call. The parameterised test and the page generator each run
  // every row once.
  return reading(runPile(*row.pile, row.number), row.number, row.read, row.at, row.curve, row.point);
}

// A failing row names itself.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// One parameterised test per entry of kRows. It has no fixture state of its own.
class Validation : public ::testing::TestWithParam<Row> {};

// The check is against the value TORVA is meant to give: the source's value scaled by the row's
// departure.
TEST_P(Validation, TorvaStaysWithinTheToleranceOfTheSource) {
  const Row& row = GetParam();
  // With departure at its default of 1, this is the hand calculation itself.
  const double intended = row.expected * row.departure;
  // Each row makes a full engine run in its own directory, so rows do not depend on one another's
  // order.
  const double torva = torvaValue(row);
  // A NaN from reading stops the row and names the quantity, instead of surfacing as an opaque
  // near-comparison failure.
  ASSERT_TRUE(std::isfinite(torva)) << row.quantity;
  // The tolerance field is a percentage, so it is divided by 100 and applied to the magnitude of
  // the intended value. An intended value of 0 would allow no difference at all.
  EXPECT_NEAR(torva, intended, row.tolerance / 100 * std::fabs(intended))
      << row.method << ", " << row.quantity << ": " << row.why;
}

// Each instance takes the row's name, so a failing test reports it as
// Rows/Validation.TorvaStaysWithinTheToleranceOfTheSource/ApiClayTip rather than by index.
INSTANTIATE_TEST_SUITE_P(Rows, Validation, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The page

std::string shown(double value, int digits) {
  // 32 characters hold any double written with the few significant digits asked for here.
  char buffer[32];
  // General format with `digits` significant digits. shown(31.622775, 6) gives "31.6228", and
  // whole values drop their trailing zeros.
  return std::string(buffer,
                     std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr);
}

// Fixed to two decimals, as the Difference column shows them.
std::string percent(double value) {
  char buffer[32];
  // Values such as −0.003 would print as "-0.00", so anything that rounds to zero prints as
  // "0.00". Exactly ±0.005 is kept and prints with its sign.
  if (std::fabs(value) < 0.005) value = 0;  // no "-0.00"
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr);
}

// The opening of the page, written verbatim. Any change here changes the page and so fails the
// page test until it is regenerated.
constexpr const char* kIntroduction =
    "# Validation table\n"
    "\n"
    "Each row below runs one small pile through the engine, as `torva-run` runs it, and sets one quantity of the\n"
    "run beside the value the method's published equations give. The expected values are hand calculations from\n"
    "the source named in the row (its equations, and its chart readings where the method is read from charts),\n"
    "made independently of the engine; the arithmetic of each is listed under the table. Where TORVA departs from\n"
    "its source on purpose, the row says so and links the departure in [the method notes](methods.md).\n"
    "\n"
    "The page is written by the test `engine/validation_test.cpp`, from the same inputs, so it always shows what\n"
    "the code gives: the test fails when a value leaves its tolerance or when this page differs from the run.\n"
    "After a deliberate change, regenerate it with\n"
    "\n"
    "    TORVA_UPDATE_GOLDEN=1 build/engine/engine_tests --gtest_filter='ValidationTable.*'\n"
    "\n"
    "and review the difference. Difference = (TORVA − expected) / expected.\n"
    "\n";

// "Row 17 departs" or "Rows 17 and 39 depart": the subject and its verb for a list of row numbers.
std::string rowsThat(const std::vector<int>& ids, const char* singular, const char* plural) {
  // Joins the numbers as prose: {17} gives "Row 17 departs", {17, 39} gives "Rows 17 and 39
  // depart", and {17, 39, 42} gives "Rows 17, 39 and 42 depart". Callers pass only non-empty
  // lists.
  std::string list;
  for (std::size_t i = 0; i < ids.size(); ++i)
    list += (i == 0 ? "" : i + 1 == ids.size() ? " and " : ", ") + std::to_string(ids[i]);
  // One number takes the singular noun and verb, and more than one takes the plural.
  return (ids.size() == 1 ? "Row " : "Rows ") + list + " " + (ids.size() == 1 ? singular : plural);
}

// How many rows agree with their source, and which depart from it on purpose or disagree with it.
std::string standing(int rows, int agreeing, const std::vector<int>& departing, const std::vector<int>& disagreeing) {
  // Only agreeing rows are counted in the opening sentence. A row that departs or disagrees is
  // listed in its own sentence rather than counted.
  std::string text = "\n" + std::to_string(agreeing) + " of the " + std::to_string(rows) +
                     " rows agree with their source within their tolerance.";
  // Left out entirely when no row departs, and likewise for disagreeing rows below.
  if (!departing.empty())
    text += " " + rowsThat(departing, "departs", "depart") +
            " from it on purpose; the note links the reason, and the tolerance applies to TORVA's own rule.";
  if (!disagreeing.empty())
    text += " " + rowsThat(disagreeing, "disagrees", "disagree") +
            " with it where TORVA does not mean to depart; the note says how, and the tolerance holds TORVA to its "
            "present rule until the engine is mended.";
  // Ends with a newline, so the Sources heading that follows starts on a line of its own.
  return text + "\n";
}

// Builds the whole page from kRows by running each row again. It fills the table, the standing
// paragraph, the sources and the hand calculations in one pass, so the page's numbering follows
// the order of kRows.
std::string validationPage() {
  std::string table =
      "| # | Method | Case | Quantity | Source | Expected | TORVA | Difference (%) | Tolerance (%) | Note |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  // Each calculation gets a level-three heading that is its row number, which the table's
  // calculation link points at.
  std::string calculations = "\n## Hand calculations\n";
  std::vector<const Document*> documents;
  // n is the 1-based row number shown in the table, used in the anchors and in the departing and
  // disagreeing lists.
  int n = 0, agreeing = 0;
  std::vector<int> departing, disagreeing;
  for (const Row& row : kRows) {
    const std::string id = std::to_string(++n);
    // Produced independently of the parameterised test's result, so a row out of tolerance still
    // appears on the page with its TORVA value.
    const double torva = torvaValue(row);
    // Sorted in precedence order: disagrees first, then departure, and only the remaining rows are
    // checked for agreement.
    if (row.disagrees) disagreeing.push_back(n);
    else if (row.departure != 1) departing.push_back(n);
    else if (std::fabs(torva - row.expected) <= row.tolerance / 100 * std::fabs(row.expected)) ++agreeing;
    // Every row links to its calculation, and a non-empty note follows after a semicolon.
    const std::string note = "[calculation](#" + id + ")" + (*row.note ? "; " + std::string(row.note) : "");
    // Expected and TORVA are shown to six significant digits. The difference is a percentage of
    // expected: 31.6223 against 31.622775 shows −0.00, which percent prints as "0.00".
    table += "| " + id + " | " + row.method + " | " + row.pile->description + " | " + row.quantity + " | " +
             row.document->cite + ", " + row.where + " | " + shown(row.expected, 6) + " | " + shown(torva, 6) + " | " +
             percent((torva - row.expected) / row.expected * 100) + " | " + shown(row.tolerance, 3) + " | " + note +
             " |\n";
    // Pointer comparison keeps each document once, in the order of first citation.
    if (std::find(documents.begin(), documents.end(), row.document) == documents.end())
      documents.push_back(row.document);
    // Each calculation states the source's equations, the hand calculation in words, and then the
    // HAND expression with its value to seven significant digits. This is one digit more than the
    // table shows.
    calculations += "\n### " + id + "\n\n" + row.method + ", " + row.quantity + ". " + row.document->cite + ", " +
                    row.where + ": " + row.equations + ".\n\n" + row.calculation + ":\n\n    " + row.arithmetic +
                    " = " + shown(row.expected, 7) + "\n\nTolerance " + shown(row.tolerance, 3) + " %: " + row.why +
                    ".\n";
  }
  // Built after the loop, since the documents are known only once every row has been seen.
  std::string sources = "\n## Sources\n\n";
  for (const Document* d : documents) sources += "- " + std::string(d->cite) + ": " + d->reference + "\n";
  // The page order is introduction, table, standing paragraph, sources, then calculations,
  // although the calculations were assembled first.
  return kIntroduction + table + standing(n, agreeing, departing, disagreeing) + sources + calculations;
}

// Fails whenever the committed page differs from what the engine gives now. This includes a change
// of a single digit, even when every row is still within tolerance.
TEST(ValidationTable, DocsPageShowsWhatTheEngineGives) {
  // The page lives under the docs directory given by TORVA_DOCS, not beside the test.
  const std::filesystem::path page = std::filesystem::path(TORVA_DOCS) / "validation.md";
  // Every row is run once more here, separately from the parameterised test.
  const std::string text = validationPage();
  // Only the variable's presence is checked, so any value, even 0 or empty, rewrites the page.
  if (std::getenv("TORVA_UPDATE_GOLDEN")) writeFile(page, text);
  // After a rewrite the page read back is the text just written, so the comparison passes and the
  // difference is left for review.
  EXPECT_EQ(readFile(page), text) << "docs/validation.md differs from the run; see its introduction";
}

}  // namespace
}  // namespace torva::engine
