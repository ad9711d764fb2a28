// Numeric entry box: first the entry rules without a widget (display text, the check of a typed entry with
// its messages, the unit labels), then the box itself driven by keys and focus moves in a shown window,
// with a recorder standing in for the message boxes.
#include "controls/data_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "controls/test_case_name.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

// Readable failure output for the box's texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// Display text

TEST(EntryBound, IsJustBelowTheLargestExtended) {
  // Significand FFFFFFFFFFFFFFB0 with the largest finite biased exponent 7FFE: 2^(7FFE - 3FFF - 63),
  // 4F units in the last place below the largest finite value.
  EXPECT_EQ(kEntryBound, std::ldexp(static_cast<long double>(0xFFFFFFFFFFFFFFB0ULL), 16320));
  long double above = kEntryBound;
  for (int k = 0; k < 0x4F; ++k) {
    EXPECT_LT(above, std::numeric_limits<long double>::max());
    above = std::nextafter(above, std::numeric_limits<long double>::infinity());
  }
  EXPECT_EQ(above, std::numeric_limits<long double>::max());
}

struct DisplayCase {
  long double value;
  bool hex;
  const char* shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.shown; }

class DisplayText : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayText, ShowsTheValue) {
  EXPECT_EQ(EntryDisplayText(GetParam().value, GetParam().hex), GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DisplayText, ::testing::Values(
    DisplayCase{0.1L,          false, "0.1"},                         // 18-digit general format
    DisplayCase{1.0L / 3.0L,   false, "0.333333333333333333"},
    DisplayCase{kEntryBound,   false, "1.18973149535723176E4932"},    // the unbounded box's upper bound
    DisplayCase{-kEntryBound,  false, "-1.18973149535723176E4932"},
    DisplayCase{255,           true,  "$00FF"},                       // at least four upper-case digits
    DisplayCase{0,             true,  "$0000"},
    DisplayCase{65535,         true,  "$FFFF"},
    DisplayCase{65536,         true,  "$10000"},                      // five digits when needed
    DisplayCase{30.6L,         true,  "$001F"},                       // rounded to the nearest integer
    DisplayCase{2.5L,          true,  "$0002"},                       // halves go to the even neighbour
    DisplayCase{3.5L,          true,  "$0004"},
    DisplayCase{-0.5L,         true,  "$0000"},
    DisplayCase{-1,            true,  "$FFFFFFFFFFFFFFFF"},           // 64-bit two's complement
    DisplayCase{1e30L,         true,  "$7FFFFFFFFFFFFFFF"}),  // nearest 64-bit integer
    TCaseName());
// clang-format on

// ---------------------------------------------------------------------------------------------------
// Checking a typed entry

constexpr TEntryRules kFree{};
constexpr TEntryRules kWhole{true, false, kIntegerEntryMin, kIntegerEntryMax};
constexpr TEntryRules kAtLeastZero{false, false, 0, kEntryBound};
constexpr TEntryRules kAtLeastHalf{false, false, 0.5L, kEntryBound};
constexpr TEntryRules kAtMost100{false, false, -kEntryBound, 100};
constexpr TEntryRules kWholeFrom3{true, false, 3, kIntegerEntryMax};
constexpr TEntryRules kHex{false, true, -kEntryBound, kEntryBound};
constexpr TEntryRules kHexFrom16{false, true, 16, kEntryBound};

struct EntryCase {
  const char* typed;
  TEntryRules rules;
  TEntryFault fault;
  const char* shown;    // the text after the check; for AssignError and IntError the text stays as typed
  const char* message;  // empty when accepted
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << '"' << c.typed << "\" -> " << c.message; }

class EntryCheck : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryCheck, GivesValueOrMessage) {
  const EntryCase& c = GetParam();
  const TEntryCheck check = CheckEntry(c.typed, c.rules);
  EXPECT_EQ(check.Fault, c.fault);
  EXPECT_EQ(check.Message, c.message);
  if (c.fault == TEntryFault::AssignError || c.fault == TEntryFault::IntError) {
    EXPECT_EQ(check.Text, "");
  } else {
    EXPECT_EQ(check.Text, c.shown);
    EXPECT_EQ(EntryDisplayText(check.Value, c.rules.Hex), c.shown);
  }
}

