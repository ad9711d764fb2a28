// The two pile section dialogs driven as the engineer drives them, each flow checked in the saved project
// file: which boxes a circular pile opens (the bore of pipes, the lower end section and plug condition of
// open-ended ones), the dimensions written back, the stick-up that may not be negative, the drawing's
// dimensions that lead to their boxes, the unit labels, a refused entry and the modified state.
#include "dialogs/pile_section_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "controls/test_case_name.h"
#include "dialogs/saved_project_test.h"
#include "model/program_data.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

constexpr const char* kStickupMessage = "Pile Stickup Length should be a positive number\rIt will be set as 0";

class PileSectionDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    project.Data.FileName = folder.filePath(QStringLiteral("section.tv7d")).toStdString();
  }

  // A steel pipe, or an H-pile for the noncircular dialog.
  void Open(bool circular) {
    if (!circular) {
      project.Data.PileType = PileType::HPile;
      project.Data.Circular = false;
    }
    if (circular) {
      dialog = std::make_unique<TCircularSectionWindow>(project, nullptr, &messages);
    } else {
      dialog = std::make_unique<TNoncircularSectionWindow>(project, nullptr, &messages);
    }
    QObject::connect(dialog.get(), &TPileSectionWindow::CloseRequested, dialog.get(), &QWidget::close);
    QObject::connect(dialog.get(), &TPileSectionWindow::returnRequested, [this] { ++returns; });
    ASSERT_NO_FATAL_FAILURE(Activate(*dialog));
  }
  TCircularSectionWindow* Circular() const { return dynamic_cast<TCircularSectionWindow*>(dialog.get()); }
  TNoncircularSectionWindow* Noncircular() const { return dynamic_cast<TNoncircularSectionWindow*>(dialog.get()); }
  TDataEdit* Box(TPileMark mark) const { return dialog->BoxOf(mark); }

  // Types into the box and leaves it with Tab.
  void Enter(TDataEdit* box, const QString& text) {
    TypeInto(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }

  QTemporaryDir folder;
  TProject project;
  RecordingMessages messages;
  std::unique_ptr<TPileSectionWindow> dialog;
  int returns = 0;
};

// Which boxes a circular pile opens.
struct TBoreCase {
  const char* Name;
  int PileType;
  bool Circular;
  bool ClosedEnd;
  bool Bore;        // ID
  bool EndSection;  // EID, ESL, the note and the plug condition
  friend void PrintTo(const TBoreCase& c, std::ostream* out) { *out << c.Name; }
};

class CircularBore : public PileSectionDialogs, public testing::WithParamInterface<TBoreCase> {};

// clang-format off
const TBoreCase kBoreCases[] = {
    {"closed-ended steel pipe",        1, true,  true,  true,  false},
    {"open-ended steel pipe",          1, true,  false, true,  true},
    {"open-ended circular precast",    3, true,  false, true,  true},
    {"closed-ended circular precast",  3, true,  true,  true,  false},
    {"timber",                         2, true,  false, false, false},
    {"Raymond uniform taper",          5, true,  false, false, false},
};
// clang-format on

