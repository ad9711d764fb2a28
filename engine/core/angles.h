// π and the conversion of angles, as the methods compute with them. The engine keeps the rounded
// figures its methods were calibrated and checked with: every report digit depends on them, so they
// are named here rather than replaced by the exact values.
#pragma once

#include <cmath>

namespace torva::engine {

// π to six figures: perimeters, pile sections and the revised Lambda stiffness.
inline constexpr double kPi = 3.14159;
// π to five figures, where the methods have always written it so: the FHWA full section, the circle of
// equal perimeter of a non-circular section, the echoed pile area, the load-transfer peak and the
// load-settlement section.
inline constexpr double kPiFiveFigures = 3.1416;
// A quarter of π, for circular areas from diameters.
inline constexpr double kQuarterPi = 0.78539753;

// Degrees in a radian, to six figures, for the friction and interface angles.
inline constexpr double kDegreesPerRadian = 57.2958;
// Radians in a degree, to four figures, for the taper of the FHWA method's diameters.
inline constexpr double kRadiansPerDegree = 0.01745;

// tan of an angle given in degrees.
inline double tanDegrees(double degrees) { return std::tan(degrees / kDegreesPerRadian); }

}  // namespace torva::engine
