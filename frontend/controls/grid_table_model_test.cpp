// The grid table's Qt model over a small soil layer table: its shape and headers in both unit systems,
// cell texts and flags, typed texts committed through the columns' checks, row operations announced to
// the views, nested tables; then the in-place controls in a plain view.
#include "controls/grid_table_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "controls/grid_table_delegates.h"
#include "controls/grid_table_fixture_test.h"
#include "controls/test_case_name.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

class TableModel : public ::testing::Test, protected TSoilTableFixture {
 protected:
  TGridTableModel model{*layers};
};

TEST_F(TableModel, ShowsEveryRowAndTheVisibleColumns) {
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 5);  // the note column is hidden
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
  EXPECT_EQ(model.columnCount(model.index(0, 0)), 0);
  EXPECT_EQ(model.TableColumn(4), kBlowCount);
  EXPECT_EQ(model.ModelColumn(kNote), -1);
  EXPECT_FALSE(model.index(0, 5).isValid());
}

TEST_F(TableModel, HeaderRowsCarryTheUnitsOfTheTable) {
  EXPECT_EQ(model.HeaderRowCount(), 2);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Depth at Bottom \nof each Layer (ft)  ");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Max. Side Friction (lbs/ft^2)  \n");
  EXPECT_EQ(model.HeaderLine(0, 1), "");  // empty below a column's last line
  QSignalSpy headers(&model, &TGridTableModel::headerDataChanged);
  QSignalSpy cells(&model, &TGridTableModel::dataChanged);
  layers->SetUnits(kSIUnits);
  ASSERT_GE(headers.count(), 1);
  EXPECT_EQ(headers.at(0).at(0).value<Qt::Orientation>(), Qt::Horizontal);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Depth at Bottom \nof each Layer (m)  ");
  EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Max. Side Friction (kN/m^2)  \n");
  // Every converted value is announced: 10 ft is 3.048 m.
  EXPECT_GE(cells.count(), 1);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "3.048");
}

TEST_F(TableModel, RowNumbersCountRowGroups) {
  layers->SetRowGroup(2);
  layers->SetRowCount(6);
  std::vector<int> numbers;
  for (int r = 0; r < model.rowCount(); ++r) numbers.push_back(model.headerData(r, Qt::Vertical).toInt());
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 2, 2, 3, 3}));
}

TEST_F(TableModel, CellsShowTheTableTextForms) {
  layers->Cell(kSideLimit, 0).SetFloat(1.0L / 3);
  layers->Cell(kType, 1).SetInteger(2);
  EXPECT_EQ(model.data(model.index(0, 3)).toString(), "0.33333333");  // 8 significant digits
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "10");
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), "clay");
  EXPECT_EQ(model.data(model.index(1, 0), Qt::EditRole).toInt(), 2);
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "1: Sand Layer Data");
  EXPECT_EQ(model.data(model.index(1, 2)).toString(), "2: Clay Layer Data");
  EXPECT_EQ(model.data(model.index(2, 4)).toString(), "0");
}

TEST_F(TableModel, OnlyTypedCellsAreSelectable) {
  const Qt::ItemFlags typed = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsEnabled | Qt::ItemIsEditable);  // drop-down list
  EXPECT_EQ(model.flags(model.index(0, 1)), typed);
  EXPECT_EQ(model.flags(model.index(0, 2)), Qt::ItemIsEnabled);  // button
  EXPECT_EQ(model.flags(model.index(0, 3)), typed);
  EXPECT_EQ(model.flags(model.index(0, 4)), typed);
  EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
}

TEST_F(TableModel, TypedTextGoesThroughTheColumn) {
  QSignalSpy changed(&model, &TGridTableModel::dataChanged);
  EXPECT_TRUE(model.setData(model.index(1, 3), "2*1000"));
  EXPECT_EQ(layers->GetFloat(kSideLimit, 1), 2000);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(1, 3));
  const auto roles = changed.at(0).at(2).value<QList<int>>();
  EXPECT_TRUE(roles.contains(Qt::DisplayRole));
  EXPECT_TRUE(roles.contains(Qt::EditRole));
  EXPECT_TRUE(layers->IsChanged());
}