constexpr const char* kAccepted = "";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, EntryCheck, ::testing::Values(
    // Expressions are replaced by their value.
    EntryCase{"2*pi",       kFree,        TEntryFault::None,        "6.28318530717958648", kAccepted},
    EntryCase{"1e3",        kFree,        TEntryFault::None,        "1000",                kAccepted},
    EntryCase{"1/3*3",      kFree,        TEntryFault::None,        "0.999999999999999999", kAccepted},
    // Faults of form: the evaluator's own message, or one message for every fault of a whole-number box.
    EntryCase{"abc",        kFree,        TEntryFault::AssignError, "", "Entry could not be evaluated:\rinvalid character(s) in expression"},
    EntryCase{"",           kFree,        TEntryFault::AssignError, "", "Entry could not be evaluated:\rentry cannot be blank"},
    EntryCase{"abc",        kWhole,       TEntryFault::AssignError, "", "Entry must be a valid integer."},
    EntryCase{"",           kWhole,       TEntryFault::AssignError, "", "Entry must be a valid integer."},
    // Whole numbers: the value counts, not the way it was typed.
    EntryCase{"2.5",        kWhole,       TEntryFault::IntError,    "", "Entry must be an integer."},
    EntryCase{"7/2*2",      kWhole,       TEntryFault::None,        "7",                   kAccepted},
    EntryCase{"1e3",        kWhole,       TEntryFault::None,        "1000",                kAccepted},
    EntryCase{"2.5",        kWholeFrom3,  TEntryFault::IntError,    "", "Entry must be an integer."},  // before the bounds
    EntryCase{"1e10",       kWhole,       TEntryFault::MaxError,    "2147483647", "Entry must be less than or equal to 2147483647"},
    // Bounds are inclusive; a refused value is replaced by the bound it broke.
    EntryCase{"-1",         kAtLeastZero, TEntryFault::MinError,    "0",   "Entry must be greater than or equal to 0"},
    EntryCase{"-1e-300",    kAtLeastZero, TEntryFault::MinError,    "0",   "Entry must be greater than or equal to 0"},
    EntryCase{"0",          kAtLeastZero, TEntryFault::None,        "0",   kAccepted},
    EntryCase{"1/4",        kAtLeastHalf, TEntryFault::MinError,    "0.5", "Entry must be greater than or equal to 0.5"},
    EntryCase{"150",        kAtMost100,   TEntryFault::MaxError,    "100", "Entry must be less than or equal to 100"},
    EntryCase{"100",        kAtMost100,   TEntryFault::None,        "100", kAccepted},
    EntryCase{"1e4000",     kFree,        TEntryFault::None,        "1E4000",              kAccepted},
    // Hexadecimal boxes read and show "$" numbers; their bound messages use the same form.
    EntryCase{"$1f",        kHex,         TEntryFault::None,        "$001F", kAccepted},
    EntryCase{"255",        kHex,         TEntryFault::None,        "$00FF", kAccepted},
    EntryCase{"$a",         kHexFrom16,   TEntryFault::MinError,    "$0010", "Entry must be greater than or equal to $0010"}),
    TCaseName());
// clang-format on

TEST(EntryCheckFaults, ArithmeticFaultIsNotARefusal) {
  // A division by zero is not a fault of the entry's form; it goes to the general error report.
  try {
    CheckEntry("1/0", kFree);
    FAIL() << "no error";
  } catch (const EAssignError&) {
    FAIL() << "reported as a fault of form";
  } catch (const EArithmeticError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  EXPECT_THROW(CheckEntry("1/0", kWhole), EArithmeticError);
}

TEST(EntryLimits, BoundsStayOrderedAndWholeBoxesStayIn32Bits) {
  EXPECT_EQ(LimitMinVal(10, 5, false), 5);  // above the upper bound
  EXPECT_EQ(LimitMinVal(-3, 5, false), -3);
  EXPECT_EQ(LimitMinVal(-kEntryBound, kEntryBound, true), kIntegerEntryMin);
  EXPECT_EQ(LimitMaxVal(1, 5, false), 5);  // below the lower bound
  EXPECT_EQ(LimitMaxVal(std::numeric_limits<long double>::quiet_NaN(), 5, false), 5);
  EXPECT_EQ(LimitMaxVal(kEntryBound, -kEntryBound, true), kIntegerEntryMax);
  EXPECT_EQ(ClampEntryNumber(150, 0, 100), 100);
  EXPECT_EQ(ClampEntryNumber(-1, 0, 100), 0);
  EXPECT_EQ(ClampEntryNumber(2.5L, 0, 100), 2.5L);
}

// ---------------------------------------------------------------------------------------------------
// Unit labels

struct UnitsCase {
  const char* pattern;
  int units;
  const char* expanded;
};

void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.pattern << " in " << c.units; }

