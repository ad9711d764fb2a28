// The table window over the small soil layer table: row buttons and their enabling, rows in view, Enter
// navigation, commits when a cell is left, when the window loses the activation and when it closes,
// nested tables in windows of their own, and a screenshot.
#include "controls/table_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "controls/grid_table_fixture_test.h"
#include "controls/grid_table_model.h"
#include "controls/test_case_name.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// Each test shows at most one window through `form`, over the soil layer table `layers` that
// TSoilTableFixture builds, with every message caught in `messages` instead of a message box.
class TableWindow : public ::testing::Test, protected TSoilTableFixture {
 protected:
  // `form` is a QPointer, so it reads null once the window has been deleted elsewhere, and
  // deleting null then does nothing.
  void TearDown() override { delete form; }

  // Opens the modeless window of the soil layer table and makes it active.
  void Open() {
    // A null owner makes a top-level window; passing `messages` records refusals and warnings for
    // the tests to check.
    form = TTableForm::ShowWindow(*layers, nullptr, &messages);
    ASSERT_NE(form, nullptr);
    form->activateWindow();
    // Commits on losing the activation only happen to an active window, so the tests that switch
    // windows start from here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }

  QLineEdit* TypeInto(int row, int column, const QString& text) {
    // Grid rows and columns are model rows and columns; the entry box left open in the cell is
    // returned, or null when none opened.
    return TypeIntoCell(*form->Grid(), form->Model()->index(row, column), text);
  }

  RecordingMessages messages;
  // Being a QPointer lets TableDestroyedClosesItsWindow see the window gone after the table is
  // destroyed.
  QPointer<TTableForm> form;
};

TEST_F(TableWindow, OpensOncePerTableWithItsCaptionAndTexts) {
  Open();
  EXPECT_EQ(form->windowTitle(), "Soil Properties");
  EXPECT_TRUE(layers->IsWindowOpen());
  // A second ShowWindow for the same table returns the window already open rather than a new one.
  EXPECT_EQ(TTableForm::ShowWindow(*layers, nullptr, &messages), form);
  EXPECT_EQ(TTableForm::OpenWindowOf(*layers), form);
  EXPECT_EQ(form->Grid()->TopLeftLabel()->text(), "Layer");
  EXPECT_EQ(form->AddButton()->text(), "&Add Row");
  EXPECT_EQ(form->InsertButton()->text(), "&Insert Row");
  EXPECT_EQ(form->DeleteButton()->text(), "&Delete Row");
  EXPECT_FALSE(form->CommentLabel()->isVisible());
  // In-place controls over the choices and the nested tables.
  EXPECT_NE(qobject_cast<QComboBox*>(form->Grid()->indexWidget(form->Model()->index(2, 0))), nullptr);
  auto* button = qobject_cast<QPushButton*>(form->Grid()->indexWidget(form->Model()->index(2, 2)));
  ASSERT_NE(button, nullptr);
  // Row index 2 is the third row, so its button shows "3:" before the nested table's name.
  EXPECT_EQ(button->text(), "3: Sand Layer Data");
  form->close();
  // Closing the window clears the table's open mark and OpenWindowOf's answer.
  EXPECT_FALSE(layers->IsWindowOpen());
  EXPECT_EQ(TTableForm::OpenWindowOf(*layers), nullptr);
}

TEST_F(TableWindow, TableWithoutVisibleColumnsShowsNothing) {
  // With every column hidden there is nothing to show, so ShowWindow returns null and no window
  // opens.
  for (int c = 0; c < layers->ColumnCount(); ++c) layers->Column(c).SetVisible(false);
  EXPECT_EQ(TTableForm::ShowWindow(*layers, nullptr, &messages), nullptr);
}

struct RowButtonCase {
  const char* name;
  // `shown` covers all three buttons; `addEnabled` covers Add and Insert together, since both add
  // a row.
  int minRows;
  int maxRows;
  int rows;
  bool shown;
  bool addEnabled;  // "&Add Row" and "&Insert Row"
  bool deleteEnabled;
};

void PrintTo(const RowButtonCase& c, std::ostream* os) { *os << c.name; }

class RowButtons : public TableWindow, public ::testing::WithParamInterface<RowButtonCase> {};

// The buttons are hidden when MinRows equals MaxRows, Add and Insert are disabled at MaxRows (0
// meaning no limit), and Delete is disabled at MinRows.
TEST_P(RowButtons, FollowTheRowLimits) {
  const RowButtonCase& c = GetParam();
  layers->SetMinRows(c.minRows);
  layers->SetMaxRows(c.maxRows);
  // The row count is set before the window opens; with 2 rows and a minimum of 5, opening raises
  // the table to 5, which is why Delete is then disabled.
  layers->SetRowCount(c.rows);
  Open();
  EXPECT_EQ(form->AddButton()->isVisible(), c.shown);
  EXPECT_EQ(form->InsertButton()->isVisible(), c.shown);
  EXPECT_EQ(form->DeleteButton()->isVisible(), c.shown);
  EXPECT_EQ(form->AddButton()->isEnabled(), c.addEnabled);
  EXPECT_EQ(form->InsertButton()->isEnabled(), c.addEnabled);
  EXPECT_EQ(form->DeleteButton()->isEnabled(), c.deleteEnabled);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RowButtons, ::testing::Values(
    RowButtonCase{"min equals max hides the buttons",       2, 2,  2, false, false, false},
    RowButtonCase{"at the minimum nothing to delete",        3, 40, 3, true,  true,  false},
    RowButtonCase{"above the minimum rows can go",           1, 40, 3, true,  true,  true},
    RowButtonCase{"at the maximum nothing to add",           1, 3,  3, true,  false, true},
    RowButtonCase{"no maximum",                              1, 0,  3, true,  true,  true},
    RowButtonCase{"opening brings the table to its minimum", 5, 40, 2, true,  true,  false}),
    TCaseName());
// clang-format on

// The grid's editing on its own, as both the table window and the soil layers dialog use it: each row
// operation first commits the cell being edited, and an operation the table cannot take leaves the rows
// as they were.
struct EditorRowCase {
  const char* name;
  int maxRows;
  // Row index 1 starts at depth 20, so `depth10` is 200 unless a typed value or a row shift
  // changes it, e.g. "2*12" gives 240.
  const char* typed;  // into the depth of row 2 first; null for none
  std::function<bool(TGridEditor&)> operation;
  bool done;
  int rows;     // of the table afterwards
  int depth10;  // depth of row 2 afterwards, times 10
};

void PrintTo(const EditorRowCase& c, std::ostream* os) { *os << c.name; }

// The editor is built in a plain QWidget, without a TTableForm, to test the grid editing the soil
// layers dialog also uses.
class GridEditor : public ::testing::TestWithParam<EditorRowCase>, protected TSoilTableFixture {};

TEST_P(GridEditor, RowOperationsCommitTheCellFirstAndStayInsideTheTable) {
  const EditorRowCase& c = GetParam();
  layers->SetMaxRows(c.maxRows);
  RecordingMessages messages;
  QWidget window;
  TGridTableModel model(*layers);
  TGridEditor editor(&model, &window, &messages);
  // The entry boxes that TypeIntoCell types into come from these column delegates, so they are set
  // before any typing.
  editor.SetColumnDelegates();
  (new QVBoxLayout(&window))->addWidget(editor.Grid());
  window.resize(700, 300);
  ASSERT_NO_FATAL_FAILURE(Activate(window));
  if (c.typed != nullptr) ASSERT_NE(TypeIntoCell(*editor.Grid(), model.index(1, kDepth), c.typed), nullptr);
  // The typed value is still in its entry box here, so the operation's own commit decides whether
  // the value reaches the table.
  EXPECT_EQ(c.operation(editor), c.done);
  EXPECT_EQ(layers->RowCount(), c.rows);
  EXPECT_EQ(layers->GetFloat(kDepth, 1) * 10, c.depth10);
  // A message is expected only when a value was typed and the operation failed: the refused "abc"
  // cases.
  EXPECT_EQ(messages.informations.size(), c.typed != nullptr && c.done == false ? 1u : 0u);
}

// Each operation is wrapped so a case can name it; the row for insert and delete is captured at
// instantiation.
const auto add = [](TGridEditor& e) { return e.AddRows(); };
const auto insertAt = [](int row) { return [row](TGridEditor& e) { return e.InsertRows(row); }; };
const auto deleteAt = [](int row) { return [row](TGridEditor& e) { return e.DeleteRows(row); }; };

// Rows 1 to 3 lie at depths 10, 20 and 30; inserting before row 1 moves row 1's depth down to row 2.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GridEditor, ::testing::Values(
    EditorRowCase{"add with room",                     40, nullptr, add,          true,  4, 200},
    EditorRowCase{"add to a full table",               3,  nullptr, add,          false, 3, 200},
    EditorRowCase{"typed depth goes in before adding", 40, "2*12",  add,          true,  4, 240},
    EditorRowCase{"refused depth stops the add",       40, "abc",   add,          false, 3, 200},
    EditorRowCase{"insert before the first row",       40, nullptr, insertAt(0),  true,  4, 100},
    EditorRowCase{"insert into a full table",          3,  nullptr, insertAt(0),  false, 3, 200},
    EditorRowCase{"insert past the last row",          40, nullptr, insertAt(3),  false, 3, 200},
    EditorRowCase{"insert before no row",              40, nullptr, insertAt(-1), false, 3, 200},
    EditorRowCase{"delete the first row",              40, nullptr, deleteAt(0),  true,  2, 300},
    EditorRowCase{"delete past the last row",          40, nullptr, deleteAt(3),  false, 3, 200},
    EditorRowCase{"refused depth stops the delete",    40, "abc",   deleteAt(0),  false, 3, 200}),
    TCaseName());
