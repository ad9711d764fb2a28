// In-place controls of the grid table model: entry boxes that commit through the columns' checks,
// drop-down lists over choices and buttons over nested tables.
#include "controls/grid_table_delegates.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPushButton>

#include "controls/data_edit.h"
#include "controls/grid_table_model.h"
#include "controls/qt_text.h"

namespace torva::frontend {
namespace {

// Properties an editor carries: the cell it edits, and whether its text has gone into the cell (the
// view takes the focus from an editor it closes, which must not commit it once more).
constexpr const char* kCellProperty = "torvaCell";
constexpr const char* kCommittedProperty = "torvaCommitted";
// The text as typed, kept while the entry box's exit check rewrites it.
constexpr const char* kTypedProperty = "torvaTyped";

QModelIndex CellOf(const QWidget* editor) {
  return editor->property(kCellProperty).value<QPersistentModelIndex>();
}

TGridTableModel* TableModelOf(const QModelIndex& index) {
  return const_cast<TGridTableModel*>(qobject_cast<const TGridTableModel*>(index.model()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Entry boxes

TCellEditDelegate::TCellEditDelegate(IMessages* messages, QObject* parent)
    : QStyledItemDelegate(parent), messages_(messages) {}

QWidget* TCellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
  const TGridTableModel* model = TableModelOf(index);
  const bool numeric = model == nullptr || model->Kind(index.column()) == TColumnKind::Int ||
                       model->Kind(index.column()) == TColumnKind::Float;
  QLineEdit* editor = nullptr;
  if (numeric) {
    // An unbounded box: the integer column's own check gives the table's messages ("Entry must be
    // between 0 and 100.").
    auto* edit = new TDataEdit(parent);
    edit->SetMessages(messages_);
    editor = edit;
  } else {
    editor = new QLineEdit(parent);
  }
  editor->setFrame(false);
  editor->setProperty(kCellProperty, QVariant::fromValue(QPersistentModelIndex(index)));
  return editor;
}

void TCellEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(index.data(Qt::EditRole).toString());
}

void TCellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr || editor->property(kCommittedProperty).toBool()) return;
  if (SetIntoCell(line, index)) editor->setProperty(kCommittedProperty, true);
}

bool TCellEditDelegate::SetIntoCell(QLineEdit* editor, const QModelIndex& index) const {
  // The text as typed goes into the cell, so the cell holds the expression's value at full precision
  // and not the entry box's 18-digit rewrite of it.
  const QVariant typedText = editor->property(kTypedProperty);
  const std::string typed = (typedText.isValid() ? typedText.toString() : editor->text()).toStdString();
  TGridTableModel* model = TableModelOf(index);
  if (model == nullptr) {
    return const_cast<QAbstractItemModel*>(index.model())->setData(index, ToQString(typed), Qt::EditRole);
  }
  try {
    model->SetCellText(index, typed);
    return true;
  } catch (const EAssignError& e) {
    Inform(e.what());
    return false;
  }
}

bool TCellEditDelegate::Commit(QWidget* editor, EndEditHint hint) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr || editor->property(kCommittedProperty).toBool()) return true;
  const QModelIndex index = CellOf(editor);
  if (!index.isValid()) return true;
  line->setProperty(kTypedProperty, line->text());
  bool accepted = true;
  if (auto* edit = qobject_cast<TDataEdit*>(editor)) accepted = edit->ValidateEntry();
  if (accepted) accepted = SetIntoCell(line, index);
  line->setProperty(kTypedProperty, QVariant());
  if (!accepted) {
    if (line->isVisible()) {
      line->setFocus(Qt::OtherFocusReason);
      line->selectAll();
    }
    return false;
  }
  editor->setProperty(kCommittedProperty, true);
  emit closeEditor(editor, hint);
  return true;
}

bool TCellEditDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QLineEdit*>(object);
  if (editor == nullptr) return QStyledItemDelegate::eventFilter(object, event);
  if (editor->property(kCommittedProperty).toBool()) {
    // Closing: nothing more goes into the cell.
    return event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress;
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      const QModelIndex index = CellOf(editor);
      if (Commit(editor)) emit entered(index);
      return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      Commit(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
      return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
  if (event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The window losing the activation, or a popup, leaves the entry alone; the table window decides
    // about a deactivation itself.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return true;
    if (!commitOnFocusLoss_) return true;
    Commit(editor);
    return true;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

void TCellEditDelegate::Inform(const std::string& text) const {
  if (messages_ != nullptr) {
    messages_->Information(text);
  } else {
    TMessageBoxMessages().Information(text);
  }
}

// ---------------------------------------------------------------------------------------------------
// Drop-down lists

QWidget* TChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
  auto* list = new QComboBox(parent);
  list->setMaxVisibleItems(kListLines);
  if (!itemNames_.isEmpty()) {
    list->addItems(itemNames_);
  } else if (const TGridTableModel* model = TableModelOf(index)) {
    if (const TColumn* column = model->ColumnAt(index.column()); column && column->Kind() == TColumnKind::Enum) {
      for (const std::string& name : static_cast<const TEnumColumn*>(column)->ValueNames()) {
        list->addItem(ToQString(name));
      }
    }
  }
  const QPersistentModelIndex cell(index);
  connect(list, &QComboBox::activated, list, [cell](int item) {
    if (!cell.isValid()) return;
    auto* model = const_cast<QAbstractItemModel*>(cell.model());
    if (model->data(cell, Qt::EditRole).toInt() != item + 1) model->setData(cell, item + 1, Qt::EditRole);
  });
  return list;
}

void TChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* list = qobject_cast<QComboBox*>(editor)) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index.data(Qt::EditRole).toInt() - 1);
  }
}

void TChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* list = qobject_cast<QComboBox*>(editor);
  if (list == nullptr || list->currentIndex() < 0) return;
  if (model->data(index, Qt::EditRole).toInt() != list->currentIndex() + 1) {
    model->setData(index, list->currentIndex() + 1, Qt::EditRole);
  }
}

// ---------------------------------------------------------------------------------------------------
// Nested-table buttons

QWidget* TNestedTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  auto* button = new QPushButton(parent);
  button->setAutoDefault(false);
  const QPersistentModelIndex cell(index);
  connect(button, &QPushButton::clicked, button, [cell] {
    if (TGridTableModel* model = TableModelOf(cell)) model->OpenNestedTable(cell);
  });
  return button;
}

void TNestedTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* button = qobject_cast<QPushButton*>(editor)) {
    // A caption is plain text: an ampersand in a table's caption is no accelerator.
    const QString caption = caption_ ? caption_(index) : index.data(Qt::DisplayRole).toString();
    button->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
  }
}

}  // namespace torva::frontend
