// Entry boxes of an input dialog bound to values of the project record (a diameter, a length, the
// modulus). A box shows its field when the dialog fills and gives it back on write-back only when its
// text was changed since: a value the user left alone keeps every digit it has, including those of a
// value converted between unit systems that the box's 18 digits do not show, and is never taken for a
// change of the project.
#pragma once

#include <QString>

#include <vector>

#include "model/program_data.h"

namespace torva::frontend {

class TDataEdit;

// Makes `box` wide enough for a value of 18 significant digits with its sign and point.
void WidenForValues(TDataEdit* box);

class TRecordBoxes {
 public:
  using TField = double TProgramData::*;

  // `box` shows and writes `field`; the box must outlive this object's use.
  void Bind(TDataEdit* box, TField field);

  // Shows each field in its box.
  void Fill(const TProgramData& data);

  // True when every box accepts its text as when it is left (the message explained a refusal); the
  // focus goes into the first box that refuses. A text that gave an arithmetic fault when its box was
  // left stays as typed while the focus moves on, and must not reach the record either.
  bool Accepted() const;

  // Writes the value of every box whose text differs from what Fill showed; true when a stored value
  // changed. Call after Accepted.
  bool Write(TProgramData& data) const;

 private:
  struct TBinding {
    TDataEdit* Box;
    TField Field;
    QString Shown;
  };
  std::vector<TBinding> bindings_;
};

}  // namespace torva::frontend
