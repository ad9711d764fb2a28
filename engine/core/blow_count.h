// Friction angle of sand from the SPT blow count and the effective overburden stress.
#pragma once

namespace torva::engine {

// φ in degrees for the SPT blow count n and the effective vertical stress s in lb/in², read between
// three φ–N curves for s = 0, 20 and 40 lb/in² (an overburden-dependent correlation in the line of
// Gibbs & Holtz, 1957, who charted N against density for overburdens of 0 to 40 lb/in²).
double frictionAngleFromBlowCount(double n, double s);

}  // namespace torva::engine
