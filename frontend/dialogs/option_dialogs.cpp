/*
 * Builds the three option windows and the critical-depth fields they share, and moves values
 * between their widgets and a project's TProgramData. Each window fills its widgets in
 * FillFromProject, which its constructor also calls, and stores them in Commit. Commit checks
 * every box before it writes anything, so a refused entry leaves the project as it was. Bound
 * values go through a TRecordBoxes, which fills a box from a TProgramData member and writes it
 * back. The print interval, the editor command and the t-z check box are copied by hand.
 * TCriticalDepthFields holds the radio group and the depth box, and the window that lays them out
 * must call Bound after Fill.
 */
#include "dialogs/option_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

#include "controls/data_edit.h"
#include "controls/evaluator.h"
#include "controls/table_form.h"
#include "dialogs/record_boxes.h"
#include "model/program_data.h"

namespace torva::frontend {

namespace {

// A row of buttons ending in `close` at the right.
QHBoxLayout* CloseRow(QPushButton* close) {
  // The stretch takes all the spare width, so the button sits at the right edge at any window
  // width.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(close);
  return row;
}

// A box for a small whole number.
void NarrowForCount(QLineEdit* box) {
  // The width is that of eight zeros in the box's own font, and it is fixed, so the layout never
  // stretches the box.
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
}

}  // namespace

TCriticalDepthFields::TCriticalDepthFields(const std::array<QString, 3>& texts, QWidget* parent, IMessages* messages)
    : options_(new QButtonGroup(parent)), depth_(new TDataEdit(parent)), depthLabel_(new QLabel(parent)) {
  // Each button's id is the file code of its option, and texts[i] labels the i-th entry of
  // kCriticalDepthOptions, so `texts` must follow that order. Fill, Choice and UserDepthChosen
  // look buttons up by this id, and Write turns the checked id back into an option.
  for (std::size_t i = 0; i < kCriticalDepthOptions.size(); ++i) {
    options_->addButton(new QRadioButton(texts.at(i), parent), fileCode(kCriticalDepthOptions.at(i)));
  }
  depth_->SetMessages(messages);
  depth_->SetEditLabel(depthLabel_);
  depth_->SetUnitsString(QStringLiteral("L2"));
  WidenForValues(depth_);
  // Binding ties the box to TProgramData::CriticalDepth. From then on boxes_.Fill and boxes_.Write
  // move that member, and Accepted checks this box.
  boxes_.Bind(depth_, &TProgramData::CriticalDepth);
}

QRadioButton* TCriticalDepthFields::Choice(CriticalDepthOption option) const {
  // button() gives null for an id with no button, and qobject_cast passes that null through.
  return qobject_cast<QRadioButton*>(options_->button(fileCode(option)));
}

QHBoxLayout* TCriticalDepthFields::DepthRow() const {
  auto* row = new QHBoxLayout;
  // The row starts at the indent of the radio texts, so the depth box lines up under the choices'
  // texts and not under their indicators.
  row->addSpacing(ChoiceTextIndent(depth_->style()));
  row->addWidget(depth_);
  row->addWidget(depthLabel_);
  row->addStretch(1);
  return row;
}

// checkedId is -1 while nothing is checked, and that matches no code, so no check means the depth
// is not in use.
bool TCriticalDepthFields::UserDepthChosen() const { return options_->checkedId() == fileCode(CriticalDepthOption::UserDepth); }

void TCriticalDepthFields::Fill(const TProgramData& data) {
  // An option with no matching button leaves the checks as they were. setChecked does not emit
  // idClicked, so filling neither rebounds the box nor marks the project modified.
  if (QAbstractButton* choice = options_->button(fileCode(data.CriticalDepthOption))) choice->setChecked(true);
  // The units are set before the depth is filled, so the value and its label come out in the
  // project's unit system.
  depth_->SetUnits(data.Units);
  // This resets the box to the loose bound. The window must call Bound again once the chosen
  // option is known, as ShowDepth does.
  Bound(false);
  boxes_.Fill(data);
}

void TCriticalDepthFields::Bound(bool userDepth) {
  // Stored as a setting only (no move of the value onto the bound): the box's check refuses a depth
  // of 0 with the bound message instead.
  depth_->BeginLoad();
  // With the user depth chosen, the box refuses anything below kSmallestCriticalDepth; the tests
  // see 0 and -3 refused. Under the other options, values down to -kEntryBound pass, so a hidden
  // depth of 0 does not block a write-back.
  depth_->SetMinVal(userDepth ? kSmallestCriticalDepth : -kEntryBound);
  depth_->EndLoad();
}

bool TCriticalDepthFields::Write(TProgramData& data) {
  // The depth is written whatever the option, so a depth entered under the user option survives a
  // switch to another option.
  bool changed = boxes_.Write(data);
  const auto option = static_cast<CriticalDepthOption>(options_->checkedId());
  // The cast value is used only when a choice is checked (an id of 0 or more). With none checked,
  // the stored option stays as it is.
  if (options_->checkedId() >= 0 && option != data.CriticalDepthOption) {
    data.CriticalDepthOption = option;
    changed = true;
  }
  boxes_.Fill(data);
  return changed;
}

// The indent is the width of the radio indicator plus the gap before its label, both taken from
// the given style. For example, an indicator of 13 pixels and a gap of 4 give an indent of 17.
int ChoiceTextIndent(const QStyle* style) {
  return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
         style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
}

// ---------------------------------------------------------------------------------------------------
// Control Options

TControlOptionsWindow::TControlOptionsWindow(TProject& project, std::function<QString()> editorCommand,
                         std::function<void(const QString&)> setEditorCommand, QWidget* parent,
                         IMessages* messages)
    : TInputWindow(parent),
      project_(project),
      editorCommand_(std::move(editorCommand)),
      setEditorCommand_(std::move(setEditorCommand)) {
  setWindowTitle(QStringLiteral("Control Options"));

  // The increment is bound in boxes_, so it follows the project's units. Its min and max make the
  // box refuse anything outside kSmallestIncrement to kLongestIncrement.
  increment_ = new TDataEdit(this);
  incrementLabel_ = new QLabel(this);
  increment_->SetMessages(messages);
  increment_->SetEditLabel(incrementLabel_);
  increment_->SetCaption(QStringLiteral("Length of each computation &increment "));
  increment_->SetUnitsString(QStringLiteral("L2"));
  increment_->SetMaxVal(kLongestIncrement);
  increment_->SetMinVal(kSmallestIncrement);
  WidenForValues(increment_);
  boxes_.Bind(increment_, &TProgramData::IncrementLength);

  // The interval is not bound and has no units string: Commit checks it, rounds it and stores it
  // by hand.
  interval_ = new TDataEdit(this);
  auto* intervalLabel = new QLabel(this);
  interval_->SetMessages(messages);
  interval_->SetEditLabel(intervalLabel);
  interval_->SetCaption(QStringLiteral("&Print only every "));
  interval_->SetMaxVal(kWidestPrintInterval);
  interval_->SetMinVal(1);
  NarrowForCount(interval_);

  editor_ = new QLineEdit(this);
  // The minimum width is forty average characters in the box's own font.
  editor_->setMinimumWidth(editor_->fontMetrics().averageCharWidth() * 40);
  browseButton_ = new QPushButton(QStringLiteral("&Browse..."), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  // With autoDefault off, neither button becomes the default that Enter presses while the user
  // types in a box.
  for (QPushButton* button : {browseButton_, close_}) button->setAutoDefault(false);

  // A two-column grid puts both captions in column 0 and lines both boxes up in column 1.
  auto* control = new QGridLayout;
  control->addWidget(incrementLabel_, 0, 0);
  control->addWidget(increment_, 0, 1);
  control->addWidget(intervalLabel, 1, 0);
  auto* intervalRow = new QHBoxLayout;
  intervalRow->addWidget(interval_);
  intervalRow->addWidget(new QLabel(QStringLiteral("computation increment(s)"), this));
  intervalRow->addStretch(1);
  control->addLayout(intervalRow, 1, 1);

  auto* editorGroup = new QGroupBox(QStringLiteral("Text Editor"), this);
  auto* editorRow = new QHBoxLayout;
  editorRow->addWidget(editor_, 1);
  editorRow->addWidget(browseButton_);
  auto* editorNote = new QLabel(
      QStringLiteral("Leave the path empty to open text files in the system's default application."), this);
  editorNote->setWordWrap(true);
  auto* inEditor = new QVBoxLayout(editorGroup);
  inEditor->addLayout(editorRow);
  inEditor->addWidget(editorNote);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(control);
  layout->addSpacing(6);
  layout->addWidget(editorGroup);
  layout->addStretch(1);
  layout->addLayout(CloseRow(close_));

  // By default the picker is a file-open dialog that starts at the current path; SetBrowse
  // replaces it.
  browse_ = [this](const QString& preset) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Text Editor"), preset,
                                        QStringLiteral("Programs (*);;All Files (*)"));
  };
  connect(browseButton_, &QPushButton::clicked, this, &TControlOptionsWindow::Browse);
  connect(close_, &QPushButton::clicked, this, &TControlOptionsWindow::CloseRequested);