TEST_P(CircularBore, BoxesMarksAndPlugConditionFollowThePile) {
  const TBoreCase& c = GetParam();
  TProgramData& d = project.Data;
  d.PileType = static_cast<PileType>(c.PileType);
  d.Circular = c.Circular;
  d.ClosedEnd = c.ClosedEnd;
  d.OuterDiameter = 24;
  d.InnerDiameter = 10;
  d.EndSectionDiameter = 8;
  d.EndSectionLength = 5;
  d.PlugCondition = PlugCondition::Unplugged;
  project.ClearModified();
  Open(true);

  EXPECT_EQ(Box(TPileMark::ID)->isEnabled(), c.Bore);
  EXPECT_EQ(Box(TPileMark::ID)->EditLabel()->isEnabled(), c.Bore);
  EXPECT_EQ(dialog->Drawing()->MarkEnabled(TPileMark::ID), c.Bore);
  for (TPileMark mark : {TPileMark::EID, TPileMark::ESL}) {
    EXPECT_EQ(Box(mark)->isEnabled(), c.EndSection);
    EXPECT_EQ(dialog->Drawing()->MarkEnabled(mark), c.EndSection);
  }
  EXPECT_EQ(Circular()->EndSectionNote()->isEnabled(), c.EndSection);
  EXPECT_EQ(Circular()->PlugGroup()->isVisible(), c.EndSection);
  EXPECT_TRUE(Circular()->PlugChoice(PlugCondition::Unplugged)->isChecked());
  EXPECT_EQ(Box(TPileMark::ID)->text(), c.Bore ? "10" : "0");
  EXPECT_EQ(Box(TPileMark::EID)->text(), c.Bore ? "8" : "0") << "end section values are kept for a bore";
  EXPECT_FALSE(project.IsModified()) << "filling is not a change";

  ASSERT_TRUE(dialog->close());
  const TSavedProject saved(project);
  EXPECT_EQ(saved.InnerDiameter(), c.Bore ? 10 : 0);
  EXPECT_EQ(saved.EndSectionDiameter(), c.Bore ? 8 : 0);
  EXPECT_EQ(saved.EndSectionLength(), c.Bore ? 5 : 0);
  EXPECT_EQ(saved.PlugCondition(), 2);
  EXPECT_EQ(saved.OuterDiameter(), 24);
}

INSTANTIATE_TEST_SUITE_P(Piles, CircularBore, testing::ValuesIn(kBoreCases), TCaseName());

TEST_F(PileSectionDialogs, CircularDimensionsAndPlugConditionAreWrittenBack) {
  project.ClearModified();
  Open(true);
  EXPECT_EQ(dialog->windowTitle(), "Circular Pile Properties");
  Enter(Box(TPileMark::OD), QStringLiteral("24"));
  EXPECT_TRUE(project.IsModified()) << "typing is a change";
  Enter(Box(TPileMark::ID), QStringLiteral("24-1"));
  Enter(Box(TPileMark::TL), QStringLiteral("80"));
  Enter(Box(TPileMark::PSL), QStringLiteral("5"));
  Enter(Box(TPileMark::ZFL), QStringLiteral("10"));
  Enter(Box(TPileMark::EID), QStringLiteral("22"));
  Enter(Box(TPileMark::ESL), QStringLiteral("6"));
  QRadioButton* plugged = Circular()->PlugChoice(PlugCondition::Plugged);
  QTest::mouseClick(plugged, Qt::LeftButton, {}, QPoint(8, plugged->height() / 2));
  QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());

  const TSavedProject saved(project);
  EXPECT_EQ(saved.OuterDiameter(), 24);
  EXPECT_EQ(saved.InnerDiameter(), 23);
  EXPECT_EQ(saved.TotalLength(), 80);
  EXPECT_EQ(saved.StickupLength(), 5);
  EXPECT_EQ(saved.ZeroFrictionLength(), 10);
  EXPECT_EQ(saved.EndSectionDiameter(), 22);
  EXPECT_EQ(saved.EndSectionLength(), 6);
  EXPECT_EQ(saved.PlugCondition(), 1);
}

TEST_F(PileSectionDialogs, NoncircularDimensionsAreWrittenBack) {
  project.Data.Perimeter = 10;
  Open(false);
  EXPECT_EQ(dialog->windowTitle(), "Noncircular Pile Properties");
  EXPECT_EQ(Noncircular()->PerimeterBox()->text(), "10");
  Enter(Noncircular()->PerimeterBox(), QStringLiteral("2*(14+14)"));
  Enter(Noncircular()->TipAreaBox(), QStringLiteral("14*14"));
  Enter(Box(TPileMark::TL), QStringLiteral("60"));
  Enter(Box(TPileMark::PSL), QStringLiteral("3"));
  Enter(Box(TPileMark::ZFL), QStringLiteral("4"));
  dialog->WriteToProject();
  EXPECT_EQ(returns, 0);

  const TSavedProject saved(project);
  EXPECT_EQ(saved.Perimeter(), 56);
  EXPECT_EQ(saved.TipArea(), 196);
  EXPECT_EQ(saved.TotalLength(), 60);
  EXPECT_EQ(saved.StickupLength(), 3);
  EXPECT_EQ(saved.ZeroFrictionLength(), 4);
}