TEST_F(TableModel, RefusedTextLeavesTheCellAndKeepsTheMessage) {
  QSignalSpy changed(&model, &TGridTableModel::dataChanged);
  EXPECT_FALSE(model.setData(model.index(1, 3), "abc"));
  EXPECT_EQ(model.LastError(), "Entry could not be evaluated:\rinvalid character(s) in expression");
  EXPECT_THROW(model.SetCellText(model.index(2, 4), "2.5*"), EAssignError);
  EXPECT_EQ(layers->GetFloat(kSideLimit, 1), 0);
  EXPECT_EQ(changed.count(), 0);
  // An integer cell with the table window open refuses a fraction and a value out of bounds.
  layers->SetWindowOpen(true);
  EXPECT_FALSE(model.setData(model.index(0, 4), "2.5"));
  EXPECT_EQ(model.LastError(), "Entry must be an integer.");
  EXPECT_FALSE(model.setData(model.index(0, 4), "150"));
  EXPECT_EQ(model.LastError(), "Entry must be between 0 and 100.");
  EXPECT_TRUE(model.setData(model.index(0, 4), "100.00000000001"));
  EXPECT_EQ(layers->GetInteger(kBlowCount, 0), 100);
}

TEST_F(TableModel, NewChoiceGivesTheRowAFreshNestedTable) {
  TGridTable* before = model.NestedTable(model.index(1, 2));
  ASSERT_NE(before, nullptr);
  before->Cell(0, 0).SetFloat(99);
  QSignalSpy changed(&model, &TGridTableModel::dataChanged);
  EXPECT_TRUE(model.setData(model.index(1, 0), 2));
  TGridTable* after = model.NestedTable(model.index(1, 2));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Caption(), "Clay Layer Data");
  EXPECT_EQ(after->GetFloat(0, 0), 110);  // the clay template's default, not the sand value
  bool buttonRefreshed = false;
  for (const auto& signal : changed) buttonRefreshed |= signal.at(0).toModelIndex() == model.index(1, 2);
  EXPECT_TRUE(buttonRefreshed);
  // The same choice again changes nothing.
  after->Cell(0, 0).SetFloat(105);
  EXPECT_TRUE(model.setData(model.index(1, 0), 2));
  EXPECT_EQ(model.NestedTable(model.index(1, 2))->GetFloat(0, 0), 105);
  EXPECT_EQ(model.NestedTable(model.index(1, 1)), nullptr);
}

struct RowOperationCase {
  const char* name;
  int rowGroup;
  int rows;
  char operation;  // 'a' add, 'i' insert, 'd' delete
  int at;
  int first;  // rows announced to the views
  int last;
  int rowsAfter;
};

void PrintTo(const RowOperationCase& c, std::ostream* os) { *os << c.name; }

class TableModelRows : public TableModel, public ::testing::WithParamInterface<RowOperationCase> {};

TEST_P(TableModelRows, AnnouncesTheRowGroup) {
  const RowOperationCase& c = GetParam();
  layers->SetRowGroup(c.rowGroup);
  layers->SetRowCount(c.rows);
  QSignalSpy inserting(&model, &TGridTableModel::rowsAboutToBeInserted);
  QSignalSpy removing(&model, &TGridTableModel::rowsAboutToBeRemoved);
  QSignalSpy reset(&model, &TGridTableModel::modelReset);
  switch (c.operation) {
    case 'a':
      model.AddRows();
      break;
    case 'i':
      model.InsertRows(c.at);
      break;
    default:
      model.DeleteRows(c.at);
  }
  QSignalSpy& announced = c.operation == 'd' ? removing : inserting;
  ASSERT_EQ(announced.count(), 1);
  EXPECT_EQ(announced.at(0).at(1).toInt(), c.first);
  EXPECT_EQ(announced.at(0).at(2).toInt(), c.last);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(model.rowCount(), c.rowsAfter);
  EXPECT_EQ(layers->RowCount(), c.rowsAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TableModelRows, ::testing::Values(
    RowOperationCase{"add one row at the end",                  1, 3, 'a', 0, 3, 3, 4},
    RowOperationCase{"add a group of two at the end",           2, 4, 'a', 0, 4, 5, 6},
    RowOperationCase{"insert before row 1",                     1, 3, 'i', 1, 1, 1, 4},
    RowOperationCase{"insert before the group of row 3",        2, 4, 'i', 3, 2, 3, 6},
    RowOperationCase{"insert at the row count appends",         2, 4, 'i', 4, 4, 5, 6},
    RowOperationCase{"delete row 0",                            1, 3, 'd', 0, 0, 0, 2},
    RowOperationCase{"delete the group of row 3",               2, 6, 'd', 3, 2, 3, 4}),
    TCaseName());
// clang-format on

TEST_F(TableModel, InsertedRowsHoldDefaultsAndLaterRowsMoveDown) {
  layers->Cell(kType, 1).SetInteger(2);
  model.NestedTable(model.index(1, 2))->Cell(1, 1).SetInteger(3);  // adhesion method of layer 2
  model.InsertRows(1);
  EXPECT_EQ(layers->GetInteger(kType, 1), 1);
  EXPECT_EQ(layers->GetFloat(kDepth, 1), 0);
  EXPECT_EQ(model.data(model.index(1, 2)).toString(), "2: Sand Layer Data");
  EXPECT_EQ(layers->GetInteger(kType, 2), 2);
  EXPECT_EQ(layers->GetFloat(kDepth, 2), 20);
  EXPECT_EQ(model.data(model.index(2, 2)).toString(), "3: Clay Layer Data");  // renumbered
  EXPECT_EQ(model.NestedTable(model.index(2, 2))->GetInteger(1, 1), 3);
  EXPECT_EQ(model.NestedTable(model.index(2, 2))->WindowCaption(), "Clay Layer Data 3");
}

TEST_F(TableModel, CopyingARowCopiesTheWholeLayer) {
  layers->Cell(kType, 0).SetInteger(2);
  model.NestedTable(model.index(0, 2))->Cell(1, 0).SetInteger(4);
  layers->Cell(kSideLimit, 0).SetFloat(500);
  QSignalSpy changed(&model, &TGridTableModel::dataChanged);
  model.CopyRow(0, 2);
  EXPECT_EQ(layers->GetInteger(kType, 2), 2);
  EXPECT_EQ(layers->GetFloat(kDepth, 2), 10);
  EXPECT_EQ(layers->GetFloat(kSideLimit, 2), 500);
  TGridTable* copied = model.NestedTable(model.index(2, 2));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, model.NestedTable(model.index(0, 2)));  // a copy, not the same table
  EXPECT_EQ(copied->GetInteger(1, 0), 4);
  EXPECT_GE(changed.count(), 4);
}

