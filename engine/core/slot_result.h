// What the capacity integration keeps for one method slot: per pile node the cumulative skin friction,
// the tip resistance (or self weight in tension) and the total, and per soil element the unit end
// bearing and the unit friction inside a soil plug.
#pragma once

#include <array>
#include <vector>

#include "vocabulary/methods.h"

namespace torva::engine {

// Tip resistance from the full (plugged) section, or from the annulus plus the plug friction (coring).
enum class TipMechanism { FullSection = 1, Coring = 2 };

struct SlotResult {
  bool computed = false;

  // Per pile node j = 1..P (index j - 1).
  std::vector<double> unitSide;          // unit side friction at the node, as the plot file shows it
  std::vector<double> skin;              // Qs, LRFD-factored
  std::vector<double> skinUnfactored;    // Qs without the LRFD side factors
  std::vector<double> loadTransferSkin;  // the one of the two the resistance option selects
  std::vector<double> tip;               // Qp, or the self weight in tension (factored once totals are formed)
  std::vector<TipMechanism> mechanism;
  std::vector<double> total;

  // Per soil element k (index k - 1).
  std::vector<double> endBearingTop, endBearingBottom;  // unit end bearing
  // Unit end bearing of the pile toe's annulus, where it differs from the above (the cone methods take
  // it from the cone resistance); empty otherwise.
  std::vector<double> annulusTop, annulusBottom;
  std::vector<double> plugTop, plugBottom;              // unit friction inside the plug
};

class SlotResults {
 public:
  SlotResult& operator[](Slot s) { return slots_[static_cast<int>(s) - 1]; }
  const SlotResult& operator[](Slot s) const { return slots_[static_cast<int>(s) - 1]; }

 private:
  std::array<SlotResult, kSlotCount> slots_{};
};

}  // namespace torva::engine