// The stick-up rule, in both dialogs, when the box is left and when the dialog closes with the focus
// in it.
struct TStickupCase {
  const char* Name;
  bool CircularDialog;
  const char* Typed;
  bool LeaveByTab;  // else the dialog is closed with the focus in the box
  bool Message;
  double Saved;
  friend void PrintTo(const TStickupCase& c, std::ostream* out) { *out << c.Name; }
};

class Stickup : public PileSectionDialogs, public testing::WithParamInterface<TStickupCase> {};

// clang-format off
const TStickupCase kStickupCases[] = {
    {"circular -2 Tab",           true,  "-2",   true,  true,  0},
    {"noncircular -2 Tab",        false, "-2",   true,  true,  0},
    {"circular expression 1-3",   true,  "1-3",  true,  true,  0},
    {"circular 0 Tab is silent",  true,  "0",    true,  false, 0},
    {"noncircular 2.5 Tab",       false, "2.5",  true,  false, 2.5},
    {"noncircular -2 then close", false, "-2",   false, true,  0},
};
// clang-format on

TEST_P(Stickup, NegativeStickupBecomesZero) {
  const TStickupCase& c = GetParam();
  project.Data.StickupLength = 7;
  Open(c.CircularDialog);
  TypeInto(dialog->StickupBox(), QString::fromLatin1(c.Typed));
  if (c.LeaveByTab) {
    QTest::keyClick(dialog->StickupBox(), Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget() == dialog->StickupBox(), c.Message) << "the focus comes back after the message";
  } else {
    ASSERT_TRUE(dialog->close());
  }
  EXPECT_EQ(messages.informations,
            c.Message ? std::vector<std::string>{kStickupMessage} : std::vector<std::string>{});
  dialog->WriteToProject();
  EXPECT_EQ(TSavedProject(project).StickupLength(), c.Saved);
  EXPECT_EQ(messages.informations.size(), c.Message ? 1u : 0u) << "the message comes once";
}

INSTANTIATE_TEST_SUITE_P(Both, Stickup, testing::ValuesIn(kStickupCases), TCaseName());

TEST_F(PileSectionDialogs, DrawingDimensionsLeadToTheirBoxes) {
  for (const bool circular : {true, false}) {
    SCOPED_TRACE(circular ? "circular" : "noncircular");
    Open(circular);
    for (int m = 0; m < kPileMarkCount; ++m) {
      const auto mark = static_cast<TPileMark>(m);
      if (!dialog->Drawing()->HasMark(mark)) {
        EXPECT_EQ(Box(mark), nullptr);
        continue;
      }
      // Start from another box, so that the click must move the focus.
      Box(mark == TPileMark::TL ? TPileMark::PSL : TPileMark::TL)->setFocus();
      QTest::mouseClick(dialog->Drawing(), Qt::LeftButton, {}, dialog->Drawing()->SpotCenter(mark));
      EXPECT_EQ(dialog->focusWidget(), Box(mark)) << "mark " << m;
    }
  }
}

TEST_F(PileSectionDialogs, DisabledDimensionOfTimberDoesNothing) {
  project.Data.PileType = PileType::Timber;
  Open(true);
  Box(TPileMark::TL)->setFocus();
  for (TPileMark mark : {TPileMark::ID, TPileMark::EID, TPileMark::ESL}) {
    QTest::mouseClick(dialog->Drawing(), Qt::LeftButton, {}, dialog->Drawing()->SpotCenter(mark));
    EXPECT_EQ(dialog->focusWidget(), Box(TPileMark::TL));
  }
  QTest::mouseClick(dialog->Drawing(), Qt::LeftButton, {}, dialog->Drawing()->SpotCenter(TPileMark::OD));
  EXPECT_EQ(dialog->focusWidget(), Box(TPileMark::OD));
}