// clang-format on

TEST_F(TableWindow, AddRowStopsAtTheMaximum) {
  // Three rows with a maximum of four: one Add fills the table, disabling Add and Insert, and one
  // Delete frees a row again.
  layers->SetMaxRows(4);
  Open();
  form->AddButton()->click();
  EXPECT_EQ(layers->RowCount(), 4);
  EXPECT_FALSE(form->AddButton()->isEnabled());
  EXPECT_FALSE(form->InsertButton()->isEnabled());
  form->DeleteButton()->click();  // the current row is the first one
  EXPECT_EQ(layers->RowCount(), 3);
  EXPECT_TRUE(form->AddButton()->isEnabled());
  // Delete removed row 0, so the old row 1 with depth 20 is now first.
  EXPECT_EQ(layers->GetFloat(kDepth, 0), 20);
}

// Rows in view follow the row count, 3 then 4, without a scroll bar, up to kMaxVisibleRows.
TEST_F(TableWindow, RowsInViewGrowWithAddedRowsUpToTen) {
  Open();
  EXPECT_EQ(form->VisibleRows(), 3);
  EXPECT_FALSE(form->Grid()->verticalScrollBar()->isVisible());
  form->AddButton()->click();
  EXPECT_EQ(form->VisibleRows(), 4);
  EXPECT_FALSE(form->Grid()->verticalScrollBar()->isVisible());
  // The added row is row index 3, so its nested-table text is numbered 4 and PlaceInPlaceControls
  // gives it a button.
  EXPECT_EQ(form->Model()->data(form->Model()->index(3, 2)).toString(), "4: Sand Layer Data");
  EXPECT_NE(form->Grid()->indexWidget(form->Model()->index(3, 2)), nullptr);  // its button
}

