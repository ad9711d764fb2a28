// The numeric entry box of the input dialogs: one number (a pile length, a unit weight, a friction angle,
// a number of increments) typed as a plain number or an expression ("2*pi*0.75", "sqrt(144)/12", "$1F").
//
// When the box is left, or Enter is pressed in it, the text is evaluated, checked against the whole-number
// flag and the two inclusive bounds, and replaced by the value it stands for ("2*3" becomes "6"). A failed
// check is explained in a message box and the focus goes back into the box. The box can drive a caption
// label that shows the quantity's name and its unit in the project's unit system ("Unit Weight (kN/m^3)").
//
// The rules themselves (text to value or message, bounds, display text, unit labels) are plain functions
// below that need no display; TDataEdit only stores its settings and applies them to the edit line.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <cfloat>
#include <string>
#include <string_view>
#include <utility>

#include "controls/evaluator.h"
#include "controls/messages.h"
#include "controls/unit_patterns.h"

namespace torva::frontend {

// ---------------------------------------------------------------------------------------------------
// Messages to the user

// Modal message boxes over `parent` (the active window when null), titled `title` (the application's
// display name when empty).
class TMessageBoxMessages : public IMessages {
 public:
  explicit TMessageBoxMessages(QWidget* parent = nullptr, QString title = {})
      : parent_(parent), title_(std::move(title)) {}
  void Information(const std::string& text) override;
  void Warning(const std::string& text) override;

 private:
  QWidget* parent_;
  QString title_;
};

// ---------------------------------------------------------------------------------------------------
// Entry rules, without widgets

static_assert(LDBL_MANT_DIG == 64, "entry values are 80-bit extended numbers");

// The default bounds of an entry, +-kEntryBound: the largest finite extended magnitude less a few units in
// the last place (significand FFFFFFFFFFFFFFB0 hexadecimal, biased exponent 7FFE hexadecimal), about
// 1.18973149535723176E4932. A box with these bounds accepts every value the evaluator gives.
inline constexpr long double kEntryBound = 0xF.FFFFFFFFFFFFFBp+16380L;

// The bounds of a whole-number entry: the 32-bit signed range.
inline constexpr long double kIntegerEntryMin = -2147483648.0L;
inline constexpr long double kIntegerEntryMax = 2147483647.0L;

// Unit codes of the caption label: kEnglishUnits and kSIUnits expand the unit tokens, As written shows
// the pattern unchanged.
inline constexpr int kEntryUnitsAsWritten = 3;

// What an entry accepts.
struct TEntryRules {
  bool IntegerOnly = false;
  bool Hex = false;
  long double MinVal = -kEntryBound;  // inclusive
  long double MaxVal = kEntryBound;   // inclusive
};

// Why an entry was refused. AssignError: the text is not a well-formed expression; IntError: not a whole
// number where one is needed; MinError / MaxError: below MinVal / above MaxVal.
enum class TEntryFault { None, AssignError, IntError, MinError, MaxError };

// The outcome of checking one entry text.
struct TEntryCheck {
  TEntryFault Fault = TEntryFault::None;
  // Accepted: the value and its display text, which replaces the typed text. MinError / MaxError: the
  // bound that replaces the value, and its display text. AssignError / IntError: the text stays as typed;
  // Value and Text are left empty.
  long double Value = 0;
  std::string Text;
  // The message to show for a refused entry (information icon); empty when accepted.
  std::string Message;
};

// The text a box shows for the value x: FormatValue (18 significant digits) or, with `hex`, "$" and x
// rounded to the nearest integer (a half to the even neighbour) in upper-case hexadecimal with at least
// four digits (255 shows as "$00FF"). A negative value is written as its 64-bit two's complement and a
// value beyond the 64-bit range as the nearest 64-bit integer.
std::string EntryDisplayText(long double x, bool hex);

// Checks an entry text as the box does when it is left: evaluate the expression, refuse a fraction when
// IntegerOnly is set, then a value below MinVal and one not at most MaxVal. Messages:
//   AssignError  "Entry must be a valid integer." with IntegerOnly, else the evaluator's own message
//                ("Entry could not be evaluated:", carriage return, reason);
//   IntError     "Entry must be an integer.";
//   MinError     "Entry must be greater than or equal to " and the display text of MinVal;
//   MaxError     "Entry must be less than or equal to " and the display text of MaxVal.
// An arithmetic fault of the expression ("1/0") is not a refusal of the entry: EArithmeticError passes
// through to the caller's general error report.
TEntryCheck CheckEntry(std::string_view text, const TEntryRules& rules);

// x kept within [minVal, maxVal]: the value a box takes when its number is set.
long double ClampEntryNumber(long double x, long double minVal, long double maxVal);

// The lower bound a box stores when MinVal is set to x: at most maxVal, and within the 32-bit range for
// a whole-number box.
long double LimitMinVal(long double x, long double maxVal, bool integerOnly);

// The upper bound a box stores when MaxVal is set to x: at least minVal (minVal also when x is not a
// number), and within the 32-bit range for a whole-number box.
long double LimitMaxVal(long double x, long double minVal, bool integerOnly);

// Unit systems outside 1..3 brought into range: 0 or less is English, above 3 is As written.
int ClampEntryUnits(int units);

// A unit pattern in the given unit system. Tokens (case-sensitive), English / S.I.:
//   F lbs/kN, F1 kips/kN, F2 tons/kN, F4 lb-sec2/in / Mg, F5 sec/sec, F6 slug/Mg,
//   L in/m, L1 in/mm, L2 ft/m, L3 rad/rad.
// Forces first: the first of F6, F5, F4, F2, F1 that occurs has every occurrence replaced and the other
// force tokens are left as they are; when none occurs every letter F becomes the unit of F. Lengths after
// that the same way with L2, L1, L3, then L. As written (3) returns the pattern unchanged.
//   "F/L2^3" -> "lbs/ft^3" (English), "kN/m^3" (S.I.);  "L²" -> "in²", "m²";  "degrees" stays.
std::string ExpandUnitsPattern(std::string_view pattern, int units);

// The caption label's text: the caption alone without a unit pattern, otherwise the caption, " (", the
// expanded pattern and ")".
std::string EntryLabelText(std::string_view caption, std::string_view unitsPattern, int units);

// ---------------------------------------------------------------------------------------------------
// The entry box

class TDataEdit : public QLineEdit {
  Q_OBJECT

