// Design charts of the FHWA method, digitised as piecewise-linear tables that clamp at their ends.
// Sources: Nordlund (1963, 1979) as presented in FHWA-HI-97-013, Design and Construction of Driven Pile
// Foundations (Hannigan et al., 1998): δ/φ by displaced volume, correction factor CF, Kδ by taper
// angle, toe coefficient αt, bearing factor N'q and limiting unit toe resistance; adhesion charts after
// Tomlinson (1979) as given there.
#pragma once

namespace torva::engine::fhwa {

// δ/φ for a displaced volume V (ft³/ft) and pile type 1..7.
double deltaRatio(double volume, int pileTypeCode);

// Correction factor CF on Kδ for φ (degrees) and δ/φ.
double correctionFactor(double frictionAngle, double deltaRatio);

// Kδ for φ (degrees), taper angle ω (degrees) and displaced volume V (ft³/ft): the charts for
// φ = 25, 30, 35 and 40, each read at ω and V, linear in φ between them.
double lateralCoefficient(double frictionAngle, double taperAngle, double volume);

// Adhesion factor α for adhesion case 1 (clay under sand), 2 (under soft clay) or 3 (under stiffer
// clay), su in kips/ft² and the penetration ratio r.
double adhesion(int adhesionCase, double su, double penetrationRatio);

// Toe coefficient αt for φ (degrees) and the pile's L/D.
double toeCoefficient(double frictionAngle, double lengthToDiameter);

// Bearing factor N'q for φ (degrees).
double bearingFactor(double frictionAngle);

// Limiting unit toe resistance for φ (degrees), tons/ft².
double limitingEndBearingTsf(double frictionAngle);

}  // namespace torva::engine::fhwa
