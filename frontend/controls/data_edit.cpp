// The numeric entry box: the entry rules as plain functions, then the edit line that applies them when it
// is left, when Enter is pressed in it, and when a dialog asks it to validate before closing.
#include "controls/data_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "controls/qt_text.h"

namespace torva::frontend {

// ---------------------------------------------------------------------------------------------------
// Message boxes

namespace {

void ShowMessageBox(QMessageBox::Icon icon, QWidget* parent, QString title, const std::string& text) {
  // The entry messages break their lines with a lone carriage return; the box wants line feeds.
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (title.isEmpty()) title = QGuiApplication::applicationDisplayName();
  if (title.isEmpty()) title = QStringLiteral("TORVA");
  QMessageBox box(icon, title, shown, QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
  box.exec();
}

}  // namespace

void TMessageBoxMessages::Information(const std::string& text) {
  ShowMessageBox(QMessageBox::Information, parent_, title_, text);
}

void TMessageBoxMessages::Warning(const std::string& text) {
  ShowMessageBox(QMessageBox::Warning, parent_, title_, text);
}

// ---------------------------------------------------------------------------------------------------
// Entry rules

namespace {

constexpr std::string_view kNotValidInteger = "Entry must be a valid integer.";
constexpr std::string_view kNotInteger = "Entry must be an integer.";
constexpr std::string_view kBelowMin = "Entry must be greater than or equal to ";
constexpr std::string_view kAboveMax = "Entry must be less than or equal to ";

std::string HexText(long double x) {
  std::int64_t n = 0;
  if (!std::isnan(x)) {
    const long double r = RoundHalfEven(x);
    if (r >= 0x1p63L) {
      n = std::numeric_limits<std::int64_t>::max();
    } else if (r < -0x1p63L) {
      n = std::numeric_limits<std::int64_t>::min();
    } else {
      n = static_cast<std::int64_t>(r);
    }
  }
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                 static_cast<std::uint64_t>(n), 16).ptr;
  std::string text(digits.data(), end);
  for (char& c : text) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return "$" + text;
}

// One unit token and its unit in the English and S.I. systems.
struct TTokenUnit {
  std::string_view Token;
  std::string_view English;
  std::string_view SI;
};

// Force tokens in the order they are looked for, then the bare letter.
constexpr std::array<TTokenUnit, 5> kForceTokens{{
    {"F6", "slug", "Mg"},
    {"F5", "sec", "sec"},
    {"F4", "lb-sec2/in", "Mg"},
    {"F2", "tons", "kN"},
    {"F1", "kips", "kN"},
}};
constexpr TTokenUnit kForceLetter{"F", "lbs", "kN"};

// Length tokens in the order they are looked for (L3 is an angle), then the bare letter.
constexpr std::array<TTokenUnit, 3> kLengthTokens{{
    {"L2", "ft", "m"},
    {"L1", "in", "mm"},
    {"L3", "rad", "rad"},
}};
constexpr TTokenUnit kLengthLetter{"L", "in", "m"};

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Only the first token of the list that occurs is expanded; without any, every bare letter is.
template <std::size_t N>
void ExpandTokens(std::string& text, const std::array<TTokenUnit, N>& tokens, const TTokenUnit& letter,
                  bool si) {
  for (const TTokenUnit& token : tokens) {
    if (text.find(token.Token) != std::string::npos) {
      ReplaceAll(text, token.Token, si ? token.SI : token.English);
      return;
    }
  }
  ReplaceAll(text, letter.Token, si ? letter.SI : letter.English);
}

}  // namespace

std::string EntryDisplayText(long double x, bool hex) {
  return hex ? HexText(x) : FormatValue(x);
}

TEntryCheck CheckEntry(std::string_view text, const TEntryRules& rules) {
  TEntryCheck check;
  long double x = 0;
  try {
    x = EvaluateExpression(text);
  } catch (const EAssignError& e) {
    check.Fault = TEntryFault::AssignError;
    check.Message = rules.IntegerOnly ? std::string(kNotValidInteger) : std::string(e.what());
    return check;
  }
  if (rules.IntegerOnly && x != std::trunc(x)) {
    check.Fault = TEntryFault::IntError;
    check.Message = kNotInteger;
    return check;
  }
  if (x < rules.MinVal) {
    check.Fault = TEntryFault::MinError;
    check.Value = rules.MinVal;
    check.Text = EntryDisplayText(rules.MinVal, rules.Hex);
    check.Message = std::string(kBelowMin) + check.Text;
    return check;
  }
  if (!(x <= rules.MaxVal)) {
    check.Fault = TEntryFault::MaxError;
    check.Value = rules.MaxVal;
    check.Text = EntryDisplayText(rules.MaxVal, rules.Hex);
    check.Message = std::string(kAboveMax) + check.Text;
    return check;
  }
  check.Value = x;
  check.Text = EntryDisplayText(x, rules.Hex);
  return check;
}

long double ClampEntryNumber(long double x, long double minVal, long double maxVal) {
  if (x < minVal) x = minVal;
  if (x > maxVal) x = maxVal;
  return x;
}

namespace {

long double ClampToInteger32(long double x) {
  if (x < kIntegerEntryMin) return kIntegerEntryMin;
  if (x > kIntegerEntryMax) return kIntegerEntryMax;
  return x;
}

}  // namespace

long double LimitMinVal(long double x, long double maxVal, bool integerOnly) {
  if (x > maxVal) x = maxVal;
  if (integerOnly) x = ClampToInteger32(x);
  return x;
}

long double LimitMaxVal(long double x, long double minVal, bool integerOnly) {
  if (!(x >= minVal)) x = minVal;
  if (integerOnly) x = ClampToInteger32(x);
  return x;
}

int ClampEntryUnits(int units) {
  if (units <= 0) return kEnglishUnits;
  if (units > kEntryUnitsAsWritten) return kEntryUnitsAsWritten;
  return units;
}

std::string ExpandUnitsPattern(std::string_view pattern, int units) {
  units = ClampEntryUnits(units);
  std::string text(pattern);
  if (units == kEntryUnitsAsWritten) return text;
  const bool si = units == kSIUnits;
  ExpandTokens(text, kForceTokens, kForceLetter, si);
  ExpandTokens(text, kLengthTokens, kLengthLetter, si);
  return text;
}

std::string EntryLabelText(std::string_view caption, std::string_view unitsPattern, int units) {
  std::string text(caption);
  if (!unitsPattern.empty()) {
    text += " (";
    text += ExpandUnitsPattern(unitsPattern, units);
    text += ")";
  }
  return text;
}

// ---------------------------------------------------------------------------------------------------
// The entry box

TDataEdit::TDataEdit(QWidget* parent) : QLineEdit(parent) { setText(QStringLiteral("0")); }

long double TDataEdit::Number() const { return EvaluateExpression(text().toStdString()); }

void TDataEdit::SetNumber(long double x) {
  if (!loading_) x = ClampEntryNumber(x, rules_.MinVal, rules_.MaxVal);
  setText(ToQString(EntryDisplayText(x, rules_.Hex)));
}

void TDataEdit::SetStoredNumber(double x) {
  const long double shown = loading_ ? x : ClampEntryNumber(x, rules_.MinVal, rules_.MaxVal);
  if (rules_.Hex || shown != x) {
    SetNumber(shown);
    return;
  }
  setText(ToQString(FormatStoredValue(x)));
}

void TDataEdit::SetIntegerOnly(bool on) {
  rules_.IntegerOnly = on;
  if (loading_ || !on) return;
  // The bound setters narrow each bound into the 32-bit range; the upper one first, so that the lower
  // one is then checked against an upper bound already in range.
  SetMaxVal(rules_.MaxVal);
  SetMinVal(rules_.MinVal);
}

void TDataEdit::SetMinVal(long double x) {
  if (loading_) {
    rules_.MinVal = x;
    return;
  }
  x = LimitMinVal(x, rules_.MaxVal, rules_.IntegerOnly);
  rules_.MinVal = x;
  if (x > Number()) SetNumber(x);
}

void TDataEdit::SetMaxVal(long double x) {
  if (loading_) {
    rules_.MaxVal = x;
    return;
  }
  x = LimitMaxVal(x, rules_.MinVal, rules_.IntegerOnly);
  // The value moves onto the new bound before the bound is stored, so it is clamped by the old one.
  if (x < Number()) SetNumber(x);
  rules_.MaxVal = x;
}

void TDataEdit::SetCaption(const QString& caption) {
  caption_ = caption;
  RefreshLabel();
}

void TDataEdit::SetEditLabel(QLabel* label) {
  label_ = label;
  if (label) label->setBuddy(this);
  RefreshLabel();
}

void TDataEdit::SetUnitsString(const QString& pattern) {
  unitsString_ = pattern;
  RefreshLabel();
}

void TDataEdit::SetUnits(int units) {
  units_ = loading_ ? units : ClampEntryUnits(units);
  RefreshLabel();
}

void TDataEdit::EndLoad() {
  loading_ = false;
  RefreshLabel();
}

bool TDataEdit::ValidateEntry() {
  if (checking_) return valid_;
  RunExitCheck();
  return valid_;
}

bool TDataEdit::RunExitCheck() {
  checking_ = true;
  struct TCheckingReset {
    bool& flag;
    ~TCheckingReset() { flag = false; }
  } reset{checking_};

  valid_ = false;
  emit entryExit();

  TEntryCheck check;
  try {
    check = CheckEntry(text().toStdString(), rules_);
  } catch (const std::exception& e) {
    // An arithmetic fault of the expression: the general error report; the text stays as typed.
    ShowError(e.what());
    return false;
  }

  switch (check.Fault) {
    case TEntryFault::None:
      setText(ToQString(check.Text));
      valid_ = true;
      return true;
    case TEntryFault::MinError:
    case TEntryFault::MaxError:
      SetNumber(check.Value);
      break;
    case TEntryFault::AssignError:
    case TEntryFault::IntError:
      break;
  }
  ShowInformation(check.Message);
  if (isVisible()) {
    setFocus(Qt::OtherFocusReason);
    selectAll();
  }
  return true;
}

void TDataEdit::ShowInformation(const std::string& text) {
  if (messages_) {
    messages_->Information(text);
  } else {
    TMessageBoxMessages(window()).Information(text);
  }
}

void TDataEdit::ShowError(const char* text) {
  if (messages_) {
    messages_->Warning(text);
  } else {
    TMessageBoxMessages(window()).Warning(text);
  }
}

void TDataEdit::RefreshLabel() {
  if (loading_ || !label_) return;
  label_->setEnabled(isEnabled());
  label_->setText(ToQString(
      EntryLabelText(caption_.toStdString(), unitsString_.toStdString(), units_)));
}

void TDataEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The check runs when the focus moves to another control. It does not run when the whole window loses
  // the activation (another window, or the check's own message box, comes to the front) or a popup opens,
  // nor again while a check is showing its message.
  const Qt::FocusReason reason = event->reason();
  if (checking_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  RunExitCheck();
}

void TDataEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter checks the entry and selects the result; nobody else sees the key (no default button fires).
    if (!checking_ && RunExitCheck()) selectAll();
    event->accept();
    return;
  }
  // An operator typed over the whole selected value extends the value instead of replacing it: after
  // Enter on "12", typing "*2" gives "12*2".
  const QString typed = event->text();
  if (typed.size() == 1 && QStringLiteral("+-/*^=%!").contains(typed.front()) &&
      selectedText().size() == text().size()) {
    deselect();
    end(false);
  }
  QLineEdit::keyPressEvent(event);
}

void TDataEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) RefreshLabel();
}

bool ValidateEntry(QWidget* control) {
  auto* edit = qobject_cast<TDataEdit*>(control);
  return edit == nullptr || edit->ValidateEntry();
}

}  // namespace torva::frontend
