// The three option windows driven as the engineer drives them, each flow checked in the saved project
// file: the computation increment the analysis can take, the print interval rounded to a whole number,
// the editor command kept by the program and not by the project, the critical depth whose hidden value
// is still stored and must be positive when it is the user's, the extra t-z depths, the unit labels and
// the modified state.
#include "dialogs/option_dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "controls/table_form.h"
#include "controls/test_case_name.h"
#include "dialogs/saved_project_test.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// The shared fixture gives each test a fresh project, a temporary folder that QTemporaryDir
// removes when the fixture is destroyed, and a RecordingMessages. The windows send their
// informations and warnings to RecordingMessages instead of showing boxes.
class OptionWindows : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    // The project's file name points into the temporary folder. The folder's validity is asserted
    // first.
    project.Data.FileName = folder.filePath(QStringLiteral("options.tv7d")).toStdString();
  }

  QTemporaryDir folder;
  TProject project;
  RecordingMessages messages;
};

// ---------------------------------------------------------------------------------------------------
// Control Options

class ControlOptions : public OptionWindows {
 protected:
  void Open() {
    // Each call destroys the previous window and builds a new one. Its callbacks read `editor` and
    // store into it, and editorWrites counts each store.
    dialog = std::make_unique<TControlOptionsWindow>(
        project, [this] { return editor; },
        [this](const QString& command) {
          editor = command;
          ++editorWrites;
        },
        nullptr, &messages);
    Activate(*dialog);
  }

  // This is the program's editor command as the window first reads it.
  QString editor = QStringLiteral("/usr/bin/mousepad");
  int editorWrites = 0;
  std::unique_ptr<TControlOptionsWindow> dialog;
};

TEST_F(ControlOptions, IncrementTheAnalysisCannotTakeOpensAsOneAndIsStoredAsOne) {
  // Each value is below kSmallestIncrement: zero, a negative value, and 5E-7, which is under the
  // 1E-6 minimum. In English units each one opens as 1, and closing stores that 1 as a change.
  for (long double stored : {0.0L, -2.0L, 0.0000005L}) {
    // SCOPED_TRACE labels a failure with the stored value, because the loop runs three cases in
    // one test.
    SCOPED_TRACE(static_cast<double>(stored));
    project.Data.IncrementLength = stored;
    project.ClearModified();
    Open();
    EXPECT_EQ(dialog->IncrementBox()->text(), "1");
    EXPECT_TRUE(dialog->close());
    EXPECT_EQ(project.Data.IncrementLength, 1);
    EXPECT_TRUE(project.IsModified()) << "the replaced increment is a change";
    EXPECT_EQ(TSavedProject(project).Increment(), 1);
  }
}

TEST_F(ControlOptions, InSIUnitsAnUnusableIncrementOpensAsAQuarterMetre) {
  project.SetUnits(UnitSystem::SI);
  // In SI units the same replacement comes out as 0.25 instead of 1.
  project.Data.IncrementLength = 0;
  Open();
  EXPECT_EQ(dialog->IncrementBox()->text(), "0.25");
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(project.Data.IncrementLength, 0.25L);
}

TEST_F(ControlOptions, TypedIncrementOutsideItsBoundsIsRefusedAndNothingIsWritten) {
  project.Data.IncrementLength = 2;
  project.Data.PrintInterval = 3;
  Open();
  QSignalSpy back(dialog.get(), &TControlOptionsWindow::returnRequested);
  // The interval is typed first, so the increment box holds the focus when the write-back checks
  // it.
  TypeInto(dialog->IntervalBox(), QStringLiteral("5"));
  TypeInto(dialog->IncrementBox(), QStringLiteral("0"));
  ASSERT_EQ(messages.informations.size(), 0u);

  // The focused increment is refused before anything is stored, so the typed interval of 5 never
  // reaches the project and PrintInterval stays at 3.
  dialog->WriteToProject();
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_EQ(messages.informations.back(), "Entry must be greater than or equal to 1E-6");
  EXPECT_EQ(back.count(), 1);
  EXPECT_TRUE(dialog->IncrementBox()->hasFocus());
  EXPECT_EQ(project.Data.IncrementLength, 2);
  EXPECT_EQ(project.Data.PrintInterval, 3) << "nothing written past a refused entry";

  // 501 is above kLongestIncrement. close returns false because the window asks to come back.
  TypeInto(dialog->IncrementBox(), QStringLiteral("501"));
  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(messages.informations.back(), "Entry must be less than or equal to 500");

  // Once the increment is accepted, the interval of 5 typed earlier is stored along with it.
  TypeInto(dialog->IncrementBox(), QStringLiteral("0.5"));
  EXPECT_TRUE(dialog->close());
  const TSavedProject saved(project);
  EXPECT_EQ(saved.Increment(), 0.5);
  EXPECT_EQ(saved.PrintInterval(), 5);
}

