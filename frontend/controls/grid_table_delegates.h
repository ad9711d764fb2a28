// In-place controls over the cells of a grid table model (grid_table_model.h):
// - TCellEditDelegate: a numeric entry box (TDataEdit) over integer and real cells, a plain edit line
//   over text cells. Leaving the box, Enter and Tab run the box's exit check and then the column's own
//   setting from text; a refusal is explained through the messages interface and the box stays open
//   with the focus, nothing committed.
// - TChoiceDelegate: a drop-down list of the value names over an enumeration cell; choosing an item sets
//   the cell's choice when it differs.
// - TNestedTableDelegate: a button captioned "<row>: <nested table's caption>" over a nested-table cell;
//   a click asks the model to open the nested table.
// The list and the button are meant to stay open as persistent editors, one per row.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

#include "controls/messages.h"

class QLineEdit;

namespace torva::frontend {

class TGridTableModel;

class TCellEditDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Messages go to `messages` (not owned; null shows message boxes).
  explicit TCellEditDelegate(IMessages* messages = nullptr, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  // Runs the exit check of `editor` and sets its text into its cell. On a refusal the message is shown,
  // the focus goes back into the editor and false is returned; on success the editor is closed with
  // `hint`. True as well for an editor with nothing left to commit.
  bool Commit(QWidget* editor, EndEditHint hint = NoHint);

  // Whether the editor commits when the focus leaves it for another control (on by default; a modal
  // table window commits only when cells change and when it closes).
  void SetCommitOnFocusLoss(bool on) { commitOnFocusLoss_ = on; }

 signals:
  // Enter was pressed in an editor and its text was committed; the view moves on from `index`.
  void entered(const QModelIndex& index);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // Sets the editor's text into its cell; shows the table's refusal.
  bool SetIntoCell(QLineEdit* editor, const QModelIndex& index) const;
  void Inform(const std::string& text) const;

  IMessages* messages_;
  bool commitOnFocusLoss_ = true;
};

class TChoiceDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Items of the lists created from now on in place of the column's value names (a dialog that offers
  // "Sand", "Clay" and, only sometimes, "Silt"); empty for the value names.
  void SetItemNames(QStringList names) { itemNames_ = std::move(names); }

  // Lines shown by the opened list.
  static constexpr int kListLines = 11;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  QStringList itemNames_;
};

class TNestedTableDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Caption of a cell's button in place of "<row>: <nested table's caption>" (a dialog's "Edit Layer 2");
  // unset for the cell's own caption.
  using TCaption = std::function<QString(const QModelIndex& index)>;
  void SetCaption(TCaption caption) { caption_ = std::move(caption); }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 private:
  TCaption caption_;
};

}  // namespace torva::frontend