class UnitsPattern : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(UnitsPattern, Expands) {
  EXPECT_EQ(ExpandUnitsPattern(GetParam().pattern, GetParam().units), GetParam().expanded);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UnitsPattern, ::testing::Values(
    // The patterns of the input dialogs.
    UnitsCase{"F/L2^2",     1, "lbs/ft^2"},
    UnitsCase{"F/L2^2",     2, "kN/m^2"},
    UnitsCase{"F/L2^3",     1, "lbs/ft^3"},
    UnitsCase{"F/L2^3",     2, "kN/m^3"},
    UnitsCase{"L2",         1, "ft"},
    UnitsCase{"L2",         2, "m"},
    UnitsCase{"L1",         1, "in"},
    UnitsCase{"L1",         2, "mm"},
    UnitsCase{"L\u00B2",    1, "in\u00B2"},
    UnitsCase{"L\u00B2",    2, "m\u00B2"},
    UnitsCase{"F/L\u00B2",  1, "lbs/in\u00B2"},
    UnitsCase{"F/L\u00B2",  2, "kN/m\u00B2"},
    UnitsCase{"degrees",    2, "degrees"},     // fixed texts hold no token letter
    UnitsCase{"Hz",         1, "Hz"},
    UnitsCase{"in",         2, "in"},
    // The other tokens.
    UnitsCase{"F1",         1, "kips"},
    UnitsCase{"F2",         1, "tons"},
    UnitsCase{"F4",         1, "lb-sec2/in"},
    UnitsCase{"F4",         2, "Mg"},
    UnitsCase{"F5",         2, "sec"},
    UnitsCase{"F6*L3",      1, "slug*rad"},
    UnitsCase{"F1-L",       2, "kN-m"},
    // Only the first force token found in the order F6, F5, F4, F2, F1 is expanded; likewise L2, L1, L3.
    UnitsCase{"F1/F2",      1, "F1/tons"},
    UnitsCase{"F1*F",       1, "kips*F"},
    UnitsCase{"L1/L2",      2, "L1/m"},
    UnitsCase{"F*F/L*L",    1, "lbs*lbs/in*in"},
    // Tokens are case-sensitive; As written leaves the pattern alone.
    UnitsCase{"f/l2",       1, "f/l2"},
    UnitsCase{"F/L2^3",     3, "F/L2^3"},
    // Out-of-range systems are taken as the nearest one.
    UnitsCase{"F/L2^3",     0, "lbs/ft^3"},
    UnitsCase{"F/L2^3",     9, "F/L2^3"}),
    TCaseName());
// clang-format on

TEST(EntryLabel, CaptionAndExpandedUnits) {
  EXPECT_EQ(EntryLabelText("Unit Weight", "F/L2^3", 2), "Unit Weight (kN/m^3)");
  EXPECT_EQ(EntryLabelText("Unit Weight", "F/L2^3", 1), "Unit Weight (lbs/ft^3)");
  EXPECT_EQ(EntryLabelText("Number of Increments", "", 2), "Number of Increments");
  EXPECT_EQ(EntryLabelText("", "L2", 2), " (m)");
}

TEST(EntryUnits, ClampedIntoTheThreeSystems) {
  EXPECT_EQ(ClampEntryUnits(0), 1);
  EXPECT_EQ(ClampEntryUnits(-4), 1);
  EXPECT_EQ(ClampEntryUnits(2), 2);
  EXPECT_EQ(ClampEntryUnits(7), 3);
}

// ---------------------------------------------------------------------------------------------------
// The box in a window