struct TIntervalCase {
  const char* typed;
  int stored;
  // PrintTo gives gtest a readable form of each case, such as "2.5 -> 2", in failure output.
  friend void PrintTo(const TIntervalCase& c, std::ostream* out) { *out << c.typed << " -> " << c.stored; }
};

class PrintInterval : public ControlOptions, public testing::WithParamInterface<TIntervalCase> {};

// The interval is rounded to the nearest whole number, a half to the even neighbour.
TEST_P(PrintInterval, IsStoredRoundedToAWholeNumber) {
  Open();
  TypeInto(dialog->IntervalBox(), QString::fromLatin1(GetParam().typed));
  EXPECT_TRUE(dialog->close());
  EXPECT_TRUE(messages.informations.empty());
  EXPECT_EQ(TSavedProject(project).PrintInterval(), GetParam().stored);
}

// The cases work out as follows. 2.5 and 3.5 are halves and go to 2 and 4. 2.6 goes to 3. The
// expression 10/4 evaluates to 2.5 and so gives 2. 500 is kept at the top of the range.
INSTANTIATE_TEST_SUITE_P(HalvesToEven, PrintInterval,
                         testing::Values(TIntervalCase{"2.5", 2}, TIntervalCase{"3.5", 4}, TIntervalCase{"2.6", 3},
                                         TIntervalCase{"10/4", 2}, TIntervalCase{"500", 500}),
                         TCaseName());

TEST_F(ControlOptions, IntervalBelowOneIsRefused) {
  Open();
  // 0.4 would round to 0, but the box's minimum of 1 refuses it before any rounding. The fresh
  // project's interval of 1 stays.
  TypeInto(dialog->IntervalBox(), QStringLiteral("0.4"));
  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(messages.informations, std::vector<std::string>{"Entry must be greater than or equal to 1"});
  EXPECT_EQ(project.Data.PrintInterval, 1);
}

TEST_F(ControlOptions, EditorCommandBelongsToTheProgramNotToTheProject) {
  project.ClearModified();
  Open();
  EXPECT_EQ(dialog->EditorEdit()->text(), "/usr/bin/mousepad");
  // A write-back with the command untouched must not call the store callback.
  dialog->WriteToProject();
  EXPECT_EQ(editorWrites, 0) << "an unchanged command is not written again";

  QStringList presets;
  QString pick;
  // The picker records each preset it is given and returns `pick`, so an empty pick acts as a
  // cancel.
  dialog->SetBrowse([&](const QString& preset) {
    presets << preset;
    return pick;
  });
  QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->EditorEdit()->text(), "/usr/bin/mousepad") << "a cancelled pick keeps the path";
  pick = QStringLiteral("/opt/editors/bin/kate");
  QTest::mouseClick(dialog->BrowseButton(), Qt::LeftButton);
  // Both picks start at the same path, because the first, cancelled pick left the box unchanged.
  EXPECT_EQ(presets, (QStringList{"/usr/bin/mousepad", "/usr/bin/mousepad"}));
  EXPECT_EQ(dialog->EditorEdit()->text(), "/opt/editors/bin/kate");

  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(editor, "/opt/editors/bin/kate");
  EXPECT_EQ(editorWrites, 1);
  // The command goes through the callback only, so the project stays unmodified.
  EXPECT_FALSE(project.IsModified());

  // An empty command (the system's default application) is stored as empty.
  Open();
  // The box is emptied both by typing and by clear(), so close sees an empty command.
  TypeInto(dialog->EditorEdit(), QString());
  dialog->EditorEdit()->clear();
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(editor, "");
  EXPECT_FALSE(project.IsModified());
}