TEST_F(PileSectionDialogs, RefusedEntryKeepsTheWindowAndWritesNothing) {
  project.Data.OuterDiameter = 24;
  project.Data.TotalLength = 50;
  Open(true);
  Enter(Box(TPileMark::TL), QStringLiteral("70"));
  TypeInto(Box(TPileMark::OD), QStringLiteral("24*"));
  dialog->WriteToProject();
  EXPECT_EQ(returns, 1);
  ASSERT_EQ(messages.informations.size(), 1u);
  EXPECT_FALSE(dialog->close());
  EXPECT_EQ(dialog->focusWidget(), Box(TPileMark::OD));
  EXPECT_EQ(project.Data.TotalLength, 50) << "nothing written";
}

TEST_F(PileSectionDialogs, LeavingWithoutAChangeKeepsEveryDigitAndTheUnmodifiedState) {
  project.Data.PileType = PileType::SteelPipe;
  project.Data.OuterDiameter = 24.1;
  project.Data.InnerDiameter = 23.3;
  project.Data.TotalLength = 80.7;
  project.SetUnits(UnitSystem::SI);
  const TProgramData before = project.Data;
  project.ClearModified();
  Open(true);
  ASSERT_TRUE(dialog->close());
  EXPECT_FALSE(project.IsModified());
  EXPECT_EQ(project.Data.OuterDiameter, before.OuterDiameter);
  EXPECT_EQ(project.Data.InnerDiameter, before.InnerDiameter);
  EXPECT_EQ(project.Data.TotalLength, before.TotalLength);
}

TEST_F(PileSectionDialogs, LabelsOfBothUnitSystemsAndScreenshots) {
  const auto shoot = [this](const char* name) {
    QCoreApplication::sendPostedEvents();  // the layout follows the new labels
    SaveScreenshot(*dialog, QString::fromLatin1(name));
  };
  project.Data.OuterDiameter = 24;
  project.Data.InnerDiameter = 23;
  Open(true);
  EXPECT_EQ(Box(TPileMark::OD)->EditLabel()->text(), "&Outer Diameter, OD (in)");
  EXPECT_EQ(Box(TPileMark::TL)->EditLabel()->text(), "&Total Length, TL (ft)");
  EXPECT_EQ(Box(TPileMark::EID)->EditLabel()->text(), "Inner &Diameter of Lower-End Section, EID (in)");
  shoot("pile_section_circular");
  project.SetUnits(UnitSystem::SI);
  dialog->FillFromProject();
  EXPECT_EQ(Box(TPileMark::OD)->EditLabel()->text(), "&Outer Diameter, OD (mm)");
  EXPECT_EQ(Box(TPileMark::TL)->EditLabel()->text(), "&Total Length, TL (m)");
  EXPECT_EQ(Box(TPileMark::ESL)->EditLabel()->text(), "&Lower End Section Length, ESL (m)");
  shoot("pile_section_circular_si");

  project.SetUnits(UnitSystem::English);
  Open(false);
  EXPECT_EQ(Noncircular()->TipAreaBox()->EditLabel()->text(), "Tip &Area for Noncircular Section  (in²)");
  EXPECT_EQ(Box(TPileMark::ZFL)->EditLabel()->text(), "Zero-&Friction from Length Ground, ZFL (ft)");
  shoot("pile_section_noncircular");
  project.SetUnits(UnitSystem::SI);
  dialog->FillFromProject();
  EXPECT_EQ(Noncircular()->TipAreaBox()->EditLabel()->text(), "Tip &Area for Noncircular Section  (m²)");
  EXPECT_EQ(Noncircular()->PerimeterBox()->EditLabel()->text(), "&Perimeter for Noncircular Section  (mm)");
  EXPECT_EQ(Box(TPileMark::TL)->EditLabel()->text(), "&Total Length, TL (m)");
  shoot("pile_section_noncircular_si");
}

}  // namespace
}  // namespace torva::frontend