// A shown and active window with a caption label, the box under test and a second box to move to.
class EntryForm : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QGridLayout(&window);
    layout->addWidget(label, 0, 0);
    layout->addWidget(box, 0, 1);
    layout->addWidget(next, 1, 1);
    box->SetMessages(&messages);
    next->SetMessages(&messages);
    ASSERT_NO_FATAL_FAILURE(Activate(window));
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(box->hasFocus());
  }

  // Replaces the text by typing, as the user would after clearing the box.
  void Type(TDataEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  RecordingMessages messages;  // outlives the boxes that report to it
  QWidget window;
  QLabel* label = new QLabel(&window);
  TDataEdit* box = new TDataEdit(&window);
  TDataEdit* next = new TDataEdit(&window);
};

TEST_F(EntryForm, StartsAtZero) {
  EXPECT_EQ(box->text(), "0");
  EXPECT_EQ(box->Number(), 0);
  EXPECT_EQ(box->MinVal(), -kEntryBound);
  EXPECT_EQ(box->MaxVal(), kEntryBound);
  EXPECT_EQ(box->Units(), 1);
}

TEST_F(EntryForm, TabReplacesTheExpressionByItsValue) {
  Type(box, "2*pi");
  EXPECT_EQ(box->text(), "2*pi");
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(box->text(), "6.28318530717958648");
  EXPECT_TRUE(box->Valid());
  EXPECT_TRUE(next->hasFocus());
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_EQ(box->Number(), EvaluateExpression("6.28318530717958648"));
}

struct RefusalCase {
  bool integerOnly;
  long double minVal;
  long double maxVal;
  const char* typed;
  const char* message;
  const char* textAfter;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class EntryRefusal : public EntryForm, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EntryRefusal, LeavingExplainsAndKeepsTheFocus) {
  const RefusalCase& c = GetParam();
  box->SetMinVal(c.minVal);
  box->SetMaxVal(c.maxVal);
  box->SetIntegerOnly(c.integerOnly);
  Type(box, c.typed);
  QTest::keyClick(box, Qt::Key_Tab);
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_EQ(messages.informations[0], c.message);
  EXPECT_EQ(box->text(), c.textAfter);
  EXPECT_FALSE(box->Valid());
  EXPECT_TRUE(box->hasFocus()) << "the focus went to another control";
  EXPECT_TRUE(messages.warnings.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, EntryRefusal, ::testing::Values(
    RefusalCase{false, 0,            kEntryBound, "-1",   "Entry must be greater than or equal to 0", "0"},
    RefusalCase{false, -kEntryBound, 100,         "150",  "Entry must be less than or equal to 100",  "100"},
    RefusalCase{true,  -kEntryBound, kEntryBound, "2.5",  "Entry must be an integer.",                "2.5"},
    RefusalCase{true,  -kEntryBound, kEntryBound, "abc",  "Entry must be a valid integer.",           "abc"},
    RefusalCase{false, -kEntryBound, kEntryBound, "abc",
                "Entry could not be evaluated:\rinvalid character(s) in expression", "abc"},
    RefusalCase{false, -kEntryBound, kEntryBound, "2*(3", "Entry could not be evaluated:\rinvalid character(s) in expression", "2*(3"}),
    TCaseName());
// clang-format on

TEST_F(EntryForm, EnterChecksSelectsAndLetsOperatorsExtendTheValue) {
  Type(box, "2*3");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->text(), "6");
  EXPECT_TRUE(box->Valid());
  EXPECT_EQ(box->selectedText(), "6");
  EXPECT_TRUE(box->hasFocus());
  // An operator typed over the selected value continues it.
  QTest::keyClicks(box, "*2");
  EXPECT_EQ(box->text(), "6*2");
  QTest::keyClick(box, Qt::Key_Enter);  // the keypad's Enter too
  EXPECT_EQ(box->text(), "12");
  EXPECT_EQ(box->selectedText(), "12");
  // A digit typed over the selected value replaces it.
  QTest::keyClicks(box, "5");
  EXPECT_EQ(box->text(), "5");
  // Operators only continue a fully selected value.
  box->setSelection(0, 0);
  box->home(false);
  QTest::keyClicks(box, "-");
  EXPECT_EQ(box->text(), "-5");
  EXPECT_TRUE(messages.informations.empty());
}

TEST_F(EntryForm, EnterOnARefusedEntryExplainsAndSelects) {
  box->SetMaxVal(100);
  Type(box, "150");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(messages.informations, std::vector<std::string>{"Entry must be less than or equal to 100"});
  EXPECT_EQ(box->text(), "100");
  EXPECT_EQ(box->selectedText(), "100");
  EXPECT_FALSE(box->Valid());
}