TEST_F(TableModel, RowsChangedElsewhereResetTheViews) {
  QSignalSpy reset(&model, &TGridTableModel::modelReset);
  layers->AddRows();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.rowCount(), 4);
  layers->Column(kNote).SetVisible(true);
  EXPECT_EQ(reset.count(), 2);
  EXPECT_EQ(model.columnCount(), 6);
}

TEST_F(TableModel, NestedTableIsOpenedByItsOwner) {
  QSignalSpy requested(&model, &TGridTableModel::nestedTableRequested);
  model.OpenNestedTable(model.index(2, 2));
  ASSERT_EQ(requested.count(), 1);
  EXPECT_EQ(requested.at(0).at(0).value<TGridTable*>(), layers->GetTable(kLayerData, 2));
  model.OpenNestedTable(model.index(2, 1));  // not a nested-table cell
  EXPECT_EQ(requested.count(), 1);
}

TEST(TableModelLifetime, TableDestroyedEmptiesTheModel) {
  TSoilTableFixture fixture;
  TGridTableModel model(*fixture.layers);
  QSignalSpy destroyed(&model, &TGridTableModel::tableDestroyed);
  fixture.layers.reset();
  EXPECT_EQ(destroyed.count(), 1);
  EXPECT_EQ(model.Table(), nullptr);
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 0);
  EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
}

// ---------------------------------------------------------------------------------------------------
// In-place controls in a plain view

class InPlaceControls : public TableModel {
 protected:
  void SetUp() override {
    view.setModel(&model);
    view.setItemDelegateForColumn(0, &choices);
    view.setItemDelegateForColumn(1, &entries);
    view.setItemDelegateForColumn(2, &buttons);
    view.setItemDelegateForColumn(3, &entries);
    view.resize(700, 300);
    ASSERT_NO_FATAL_FAILURE(Activate(view));
  }

  QLineEdit* TypeInto(int row, int column, const QString& text) {
    return TypeIntoCell(view, model.index(row, column), text);
  }

  RecordingMessages messages;
  TCellEditDelegate entries{&messages};
  TChoiceDelegate choices;
  TNestedTableDelegate buttons;
  QTableView view;
};

TEST_F(InPlaceControls, NumericEntryIsAnEntryBox) {
  QLineEdit* editor = TypeInto(0, 1, "2*pi");
  ASSERT_NE(editor, nullptr);
  EXPECT_NE(qobject_cast<TDataEdit*>(editor), nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  // The expression's value at full precision; the cell's text has 8 digits.
  EXPECT_EQ(layers->GetFloat(kDepth, 0), EvaluateExpression("2*pi"));
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "6.2831853");
  EXPECT_EQ(view.indexWidget(model.index(0, 1)), nullptr);
  EXPECT_TRUE(messages.informations.empty());
}