TEST_F(TableWindow, LongTableOpensWithTenRowsAndAScrollBar) {
  // 25 rows exceed the ten in view, so the window opens with a vertical scroll bar and no
  // horizontal one.
  layers->SetRowCount(25);
  Open();
  EXPECT_EQ(form->VisibleRows(), 10);
  EXPECT_TRUE(form->Grid()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(form->Grid()->horizontalScrollBar()->isVisible());
  // The viewport holds ten whole rows.
  EXPECT_EQ(form->Grid()->viewport()->height(), 10 * form->Grid()->RowHeight());
  form->AddButton()->click();
  EXPECT_EQ(form->VisibleRows(), 10);
  // The added row is index 25, the 26th; the last pixel row of the viewport lies in it, so the
  // grid scrolled it into view.
  EXPECT_EQ(form->Grid()->rowAt(form->Grid()->viewport()->height() - 1), 25);  // the new row in view
}

TEST_F(TableWindow, DraggingTheBottomDownShowsMoreWholeRows) {
  layers->SetRowCount(30);
  Open();
  const QRect opened = form->geometry();
  const int rowHeight = form->Grid()->RowHeight();
  // Three and a half rows taller: the snap keeps whole rows, so 10 + 3 = 13 rows and the half row
  // is dropped.
  form->resize(opened.width(), opened.height() + 3 * rowHeight + rowHeight / 2);
  EXPECT_EQ(form->VisibleRows(), 13);
  EXPECT_EQ(form->VisibleColumns(), 5);
  // Only the bottom edge moved, so the top, the width and all five columns stay.
  EXPECT_EQ(form->geometry().top(), opened.top());
  EXPECT_EQ(form->height(), opened.height() + 3 * rowHeight);  // whole rows only
  EXPECT_EQ(form->width(), opened.width());
  EXPECT_EQ(form->Grid()->viewport()->height(), 13 * rowHeight);
  EXPECT_FALSE(form->Grid()->horizontalScrollBar()->isVisible());
}

TEST_F(TableWindow, DraggingTheRightEdgeInShowsWholeColumns) {
  Open();
  const QRect opened = form->geometry();
  // Narrower by a column and a half: a horizontal scroll bar costs less than the width beyond.
  const int dragged = opened.width() - form->Grid()->columnWidth(4) - form->Grid()->columnWidth(3) / 2;
  form->resize(dragged, opened.height());
  EXPECT_LT(form->VisibleColumns(), 5);
  EXPECT_LE(form->width(), dragged);
  EXPECT_EQ(form->geometry().left(), opened.left());
  EXPECT_TRUE(form->Grid()->horizontalScrollBar()->isVisible());
  // The grid shows whole columns: its viewport ends where a column ends.
  int shown = 0;
  // Summing from column 0 relies on the first column in view staying 0 when only the right edge
  // moves.
  for (int c = 0; c < form->VisibleColumns(); ++c) shown += form->Grid()->columnWidth(c);
  EXPECT_EQ(form->Grid()->viewport()->width(), shown);
}

TEST_F(TableWindow, UnitSwitchRewritesHeadersAndValuesAndRaisesOnResize) {
  int resized = 0;
  // OnResize must come with the table itself as sender, once when the window has laid itself out
  // on opening and again after the unit switch.
  layers->Events.OnResize = [&](TGridTable& sender) {
    EXPECT_EQ(&sender, layers.get());
    ++resized;
  };
  Open();
  EXPECT_GE(resized, 1);
  const int before = resized;
  const int depthWidth = form->Grid()->columnWidth(1);
  layers->SetUnits(kSIUnits);
  EXPECT_GT(resized, before);
  EXPECT_EQ(form->Model()->headerData(3, Qt::Horizontal).toString(), "Max. Side Friction (kN/m^2)  \n");
  // Row index 1 has depth 20 ft, and 20 × 0.3048 = 6.096 m.
  EXPECT_EQ(form->Model()->data(form->Model()->index(1, 1)).toString(), "6.096");
  // The depth column's width changes by exactly the difference between the widths of its "(ft)"
  // and "(m)" header lines.
  EXPECT_EQ(form->Grid()->columnWidth(1), depthWidth
            - form->Grid()->horizontalHeader()->fontMetrics().horizontalAdvance("of each Layer (ft)  ")
            + form->Grid()->horizontalHeader()->fontMetrics().horizontalAdvance("of each Layer (m)  "));
}

TEST_F(TableWindow, InsertAndDeleteNeedACurrentRow) {
  Open();
  // Without a current cell, Insert and Delete each warn once through CurrentDataRow and leave the
  // three rows as they were.
  form->Grid()->setCurrentIndex(QModelIndex());
  form->InsertButton()->click();
  form->DeleteButton()->click();
  EXPECT_EQ(messages.warnings, (std::vector<std::string>{"Grid.Row not in valid range", "Grid.Row not in valid range"}));
  EXPECT_EQ(layers->RowCount(), 3);
  form->Grid()->setCurrentIndex(form->Model()->index(1, 1));
  // Inserting at row 1 puts a new row of depth 0 there and moves the old depth 20 down to row 2.
  form->InsertButton()->click();
  EXPECT_EQ(layers->RowCount(), 4);
  EXPECT_EQ(layers->GetFloat(kDepth, 1), 0);
  EXPECT_EQ(layers->GetFloat(kDepth, 2), 20);
}

TEST_F(TableWindow, RowNumbersShowTheGroups) {
  // With groups of two rows, six rows form three groups, and the row headers show each row's group
  // number.
  layers->SetRowGroup(2);
  layers->SetRowCount(6);
  Open();
  QStringList numbers;
  for (int r = 0; r < 6; ++r) numbers << form->Model()->headerData(r, Qt::Vertical).toString();
  EXPECT_EQ(numbers.join(' '), "1 1 2 2 3 3");
  form->Grid()->setCurrentIndex(form->Model()->index(3, 1));
  // Row 3 belongs to the second group (rows 2 and 3), so a whole two-row group goes in at row 2,
  // and the old row 2 with depth 30 moves to row 4.
  form->InsertButton()->click();  // a whole group before the group of row 3
  EXPECT_EQ(layers->RowCount(), 8);
  EXPECT_EQ(layers->GetFloat(kDepth, 2), 0);
  EXPECT_EQ(layers->GetFloat(kDepth, 4), 30);
}

TEST_F(TableWindow, EnterMovesDownThenToTheNextTypedColumn) {
  Open();
  TTableGrid* grid = form->Grid();
  const auto at = [&](int row, int column) { return form->Model()->index(row, column); };
  grid->setCurrentIndex(at(0, 1));
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(grid->currentIndex(), at(1, 1));
  grid->setCurrentIndex(at(2, 1));
  QTest::keyClick(grid, Qt::Key_Return);
  // From the last row of column 1, Enter skips the nested-table button column 2 and goes to the
  // first row of column 3.
  EXPECT_EQ(grid->currentIndex(), at(0, 3));  // the button column cannot be selected
  grid->setCurrentIndex(at(2, 4));
  QTest::keyClick(grid, Qt::Key_Enter);
  // From the last row of the last column Enter wraps to row 0 of column 1, the first column it can
  // select.
  EXPECT_EQ(grid->currentIndex(), at(0, 1));  // from the last cell to the first typed one
}

TEST_F(TableWindow, EnterInAnEntryBoxCommitsAndMovesOn) {
  Open();
  QLineEdit* editor = TypeInto(0, 3, "1000+500");
  ASSERT_NE(editor, nullptr);
  // "1000+500" is evaluated when Enter commits it, giving 1500, and Enter then moves down to row 1
  // of the same column.
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(layers->GetFloat(kSideLimit, 0), 1500);
  EXPECT_EQ(form->Grid()->currentIndex(), form->Model()->index(1, 3));
  EXPECT_TRUE(messages.informations.empty());
}

TEST_F(TableWindow, IntegerCellsCheckTheirBoundsInTheWindow) {
  Open();
  // Column 4 holds integers between 0 and 100, so 150 is refused while the cell and its focused
  // entry box stay.
  QLineEdit* editor = TypeInto(0, 4, "150");
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(messages.informations, std::vector<std::string>{"Entry must be between 0 and 100."});
  EXPECT_EQ(form->Grid()->currentIndex(), form->Model()->index(0, 4));
  EXPECT_TRUE(editor->hasFocus());
  editor->clear();
  QTest::keyClicks(editor, "2.5");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(messages.informations.back(), "Entry must be an integer.");
  // Both refusals left the table's value at 0.
  EXPECT_EQ(layers->GetInteger(kBlowCount, 0), 0);
}

TEST_F(TableWindow, RefusedCellCannotBeLeftByTheMouse) {
  Open();
  QLineEdit* editor = TypeInto(1, 1, "abc");
  ASSERT_NE(editor, nullptr);
  TTableGrid* grid = form->Grid();
  const QRect other = grid->visualRect(form->Model()->index(2, 3));
  // The click lands on another cell while "abc" cannot be evaluated, so the mouse press is refused
  // and the entry box stays over row 1.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
  EXPECT_EQ(messages.informations,
            std::vector<std::string>{"Entry could not be evaluated:\rinvalid character(s) in expression"});
  EXPECT_EQ(grid->currentIndex(), form->Model()->index(1, 1));
  EXPECT_EQ(grid->indexWidget(form->Model()->index(1, 1)), editor);
  // Mended, the click goes through and the value is in the table.
  editor->clear();
  QTest::keyClicks(editor, "45");
  // Once mended to 45, the same click commits the value and moves the current cell, without a
  // second message.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
  EXPECT_EQ(layers->GetFloat(kDepth, 1), 45);
  EXPECT_EQ(grid->currentIndex(), form->Model()->index(2, 3));
  EXPECT_EQ(messages.informations.size(), 1u);
}

TEST_F(TableWindow, LosingTheActivationCommitsTheCell) {
  Open();
  QLineEdit* editor = TypeInto(2, 1, "12*3");
  ASSERT_NE(editor, nullptr);
  QWidget other;
  // Activating another window commits the typed "12*3" as 36 without any message.
  ASSERT_NO_FATAL_FAILURE(Activate(other));
  EXPECT_EQ(layers->GetFloat(kDepth, 2), 36);
  EXPECT_TRUE(messages.informations.empty());
}

TEST_F(TableWindow, RefusedCellBringsTheWindowBack) {
  Open();
  QLineEdit* editor = TypeInto(2, 1, "abc");
  ASSERT_NE(editor, nullptr);
  QWidget other;
  // The refused "abc" is explained once and the table window becomes active again, its old depth
  // of 30 and its entry box kept.
  ASSERT_NO_FATAL_FAILURE(Activate(other));
  EXPECT_EQ(messages.informations.size(), 1u);
  EXPECT_TRUE(QTest::qWaitForWindowActive(form));
  EXPECT_EQ(layers->GetFloat(kDepth, 2), 30);
  EXPECT_EQ(form->Grid()->indexWidget(form->Model()->index(2, 1)), editor);
}

TEST_F(TableWindow, ClosingWaitsForTheCurrentCell) {
  Open();
  QLineEdit* editor = TypeInto(0, 1, "abc");
  ASSERT_NE(editor, nullptr);
  // close() returns false while the current cell refuses, and the window stays open with the table
  // still marked open.
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(layers->IsWindowOpen());
  editor->clear();
  QTest::keyClicks(editor, "7");
  // With a valid value typed, closing commits it first and then closes.
  EXPECT_TRUE(form->close());
  EXPECT_EQ(layers->GetFloat(kDepth, 0), 7);
  EXPECT_FALSE(layers->IsWindowOpen());
}

TEST_F(TableWindow, NestedTableOpensInAWindowOfItsOwn) {
  Open();
  // Row index 1's button opens that row's nested table, hence the title ends in 2.
  auto* button = qobject_cast<QPushButton*>(form->Grid()->indexWidget(form->Model()->index(1, 2)));
  ASSERT_NE(button, nullptr);
  button->click();
  TTableForm* nested = TTableForm::OpenWindowOf(*layers->GetTable(kLayerData, 1));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->Kind(), TTableFormKind::Modeless);
  EXPECT_EQ(nested->windowTitle(), "Sand Layer Data 2");
  EXPECT_EQ(nested->Grid()->TopLeftLabel()->text(), "Location, 1=Top, 2=Bottom");
  // The nested table keeps exactly two rows, so its row buttons are hidden; it is deleted here
  // because TearDown deletes only `form`.
  EXPECT_FALSE(nested->AddButton()->isVisible());  // two rows exactly
  delete nested;
}