TEST_F(ControlOptions, FillingLeavesTheModifiedStateAsItWas) {
  // An increment converted to metres has more digits than the box shows: all of them are kept.
  project.Data.IncrementLength = 0.7L;
  project.Data.PrintInterval = 4;
  // SetUnits converts the increment, so the value in metres is read back afterwards instead of
  // being computed here.
  project.SetUnits(UnitSystem::SI);
  const long double metres = project.Data.IncrementLength;
  project.ClearModified();
  Open();
  EXPECT_EQ(dialog->IntervalBox()->text(), "4");
  // Writing back what was filled is no change: the full-precision metres stay, and the project is
  // not marked.
  dialog->WriteToProject();
  EXPECT_FALSE(project.IsModified());
  EXPECT_EQ(project.Data.IncrementLength, metres);
  project.MarkModified();
  // Filling does not clear a modified state that was set before it.
  dialog->FillFromProject();
  EXPECT_TRUE(project.IsModified());
}

TEST_F(ControlOptions, EveryWriteBackStoresWhatTheBoxShows) {
  project.Data.IncrementLength = 2;
  Open();
  // The window stays active while a command has it write back.
  TypeInto(dialog->IncrementBox(), QStringLiteral("3"));
  dialog->WriteToProject();
  EXPECT_EQ(project.Data.IncrementLength, 3);
  TypeInto(dialog->IncrementBox(), QStringLiteral("2"));
  // Returning to 2 must still count as a change from the 3 stored just before.
  dialog->WriteToProject();
  EXPECT_EQ(project.Data.IncrementLength, 2);
}

TEST_F(ControlOptions, ExpressionWithAnArithmeticFaultNeverReachesTheProject) {
  project.Data.IncrementLength = 2;
  Open();
  TypeInto(dialog->IncrementBox(), QStringLiteral("1/0"));
  // Leaving the box reports the fault once as a warning. close then reports it again and gives the
  // focus back to the box.
  QTest::keyClick(dialog->IncrementBox(), Qt::Key_Tab);
  ASSERT_EQ(messages.warnings.size(), 1u) << "the general error report";
  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(messages.warnings.size(), 2u);
  EXPECT_TRUE(dialog->IncrementBox()->hasFocus());
  EXPECT_EQ(project.Data.IncrementLength, 2);
}

TEST_F(ControlOptions, ScreenshotsAndIncrementLabelInEnglishAndSIUnits) {
  // An empty editor command keeps any local path out of the screenshots.
  editor.clear();
  for (UnitSystem units : {UnitSystem::English, UnitSystem::SI}) {
    project.SetUnits(units);
    Open();
    // The caption's trailing space plus the label's leading space give the two spaces before the
    // unit.
    EXPECT_EQ(dialog->IncrementLabel()->text(), units == UnitSystem::SI ? "Length of each computation &increment  (m)"
                                                                  : "Length of each computation &increment  (ft)");
    // Sizing to the hint makes the screenshot show the window at its natural size.
    dialog->resize(dialog->sizeHint());
    SaveScreenshot(*dialog, units == UnitSystem::SI ? QStringLiteral("control_options_si")
                                              : QStringLiteral("control_options_english"));
  }
}

// ---------------------------------------------------------------------------------------------------
// Critical Depths Used by US Army Method

class CriticalDepth : public OptionWindows {
 protected:
  void Open() {
    dialog = std::make_unique<TCriticalDepthWindow>(project, nullptr, &messages);
    Activate(*dialog);
  }
  std::unique_ptr<TCriticalDepthWindow> dialog;
};