struct RefusedEntryCase {
  char leaving;  // 'e' Enter, 't' Tab, 'f' focus to another control
  const char* typed;
  const char* message;
};

void PrintTo(const RefusedEntryCase& c, std::ostream* os) { *os << c.leaving << ' ' << c.typed; }

class RefusedEntry : public InPlaceControls, public ::testing::WithParamInterface<RefusedEntryCase> {};

TEST_P(RefusedEntry, KeepsTheEditorOpenAndTheCellAsItWas) {
  const RefusedEntryCase& c = GetParam();
  QPushButton elsewhere("elsewhere", &view);
  elsewhere.show();
  QLineEdit* editor = TypeInto(1, 3, c.typed);
  ASSERT_NE(editor, nullptr);
  switch (c.leaving) {
    case 'e':
      QTest::keyClick(editor, Qt::Key_Return);
      break;
    case 't':
      QTest::keyClick(editor, Qt::Key_Tab);
      break;
    default:
      elsewhere.setFocus(Qt::MouseFocusReason);
  }
  EXPECT_EQ(messages.informations, std::vector<std::string>{c.message});
  EXPECT_EQ(view.indexWidget(model.index(1, 3)), editor) << "the editor was closed";
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->text(), c.typed);
  EXPECT_EQ(layers->GetFloat(kSideLimit, 1), 0);
  EXPECT_FALSE(layers->IsChanged());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RefusedEntry, ::testing::Values(
    RefusedEntryCase{'e', "abc",  "Entry could not be evaluated:\rinvalid character(s) in expression"},
    RefusedEntryCase{'t', "2*(3", "Entry could not be evaluated:\rinvalid character(s) in expression"},
    RefusedEntryCase{'f', "abc",  "Entry could not be evaluated:\rinvalid character(s) in expression"}),
    TCaseName());
// clang-format on

TEST_F(InPlaceControls, DropDownListSetsTheChoice) {
  const QModelIndex cell = model.index(2, 0);
  view.openPersistentEditor(cell);
  auto* list = qobject_cast<QComboBox*>(view.indexWidget(cell));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(1), "clay");
  EXPECT_EQ(list->maxVisibleItems(), 11);
  EXPECT_EQ(list->currentIndex(), 0);
  list->setCurrentIndex(1);
  emit list->activated(1);  // as the user's choice
  EXPECT_EQ(layers->GetInteger(kType, 2), 2);
  EXPECT_EQ(layers->GetTable(kLayerData, 2)->Caption(), "Clay Layer Data");
  // A change from elsewhere shows in the list.
  layers->Cell(kType, 2).SetInteger(1);
  EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(InPlaceControls, ButtonShowsTheNestedTableAndAsksToOpenIt) {
  const QModelIndex cell = model.index(0, 2);
  view.openPersistentEditor(cell);
  auto* button = qobject_cast<QPushButton*>(view.indexWidget(cell));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "1: Sand Layer Data");
  QSignalSpy requested(&model, &TGridTableModel::nestedTableRequested);
  button->click();
  ASSERT_EQ(requested.count(), 1);
  EXPECT_EQ(requested.at(0).at(0).value<TGridTable*>(), layers->GetTable(kLayerData, 0));
  layers->Cell(kType, 0).SetInteger(2);
  EXPECT_EQ(button->text(), "1: Clay Layer Data");
}

TEST_F(InPlaceControls, DialogsMayNameTheItemsAndCaptionTheButtons) {
  choices.SetItemNames({"Sand", "Clay"});
  buttons.SetCaption([](const QModelIndex& index) { return QStringLiteral("Edit Layer %1").arg(index.row() + 1); });
  view.openPersistentEditor(model.index(1, 0));
  view.openPersistentEditor(model.index(1, 2));
  auto* list = qobject_cast<QComboBox*>(view.indexWidget(model.index(1, 0)));
  auto* button = qobject_cast<QPushButton*>(view.indexWidget(model.index(1, 2)));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(list->itemText(0), "Sand");
  EXPECT_EQ(list->itemText(1), "Clay");
  EXPECT_EQ(button->text(), "Edit Layer 2");
  emit list->activated(1);
  EXPECT_EQ(layers->GetInteger(kType, 1), 2);
}

}  // namespace
}  // namespace torva::frontend
