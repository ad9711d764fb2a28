#include "dialogs/record_boxes.h"

#include "controls/data_edit.h"

namespace torva::frontend {

void WidenForValues(TDataEdit* box) {
  // 18 digits, sign and point, and room for the frame.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('0'))));
}

void TRecordBoxes::Bind(TDataEdit* box, TField field) { bindings_.push_back({box, field, {}}); }

void TRecordBoxes::Fill(const TProgramData& data) {
  for (TBinding& binding : bindings_) {
    binding.Box->SetStoredNumber(data.*binding.Field);
    binding.Shown = binding.Box->text();
  }
}

bool TRecordBoxes::Accepted() const {
  for (const TBinding& binding : bindings_) {
    if (!binding.Box->ValidateEntry()) {
      binding.Box->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  return true;
}

bool TRecordBoxes::Write(TProgramData& data) const {
  bool changed = false;
  for (const TBinding& binding : bindings_) {
    if (binding.Box->text() == binding.Shown) continue;
    const auto value = static_cast<double>(binding.Box->Number());
    if (value != data.*binding.Field) {
      data.*binding.Field = value;
      changed = true;
    }
  }
  return changed;
}

}  // namespace torva::frontend