TEST_F(EntryForm, ArithmeticFaultGoesToTheErrorReport) {
  Type(box, "1/0");
  EXPECT_FALSE(box->ValidateEntry());
  EXPECT_EQ(messages.warnings, std::vector<std::string>{"Floating point division by zero"});
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_EQ(box->text(), "1/0");
  // The same on Enter: the text stays as typed and is not selected.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(messages.warnings.size(), 2u);
  EXPECT_EQ(box->text(), "1/0");
  EXPECT_FALSE(box->hasSelectedText());
  EXPECT_FALSE(ValidateEntry(box));
  EXPECT_EQ(messages.warnings.size(), 3u);
}

TEST_F(EntryForm, ValidateEntryRunsTheCheckNow) {
  Type(box, "sqrt(144)/12");
  EXPECT_TRUE(ValidateEntry(box));
  EXPECT_EQ(box->text(), "1");
  Type(box, "abc");
  EXPECT_FALSE(box->ValidateEntry());
  EXPECT_FALSE(box->Valid());
  EXPECT_EQ(messages.informations.size(), 1u);
  // Controls other than entry boxes have nothing to check.
  EXPECT_TRUE(ValidateEntry(label));
  EXPECT_TRUE(ValidateEntry(nullptr));
}

TEST_F(EntryForm, ExitNotificationSeesTheTypedTextAndRewritesAreChanges) {
  std::vector<QString> seenAtExit;
  QObject::connect(box, &TDataEdit::entryExit, [&] { seenAtExit.push_back(box->text()); });
  Type(box, "2*3");
  QSignalSpy changes(box, &QLineEdit::textChanged);
  EXPECT_TRUE(box->ValidateEntry());
  EXPECT_EQ(seenAtExit, std::vector<QString>{"2*3"});
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes.at(0).at(0).toString(), "6");
  // A bound that moves the value is a change as well.
  box->SetMinVal(10);
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(box->text(), "10");
}

TEST_F(EntryForm, EnterDoesNotReachTheDialog) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new TDataEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  layout->addWidget(edit);
  layout->addWidget(ok);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  edit->SetMessages(&messages);
  ASSERT_NO_FATAL_FAILURE(Activate(dialog));
  edit->setFocus(Qt::OtherFocusReason);
  QSignalSpy clicked(ok, &QPushButton::clicked);
  Type(edit, "4+4");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "8");
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EntryForm, EscapeGoesToTheDialogWithoutACheck) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new TDataEdit(&dialog);
  layout->addWidget(edit);
  layout->addWidget(new QPushButton("Cancel", &dialog));
  edit->SetMessages(&messages);
  ASSERT_NO_FATAL_FAILURE(Activate(dialog));
  edit->setFocus(Qt::OtherFocusReason);
  Type(edit, "abc");
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(edit->text(), "abc");
  EXPECT_TRUE(messages.informations.empty());
}

TEST_F(EntryForm, LosingTheWindowActivationDoesNotCheck) {
  Type(box, "abc");
  QWidget other;
  ASSERT_NO_FATAL_FAILURE(Activate(other));
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_EQ(box->text(), "abc");
  // Coming back and moving on does check.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ASSERT_TRUE(box->hasFocus());
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(messages.informations.size(), 1u);
}

TEST_F(EntryForm, NumberIsClampedButNotRoundedWhenSet) {
  box->SetMinVal(0);
  box->SetMaxVal(100);
  box->SetNumber(150);
  EXPECT_EQ(box->text(), "100");
  box->SetNumber(-3);
  EXPECT_EQ(box->text(), "0");
  box->SetIntegerOnly(true);
  box->SetNumber(2.5L);
  EXPECT_EQ(box->text(), "2.5");
  EXPECT_EQ(box->Number(), 2.5L);
  box->SetMaxVal(1000);
  box->SetHex(true);
  box->SetNumber(255);
  EXPECT_EQ(box->text(), "$00FF");
  EXPECT_EQ(box->Number(), 255);
  Type(box, "$1f");
  EXPECT_TRUE(box->ValidateEntry());
  EXPECT_EQ(box->text(), "$001F");
}

