// What the fuzz targets of the field readers check of every record a reader gives; a reader may
// refuse any text with FieldCptError, and must do nothing else.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "field_cpt.h"

namespace torva::cpt {

template <class Read>
void fuzzCheck(Read read) {
  FieldCpt record;
  try {
    record = read();
  } catch (const FieldCptError&) {
    return;
  }
  const std::size_t n = record.depth.size();
  if (n == 0 || n > static_cast<std::size_t>(kMaxFieldPoints) || record.qc.size() != n) std::abort();
  for (const std::vector<double>* column : {&record.fs, &record.u2, &record.qt})
    if (!column->empty() && column->size() != n) std::abort();
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(record.depth[i]) || !std::isfinite(record.qc[i])) std::abort();
    if (i > 0 && !(record.depth[i] > record.depth[i - 1])) std::abort();
  }
  if (const std::vector<double> qt = correctedConeResistance(record); !qt.empty() && qt.size() != n) std::abort();
}

}  // namespace torva::cpt
