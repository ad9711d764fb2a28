// Typing into a cell, and a small soil layer table for the tests of the table's model and window: a
// choice of soil type, the depth at the bottom, a layer property table per layer (sand or clay
// template), a limit in lbs/ft^2, a blow count from 0 to 100 and a hidden note column; each test in a
// registry of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

#include "controls/grid_table.h"
#include "testing/recording_messages.h"

namespace torva::frontend {

// Opens the entry box of `cell` in `view`, gives it the focus and types `text` into it as the user would
// after clearing it; nullptr when no entry box opened.
inline QLineEdit* TypeIntoCell(QAbstractItemView& view, const QModelIndex& cell, const QString& text) {
  view.setFocus(Qt::OtherFocusReason);
  view.setCurrentIndex(cell);
  view.edit(cell);
  auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(cell));
  if (editor == nullptr) return nullptr;
  editor->setFocus(Qt::OtherFocusReason);
  editor->clear();
  QTest::keyClicks(editor, text);
  return editor;
}

struct TSoilTableFixture {
  using Headers = std::vector<std::string>;

  // Table columns; the note column is hidden, so model columns are the table columns 0 to 5.
  static constexpr int kType = 0, kDepth = 1, kLayerData = 2, kSideLimit = 3, kBlowCount = 4, kNote = 5;

  TSoilTableFixture() {
    sand = Template("Sand Layer Data", 1);
    sand->AddColumn(std::make_unique<TFloatColumn>(Headers{"Unit Weight"}, "F/L2^3", 120));
    clay = Template("Clay Layer Data", 2);
    clay->AddColumn(std::make_unique<TFloatColumn>(Headers{"Unit Weight"}, "F/L2^3", 110));
    clay->AddColumn(std::make_unique<TIntColumn>(Headers{"Adhesion Method"}, 0, 0, 4));

    layers = std::make_unique<TGridTable>(registry);
    layers->SetCaption("Soil Properties");
    layers->SetTopLeft("Layer");
    layers->SetMaxRows(40);
    layers->AddColumn(std::make_unique<TEnumColumn>(Headers{"Soil Type"}, Headers{"sand", "clay"}));
    layers->AddColumn(std::make_unique<TFloatColumn>(Headers{"Depth at Bottom ", "of each Layer"}, "L2"));
    layers->AddColumn(std::make_unique<TTableColumn>(Headers{"Layer Data"}, std::vector<int>{1, 2}));
    layers->AddColumn(std::make_unique<TFloatColumn>(Headers{"Max. Side Friction"}, "F/L2^2"));
    layers->AddColumn(std::make_unique<TIntColumn>(Headers{"Blow Counts"}, 0, 0, 100));
    layers->AddColumn(std::make_unique<TStringColumn>(Headers{"Note"}, "none")).SetVisible(false);
    layers->SetRowCount(3);
    for (int r = 0; r < 3; ++r) layers->Cell(kDepth, r).SetFloat(10 * (r + 1));
    layers->ResetChanged();
  }

  std::unique_ptr<TGridTable> Template(const std::string& caption, int identifier) {
    auto table = std::make_unique<TGridTable>(registry);
    table->SetIdentifier(identifier);
    table->SetCaption(caption);
    table->SetTopLeft("Location, 1=Top, 2=Bottom");
    table->SetMinRows(2);
    table->SetMaxRows(2);
    table->SetRowCount(2);
    return table;
  }

  TTableRegistry registry;  // outlives the tables
  std::unique_ptr<TGridTable> sand;
  std::unique_ptr<TGridTable> clay;
  std::unique_ptr<TGridTable> layers;
};

}  // namespace torva::frontend
