// The two unit systems of a project and of the analysis, by their codes in the project data file.
#pragma once

namespace torva {

enum class UnitSystem {
  English = 1,  // lbs, kips, ft, in
  SI = 2,       // kN, m, mm
};

}  // namespace torva