 public:
  // An unbounded box showing "0", English units, no label.
  explicit TDataEdit(QWidget* parent = nullptr);

  // The value: the text evaluated now (so it throws EAssignError or EArithmeticError for a text that is
  // not a valid expression). Setting it keeps the value within the bounds and writes its display text;
  // the whole-number flag is not applied here.
  long double Number() const;
  void SetNumber(long double x);
  // Shows a value the project keeps in double precision, as SetNumber does, with the fewest
  // significant digits that read back as it (FormatStoredValue).
  void SetStoredNumber(double x);

  // The settings as the box holds them.
  TEntryRules Rules() const { return rules_; }

  // Only whole numbers are accepted. Turning it on narrows both bounds into the 32-bit signed range.
  bool IntegerOnly() const { return rules_.IntegerOnly; }
  void SetIntegerOnly(bool on);

  // The value is shown as "$" and hexadecimal digits (from the next rewrite of the text).
  bool Hex() const { return rules_.Hex; }
  void SetHex(bool on) { rules_.Hex = on; }

  // Inclusive bounds. A lower bound above MaxVal becomes MaxVal, an upper bound below MinVal becomes
  // MinVal; a whole-number box keeps both in the 32-bit range. A bound that excludes the present value
  // moves the value onto it. Both read the present value, so they throw the evaluator's error while the
  // text is not a valid expression.
  long double MinVal() const { return rules_.MinVal; }
  void SetMinVal(long double x);
  long double MaxVal() const { return rules_.MaxVal; }
  void SetMaxVal(long double x);

  // The quantity's name shown in the caption label.
  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // The caption label this box drives (not owned). The label's accelerator key moves the focus here.
  QLabel* EditLabel() const { return label_; }
  void SetEditLabel(QLabel* label);

  // Unit pattern of the caption label, e.g. "F/L2^3".
  QString UnitsString() const { return unitsString_; }
  void SetUnitsString(const QString& pattern);

  // Unit code of the caption label: kEnglishUnits, kSIUnits or kEntryUnitsAsWritten.
  int Units() const { return units_; }
  void SetUnits(int units);
  void SetUnits(UnitSystem units) { SetUnits(fileCode(units)); }

  // Whether the last exit check accepted the entry.
  bool Valid() const { return valid_; }

  // Runs the exit check now and returns Valid. Dialogs call it for their active box before they close
  // and stay open while it is false. A fault that the check does not handle (an arithmetic fault) is
  // sent to the general error report and gives false.
  bool ValidateEntry();

  // Where messages go; null (the default) shows message boxes over this box's window. Not owned.
  void SetMessages(IMessages* messages) { messages_ = messages; }

  // While a window is being built from its stored description, every setter only stores its value,
  // without clamping, cross-checks or label refresh. EndLoad refreshes the caption label.
  void BeginLoad() { loading_ = true; }
  void EndLoad();
  bool Loading() const { return loading_; }

 signals:
  // Raised at the start of every exit check, before the text is evaluated (a handler sees the text as
  // typed). Every change of the text, typed or rewritten by the box, raises textChanged.
  void entryExit();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The exit check; sets Valid. False only when a fault went to the general error report (the text stays
  // as typed), true when the entry was accepted or its refusal explained.
  bool RunExitCheck();
  void ShowInformation(const std::string& text);
  void ShowError(const char* text);
  void RefreshLabel();

  TEntryRules rules_;
  QString caption_;
  QString unitsString_;
  int units_ = kEnglishUnits;
  QPointer<QLabel> label_;
  IMessages* messages_ = nullptr;
  bool valid_ = false;
  bool loading_ = false;
  bool checking_ = false;
};

// ValidateEntry of the control when it is an entry box; true for any other control (or none), which has
// nothing to check. Dialogs pass their focused control.
bool ValidateEntry(QWidget* control);

}  // namespace torva::frontend