TEST_F(CriticalDepth, UserDepthShowsTheBoxAndTheHiddenDepthIsStillStored) {
  project.Data.CriticalDepthOption = CriticalDepthOption::UserDepth;
  project.Data.CriticalDepth = 30;
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Critical Depths Used by US Army Method");
  EXPECT_TRUE(dialog->OptionChoice(CriticalDepthOption::UserDepth)->isChecked());
  EXPECT_TRUE(dialog->DepthBox()->isVisible());
  EXPECT_TRUE(dialog->DepthLabel()->isVisible());
  EXPECT_EQ(dialog->DepthBox()->text(), "30");

  // Switching to the density option hides the box and its label, but the 30 in the box is still
  // written along with the option.
  ClickButton(dialog->OptionChoice(CriticalDepthOption::ByDensity));
  EXPECT_FALSE(dialog->DepthBox()->isVisible());
  EXPECT_FALSE(dialog->DepthLabel()->isVisible());
  EXPECT_TRUE(dialog->close());
  TSavedProject saved(project);
  // The saved codes are 0 for the density option and 2 for the user depth.
  EXPECT_EQ(saved.CriticalDepthOption(), 0);
  EXPECT_EQ(saved.CriticalDepth(), 30);

  // After reopening under the density option, the box stays hidden until the user option is
  // clicked.
  Open();
  EXPECT_FALSE(dialog->DepthBox()->isVisible());
  ClickButton(dialog->OptionChoice(CriticalDepthOption::UserDepth));
  EXPECT_TRUE(dialog->DepthBox()->isVisible());
  // The box takes expressions: 3*12 is stored as 36.
  TypeInto(dialog->DepthBox(), QStringLiteral("3*12"));
  EXPECT_TRUE(dialog->close());
  saved = TSavedProject(project);
  EXPECT_EQ(saved.CriticalDepthOption(), 2);
  EXPECT_EQ(saved.CriticalDepth(), 36);
}

TEST_F(CriticalDepth, UserDepthThatIsNotPositiveIsRefusedAndNeverStored) {
  project.Data.CriticalDepthOption = CriticalDepthOption::AtStress;
  Open();
  QSignalSpy back(dialog.get(), &TCriticalDepthWindow::returnRequested);
  // Choosing the user depth reveals the project's depth of 0. The box shows it as it is and does
  // not raise it to the bound.
  ClickButton(dialog->OptionChoice(CriticalDepthOption::UserDepth));
  EXPECT_EQ(dialog->DepthBox()->text(), "0");

  // The new lower bound refuses the 0 on write-back, so the option chosen by the click is not
  // written.
  dialog->WriteToProject();
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_EQ(messages.informations.front(), "Entry must be greater than or equal to 1E-6");
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(project.Data.CriticalDepthOption, CriticalDepthOption::AtStress) << "nothing written";

  // The same bound refuses -3 through close and adds a second information message.
  TypeInto(dialog->DepthBox(), QStringLiteral("-3"));
  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(messages.informations.size(), 2u);
  EXPECT_EQ(project.Data.CriticalDepthOption, CriticalDepthOption::AtStress);

  TypeInto(dialog->DepthBox(), QStringLiteral("8"));
  EXPECT_TRUE(dialog->close());
  const TSavedProject saved(project);
  EXPECT_EQ(saved.CriticalDepthOption(), 2);
  EXPECT_EQ(saved.CriticalDepth(), 8);
}

TEST_F(CriticalDepth, FillingLeavesTheModifiedStateAsItWas) {
  project.Data.CriticalDepthOption = CriticalDepthOption::UserDepth;
  project.Data.CriticalDepth = 12;
  project.ClearModified();
  Open();
  dialog->WriteToProject();
  EXPECT_FALSE(project.IsModified());
  // Only a user click on an option marks the project; the open and the unchanged write-back above
  // did not.
  ClickButton(dialog->OptionChoice(CriticalDepthOption::AtStress));
  EXPECT_TRUE(project.IsModified());
}