TEST_F(EntryForm, BoundsMoveTheValueAndStayOrdered) {
  box->SetNumber(5);
  box->SetMinVal(10);  // above the present value: the value rises to it
  EXPECT_EQ(box->MinVal(), 10);
  EXPECT_EQ(box->text(), "10");
  box->SetMaxVal(3);  // below the lower bound: becomes the lower bound
  EXPECT_EQ(box->MaxVal(), 10);
  box->SetMaxVal(50);
  box->SetMinVal(80);  // above the upper bound: becomes the upper bound
  EXPECT_EQ(box->MinVal(), 50);
  EXPECT_EQ(box->text(), "50");
  box->SetMinVal(0);
  box->SetMaxVal(20);  // below the present value: the value falls to it
  EXPECT_EQ(box->MaxVal(), 20);
  EXPECT_EQ(box->text(), "20");
  box->SetMaxVal(40);  // a wider bound leaves the value alone
  EXPECT_EQ(box->text(), "20");
}

TEST_F(EntryForm, WholeNumberFlagNarrowsTheBoundsTo32Bits) {
  box->SetIntegerOnly(true);
  EXPECT_EQ(box->MinVal(), kIntegerEntryMin);
  EXPECT_EQ(box->MaxVal(), kIntegerEntryMax);
  EXPECT_EQ(box->text(), "0");
  box->SetMaxVal(1e12L);
  EXPECT_EQ(box->MaxVal(), kIntegerEntryMax);
  // Bounds already in range are kept; turning the flag off keeps the narrowed bounds.
  box->SetIntegerOnly(false);
  box->SetMinVal(-5);
  box->SetMaxVal(7);
  box->SetIntegerOnly(true);
  EXPECT_EQ(box->MinVal(), -5);
  EXPECT_EQ(box->MaxVal(), 7);
}

TEST_F(EntryForm, BoundSetWhileTheTextIsNoExpressionPassesTheError) {
  Type(box, "abc");
  EXPECT_THROW(box->SetMinVal(1), EAssignError);
  EXPECT_THROW(box->SetMaxVal(1), EAssignError);
  EXPECT_THROW(box->Number(), EAssignError);
  EXPECT_EQ(box->text(), "abc");
}

TEST_F(EntryForm, LabelShowsCaptionAndUnitsAndFollowsTheBox) {
  box->SetEditLabel(label);
  EXPECT_EQ(label->buddy(), box);
  box->SetCaption("Unit Weight");
  EXPECT_EQ(label->text(), "Unit Weight");
  box->SetUnitsString("F/L2^3");
  EXPECT_EQ(label->text(), "Unit Weight (lbs/ft^3)");
  box->SetUnits(2);
  EXPECT_EQ(label->text(), "Unit Weight (kN/m^3)");
  box->SetUnits(0);
  EXPECT_EQ(box->Units(), 1);
  EXPECT_EQ(label->text(), "Unit Weight (lbs/ft^3)");
  box->SetUnits(7);
  EXPECT_EQ(box->Units(), 3);
  EXPECT_EQ(label->text(), "Unit Weight (F/L2^3)");
  // The value is not converted by a change of unit system.
  box->SetNumber(120);
  box->SetUnits(2);
  EXPECT_EQ(box->text(), "120");

  box->setEnabled(false);
  EXPECT_FALSE(label->isEnabled());
  box->setEnabled(true);
  EXPECT_TRUE(label->isEnabled());
}

TEST_F(EntryForm, LabelAcceleratorMovesTheFocusIntoTheBox) {
  box->SetEditLabel(label);
  box->SetCaption("&Length");
  box->SetUnitsString("L2");
  next->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(next->hasFocus());
  QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(box->hasFocus());
}

TEST_F(EntryForm, WhileLoadingSettersOnlyStore) {
  box->SetEditLabel(label);
  label->setText("designer text");
  box->BeginLoad();
  box->SetMaxVal(10);
  box->SetMinVal(20);  // not brought down to the upper bound
  box->SetNumber(50);  // not clamped
  box->SetUnits(7);    // not clamped
  box->SetCaption("Pile Length");
  box->SetUnitsString("L2");
  box->SetIntegerOnly(true);
  EXPECT_EQ(box->MinVal(), 20);
  EXPECT_EQ(box->MaxVal(), 10);
  EXPECT_EQ(box->text(), "50");
  EXPECT_EQ(box->Units(), 7);
  EXPECT_EQ(label->text(), "designer text");
  box->EndLoad();
  EXPECT_EQ(label->text(), "Pile Length (L2)");
  box->SetUnits(2);
  EXPECT_EQ(label->text(), "Pile Length (m)");
}