  // The window is filled once at construction, so it shows the project's values before it is first
  // activated.
  FillFromProject();
}

void TControlOptionsWindow::FillFromProject() {
  const TProgramData& d = project_.Data;
  // The units are set first, so the bound increment is shown and labelled in the project's system.
  increment_->SetUnits(d.Units);
  // The interval is set directly because it is not in boxes_.
  interval_->SetNumber(d.PrintInterval);
  boxes_.Fill(d);
  // An increment the analysis cannot take opens as the default, which the write-back then stores.
  if (d.IncrementLength < kSmallestIncrement) increment_->SetStoredNumber(DefaultIncrementLength(d.Units));
  // The command is read through the callback on every fill, so a change made elsewhere in the
  // program shows at the next activation.
  editor_->setText(editorCommand_());
}

bool TControlOptionsWindow::Commit() {
  // The focused box is checked first, then the bound increment whether or not it has focus. Both
  // checks come before any store.
  if (!ValidateEntry(focusWidget()) || !boxes_.Accepted()) return false;
  // The interval is checked last. When it is refused, it takes the focus itself, so the user lands
  // on the bad entry.
  if (!interval_->ValidateEntry()) {
    interval_->setFocus(Qt::OtherFocusReason);
    return false;
  }
  TProgramData& d = project_.Data;
  bool changed = boxes_.Write(d);
  // RoundHalfEven sends a half to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 2.6 gives 3.
  const auto interval = static_cast<int>(RoundHalfEven(interval_->Number()));
  if (interval != d.PrintInterval) {
    d.PrintInterval = interval;
    changed = true;
  }
  // Only a real change marks the project, so writing back unchanged values leaves it unmodified.
  if (changed) project_.MarkModified();
  // What the box shows now is what the project holds (the window may stay active after a write-back).
  boxes_.Fill(d);
  // The editor belongs to the program, not to the project.
  if (editor_->text() != editorCommand_()) setEditorCommand_(editor_->text());
  return true;
}