TEST_F(TableWindow, NestedTableOfAModalWindowIsModal) {
  TTableFormKind nestedKind = TTableFormKind::Modeless;
  QString nestedTitle;
  // ShowModalWindow does not return until its window closes, so a 5 ms timer drives the test from
  // inside the modal loops: step 0 clicks row 0's button, step 1 records and closes the nested
  // window, step 2 closes the table window.
  int step = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<TTableForm*>(QApplication::activeModalWidget());
    if (shown == nullptr) return;
    if (step == 0 && shown->Table() == layers.get()) {
      step = 1;
      // Clicked from the event loop: the nested window runs a loop of its own, in which this timer
      // must fire again.
      auto* button = qobject_cast<QPushButton*>(shown->Grid()->indexWidget(shown->Model()->index(0, 2)));
      if (button != nullptr) QTimer::singleShot(0, button, &QPushButton::click);
    } else if (step == 1 && shown->Table() != layers.get()) {
      step = 2;
      nestedKind = shown->Kind();
      nestedTitle = shown->windowTitle();
      shown->close();
    } else if (step == 2 && shown->Table() == layers.get()) {
      step = 3;
      shown->close();
    }
  });
  poll.start(5);
  TTableForm::ShowModalWindow(*layers, nullptr, &messages);
  poll.stop();
  // Step 3 proves that every stage ran before ShowModalWindow returned.
  EXPECT_EQ(step, 3);
  EXPECT_EQ(nestedKind, TTableFormKind::Modal);
  EXPECT_EQ(nestedTitle, "Sand Layer Data 1");
  EXPECT_FALSE(layers->IsWindowOpen());
}