// ---------------------------------------------------------------------------------------------------
// Message boxes

struct ShownBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
  QMessageBox::StandardButtons buttons;
  QString title;
};

// Shows one message through `show` and answers the box it opens, reporting what the box looked like.
template <typename Show>
ShownBox AnswerMessageBox(Show show) {
  ShownBox shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll.stop();
    shown = {box->icon(), box->text(), box->standardButtons(), box->windowTitle()};
    box->accept();
  });
  poll.start(5);
  show();
  return shown;
}

TEST(MessageBoxes, InformationAndWarningWithOneOkButton) {
  TMessageBoxMessages messages;
  const ShownBox information = AnswerMessageBox(
      [&] { messages.Information("Entry could not be evaluated:\rentry cannot be blank"); });
  EXPECT_EQ(information.icon, QMessageBox::Information);
  EXPECT_EQ(information.text, "Entry could not be evaluated:\nentry cannot be blank");
  EXPECT_EQ(information.buttons, QMessageBox::Ok);
  const ShownBox warning =
      AnswerMessageBox([&] { messages.Warning("Floating point division by zero"); });
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
  EXPECT_EQ(warning.text, "Floating point division by zero");
  EXPECT_EQ(warning.buttons, QMessageBox::Ok);
}

TEST(MessageBoxes, TitledAsGivenAndTakingUtf8Texts) {
  TMessageBoxMessages messages(nullptr, QStringLiteral("Torva 2015"));
  const ShownBox shown = AnswerMessageBox([&] { messages.Information("Layer 2: \xCF\x86' = 30\xC2\xB0\r\nnext line"); });
  EXPECT_EQ(shown.title, QStringLiteral("Torva 2015"));
  EXPECT_EQ(shown.text, QString::fromUtf8("Layer 2: \xCF\x86' = 30\xC2\xB0\nnext line"));
}

TEST(MessageBoxes, BoxWithoutARecipientShowsMessageBoxes) {
  TDataEdit box;
  box.SetMinVal(0);
  box.setText("-4");
  const ShownBox shown = AnswerMessageBox([&] { EXPECT_FALSE(box.ValidateEntry()); });
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  EXPECT_EQ(shown.text, "Entry must be greater than or equal to 0");
  EXPECT_EQ(box.text(), "0");
}

// ---------------------------------------------------------------------------------------------------
// Screenshot

TEST(EntryScreenshot, SmallInputForm) {
  QWidget form;
  form.setWindowTitle("Pile Data");
  auto* grid = new QGridLayout(&form);
  struct Row {
    const char* caption;
    const char* units;
    int system;
    long double value;
    bool integerOnly;
  };
  const Row rows[] = {
      {"Pile &Length", "L2", kEnglishUnits, 65, false},
      {"Pile &Diameter", "L1", kSIUnits, 610, false},
      {"&Cross-section Area", "L\u00B2", kEnglishUnits, 92.5L, false},
      {"&Unit Weight", "F/L2^3", kSIUnits, 18.5L, false},
      {"&Friction Angle", "degrees", kSIUnits, 32, false},
      {"Number of &Increments", "", kSIUnits, 20, true},
  };
  int r = 0;
  for (const Row& row : rows) {
    auto* label = new QLabel(&form);
    auto* edit = new TDataEdit(&form);
    edit->SetEditLabel(label);
    edit->SetCaption(row.caption);
    edit->SetUnitsString(row.units);
    edit->SetUnits(row.system);
    edit->SetIntegerOnly(row.integerOnly);
    edit->SetMinVal(0);
    edit->SetNumber(row.value);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    ++r;
  }
  // The diameter box shows an expression not yet left.
  auto* typed = qobject_cast<TDataEdit*>(grid->itemAtPosition(1, 1)->widget());
  ASSERT_NE(typed, nullptr);
  typed->setText("24*25.4");
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto* first = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "Pile &Length (ft)");
  SaveScreenshot(form, QStringLiteral("data_edit_form"));
}

}  // namespace
}  // namespace torva::frontend