TEST_F(CriticalDepth, ScreenshotsAndDepthLabelInEnglishAndSIUnits) {
  project.Data.CriticalDepthOption = CriticalDepthOption::UserDepth;
  project.Data.CriticalDepth = 40;
  for (UnitSystem units : {UnitSystem::English, UnitSystem::SI}) {
    // Each pass switches the project's units before it opens a new window.
    project.SetUnits(units);
    Open();
    EXPECT_EQ(dialog->DepthLabel()->text(), units == UnitSystem::SI ? " (m)" : " (ft)");
    // The stress option names the threshold the engine uses, 3.5 kips/ft² = 167.6 kPa, in either system.
    EXPECT_EQ(dialog->OptionChoice(CriticalDepthOption::AtStress)->text(), "Critical Depth at the Effective Stress Reaching 3,500 psf (167.6 kPa).");
    dialog->resize(dialog->sizeHint());
    SaveScreenshot(*dialog, units == UnitSystem::SI ? QStringLiteral("critical_depth_si")
                                              : QStringLiteral("critical_depth_english"));
  }
}

// ---------------------------------------------------------------------------------------------------
// Option of Printing t-z Curves

class TzPrint : public OptionWindows {
 protected:
  void SetUp() override {
    OptionWindows::SetUp();
    // The fixture starts with the extra curves on and three depths, 10, 20 and 30, in column 0 of
    // the table.
    project.Data.ExtraTzCurves = true;
    project.TzDepths().SetRowCount(3);
    for (int row = 0; row < 3; ++row) project.TzDepths().Cell(0, row).SetFloat(10.0L * (row + 1));
  }
  void Open() {
    dialog = std::make_unique<TTzPrintOptionsWindow>(project, nullptr, &messages);
    Activate(*dialog);
  }
  std::unique_ptr<TTzPrintOptionsWindow> dialog;
};

TEST_F(TzPrint, UncheckingDisablesEditDepthsStoresZeroAndKeepsTheDepths) {
  project.ClearModified();
  Open();
  EXPECT_EQ(dialog->windowTitle(), "Option of Printing t-z Curves");
  EXPECT_TRUE(dialog->PrintBox()->isChecked());
  EXPECT_TRUE(dialog->EditDepthsButton()->isEnabled());
  // An unchanged check box writes nothing, so the project stays unmodified.
  dialog->WriteToProject();
  EXPECT_FALSE(project.IsModified());

  // Unchecking disables Edit Depths at once. close stores the flag as 0, and the table keeps its
  // three rows.
  ClickButton(dialog->PrintBox());
  EXPECT_FALSE(dialog->EditDepthsButton()->isEnabled());
  EXPECT_TRUE(dialog->close());
  EXPECT_TRUE(project.IsModified());
  const TSavedProject unchecked(project);
  EXPECT_EQ(unchecked.ExtraTzCurves(), 0);
  EXPECT_EQ(project.TzDepths().RowCount(), 3);

  Open();
  // Checking again enables the button. The saved file then holds the row count on the line after
  // the flag's line, and the third depth, 30, three lines past that.
  ClickButton(dialog->PrintBox());
  EXPECT_TRUE(dialog->EditDepthsButton()->isEnabled());
  EXPECT_TRUE(dialog->close());
  const TSavedProject checked(project);
  ASSERT_EQ(checked.ExtraTzCurves(), 1);
  EXPECT_EQ(checked.Lines.at(checked.ExtraTzLine() + 1), "3");
  EXPECT_EQ(checked.Number(checked.ExtraTzLine() + 4, 0), 30);
}

TEST_F(TzPrint, EditDepthsOpensTheDepthTableWhichHoldsAtMostOneHundredRows) {
  // The table starts one row short of 100, so a single Add reaches the limit.
  project.TzDepths().SetRowCount(99);
  Open();
  QTest::mouseClick(dialog->EditDepthsButton(), Qt::LeftButton);
  // OpenWindowOf finds the window that Edit Depths opened for this table.
  TTableForm* window = TTableForm::OpenWindowOf(project.TzDepths());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(window->AddButton()->isEnabled());
  QTest::mouseClick(window->AddButton(), Qt::LeftButton);
  EXPECT_EQ(project.TzDepths().RowCount(), 100);
  EXPECT_FALSE(window->AddButton()->isEnabled()) << "the analysis prints at most 100 extra depths";
  window->close();
}

TEST_F(TzPrint, Screenshot) {
  Open();
  dialog->resize(dialog->sizeHint());
  SaveScreenshot(*dialog, QStringLiteral("tz_print"));
}

}  // namespace
}  // namespace torva::frontend