TEST_F(TableWindow, WindowInAParentIsBorderlessAtItsCorner) {
  QWidget parent;
  parent.resize(900, 600);
  parent.show();
  // ShowInParent places the form inside `parent` as a child widget rather than as a window of its
  // own.
  form = TTableForm::ShowInParent(*layers, &parent, &messages);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->parentWidget(), &parent);
  EXPECT_FALSE(form->isWindow());
  EXPECT_EQ(form->pos(), QPoint(0, 0));
}

TEST_F(TableWindow, TableDestroyedClosesItsWindow) {
  Open();
  layers.reset();
  // Posted deferred deletions are flushed, so a window deleted with deleteLater after its table
  // went away is gone before the check.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}

TEST_F(TableWindow, Screenshot) {
  // The comments, the second type, the fraction 2/3 and the blow count give the screenshot a
  // comment label and varied cell texts.
  layers->SetComments("Bottom of last layer must be deeper than the pile tip plus two pile diameters.");
  layers->Cell(kType, 1).SetInteger(2);
  layers->Cell(kSideLimit, 0).SetFloat(1000);
  layers->Cell(kSideLimit, 1).SetFloat(2.0L / 3);
  layers->Cell(kBlowCount, 0).SetInteger(12);
  Open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  SaveScreenshot(*form, QStringLiteral("table_form"));
}

TEST_F(TableWindow, ScreenshotOfALongTableNarrowedByDragging) {
  layers->SetRowCount(25);
  Open();
  const QRect opened = form->geometry();
  // The same narrowing as DraggingTheRightEdgeInShowsWholeColumns, on 25 rows, so the screenshot
  // shows both scroll bars.
  form->resize(opened.width() - form->Grid()->columnWidth(4) - form->Grid()->columnWidth(3) / 2, opened.height());
  ASSERT_TRUE(form->Grid()->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(form->Grid()->verticalScrollBar()->isVisible());
  SaveScreenshot(*form, QStringLiteral("table_form_scrolled"));
}

}  // namespace
}  // namespace torva::frontend