void TControlOptionsWindow::Browse() {
  // The picker starts at what the box holds. An empty result is taken as a cancel and keeps the
  // current path.
  const QString picked = browse_(editor_->text());
  if (!picked.isEmpty()) editor_->setText(picked);
}

// ---------------------------------------------------------------------------------------------------
// Critical Depths Used by US Army Method

TCriticalDepthWindow::TCriticalDepthWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TInputWindow(parent),
      project_(project),
      fields_({QStringLiteral("Original Recommendations (10 to 20 Pile Diameter based on the Density)."),
               QStringLiteral("Critical Depth at the Effective Stress Reaching ") +
                   QLatin1String(kUsaceCriticalStressText) + QStringLiteral("."),
               QStringLiteral("User-Specified Critical Depth")},
              this, messages) {
  setWindowTitle(QStringLiteral("Critical Depths Used by US Army Method"));

  auto* group = new QGroupBox(QStringLiteral("User Options"), this);
  auto* inGroup = new QGridLayout(group);
  // The choices fill grid rows 0 to 2 in kCriticalDepthOptions order, and the depth row goes in
  // row 3 below them.
  for (std::size_t row = 0; row < kCriticalDepthOptions.size(); ++row) {
    inGroup->addWidget(fields_.Choice(kCriticalDepthOptions.at(row)), static_cast<int>(row), 0);
  }
  // The box and its label keep their place while hidden, so that the window does not jump.
  for (QWidget* widget : {static_cast<QWidget*>(fields_.Depth()), static_cast<QWidget*>(fields_.DepthLabel())}) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
  }
  inGroup->addLayout(fields_.DepthRow(), 3, 0);

  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addStretch(1);
  layout->addLayout(CloseRow(close_));

  // idClicked fires on user clicks only, so Fill's setChecked stays silent. A click rebounds the
  // box and shows or hides the depth at once. It also marks the project modified right then,
  // before any write-back.
  connect(fields_.Options(), &QButtonGroup::idClicked, this, [this] {
    ShowDepth();
    project_.MarkModified();
  });
  connect(close_, &QPushButton::clicked, this, &TCriticalDepthWindow::CloseRequested);

  FillFromProject();
}

void TCriticalDepthWindow::FillFromProject() {
  // Fill leaves the loose bound in place, and ShowDepth then sets the bound and the visibility for
  // the option just filled.
  fields_.Fill(project_.Data);
  ShowDepth();
}

void TCriticalDepthWindow::ShowDepth() {
  const bool userDepth = fields_.UserDepthChosen();
  // Because the bound follows the option, Accepted refuses a depth that is not positive only while
  // the user depth is chosen.
  fields_.Bound(userDepth);
  fields_.Depth()->setVisible(userDepth);
  fields_.DepthLabel()->setVisible(userDepth);
}

bool TCriticalDepthWindow::Commit() {
  // A user-specified depth must be positive even when the box was never entered.
  if (!ValidateEntry(focusWidget()) || !fields_.Accepted()) return false;
  // Write returns true only when the option or the depth changed, so an unchanged write-back does
  // not mark the project.
  if (fields_.Write(project_.Data)) project_.MarkModified();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Option of Printing t-z Curves

TTzPrintOptionsWindow::TTzPrintOptionsWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TInputWindow(parent), project_(project), messages_(messages) {
  setWindowTitle(QStringLiteral("Option of Printing t-z Curves"));

  print_ = new QCheckBox(QStringLiteral("&Print Internally-Generated"), this);
  editDepths_ = new QPushButton(QStringLiteral("Edit Depths"), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  for (QPushButton* button : {editDepths_, close_}) button->setAutoDefault(false);

  auto* printLabel = new QLabel(QStringLiteral("t-z Curves for Verification"), this);
  // Indented under the check box's text.
  printLabel->setContentsMargins(print_->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                     print_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                                 0, 0, 0);

  auto* choice = new QVBoxLayout;
  // Zero spacing makes the label read as the second line of the check box's text.
  choice->setSpacing(0);
  choice->addWidget(print_);
  choice->addWidget(printLabel);
  auto* row = new QHBoxLayout;
  row->addLayout(choice);
  row->addSpacing(12);
  // The button is centred vertically against the two-line choice.
  row->addWidget(editDepths_, 0, Qt::AlignVCenter);
  row->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addSpacing(12);
  layout->addStretch(1);
  layout->addLayout(CloseRow(close_));
  // The minimum width is 56 average characters, so the two-line choice and the button fit on one
  // row.
  setMinimumWidth(fontMetrics().averageCharWidth() * 56);

  // clicked fires on user clicks and not on FillFromProject's setChecked, so only the user's
  // toggle marks the project modified. The button is enabled or disabled at once.
  connect(print_, &QCheckBox::clicked, this, [this](bool checked) {
    editDepths_->setEnabled(checked);
    project_.MarkModified();
  });
  connect(editDepths_, &QPushButton::clicked, this,
          [this] { TTableForm::ShowWindow(project_.TzDepths(), window(), messages_); });
  connect(close_, &QPushButton::clicked, this, &TTzPrintOptionsWindow::CloseRequested);

  FillFromProject();
}

void TTzPrintOptionsWindow::FillFromProject() {
  print_->setChecked(project_.Data.ExtraTzCurves);
  // The enabled state is set after the check, because setChecked does not run the clicked handler.
  editDepths_->setEnabled(print_->isChecked());
}

bool TTzPrintOptionsWindow::Commit() {
  const bool extra = print_->isChecked();
  // An unchanged flag returns before MarkModified, so a write-back leaves the modified state as it
  // was.
  if (extra == project_.Data.ExtraTzCurves) return true;
  project_.Data.ExtraTzCurves = extra;
  project_.MarkModified();
  return true;
}

}  // namespace torva::frontend
