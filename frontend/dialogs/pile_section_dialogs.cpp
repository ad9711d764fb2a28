#include "dialogs/pile_section_dialogs.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <string>

#include "controls/data_edit.h"
#include "controls/evaluator.h"
#include "model/program_data.h"

namespace torva::frontend {

namespace {

constexpr const char* kStickupMessage = "Pile Stickup Length should be a positive number\rIt will be set as 0";

}  // namespace

// ---------------------------------------------------------------------------------------------------
// What both windows share

TPileSectionWindow::TPileSectionWindow(TProject& project, bool circular, QWidget* parent, IMessages* messages)
    : TInputWindow(parent),
      project_(project),
      messages_(messages),
      drawing_(new TPileDrawing(circular, this)),
      grid_(new QGridLayout),
      column_(new QVBoxLayout),
      close_(new QPushButton(QStringLiteral("Close"), this)) {
  close_->setAutoDefault(false);
  column_->addLayout(grid_);
  grid_->setColumnStretch(0, 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(column_, 1);
  layout->addWidget(drawing_);

  connect(close_, &QPushButton::clicked, this, &TPileSectionWindow::CloseRequested);
  connect(drawing_, &TPileDrawing::markClicked, this, [this](TPileMark mark) {
    if (TDataEdit* box = BoxOf(mark); box != nullptr && box->isEnabled()) box->setFocus(Qt::MouseFocusReason);
  });
}

TDataEdit* TPileSectionWindow::AddBox(const QString& caption, const QString& unitsPattern,
                                      TRecordBoxes::TField field, std::optional<TPileMark> mark) {
  auto* box = new TDataEdit(this);
  auto* label = new QLabel(this);
  box->SetEditLabel(label);
  box->SetCaption(caption);
  box->SetUnitsString(unitsPattern);
  box->SetMessages(messages_);
  WidenForValues(box);
  const int row = static_cast<int>(allBoxes_.size());
  grid_->addWidget(label, row, 0);
  grid_->addWidget(box, row, 1);
  boxes_.Bind(box, field);
  allBoxes_.push_back(box);
  if (mark) markBoxes_.at(static_cast<std::size_t>(*mark)) = box;
  connect(box, &QLineEdit::textChanged, this, &TPileSectionWindow::UserChanged);
  if (mark == TPileMark::PSL) connect(box, &TDataEdit::entryExit, this, &TPileSectionWindow::CheckStickup);
  return box;
}

void TPileSectionWindow::FinishLayout() {
  column_->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  column_->addLayout(buttons);
}

void TPileSectionWindow::FillFromProject() {
  filling_ = true;
  for (TDataEdit* box : allBoxes_) box->SetUnits(project_.Data.Units);
  boxes_.Fill(project_.Data);
  ApplyRules();
  filling_ = false;
}

void TPileSectionWindow::UserChanged() {
  if (!filling_) project_.MarkModified();
}

void TPileSectionWindow::CheckStickup() {
  TDataEdit* box = StickupBox();
  long double value = 0;
  try {
    value = EvaluateExpression(box->text().toStdString());
  } catch (const std::exception&) {
    return;  // not a number: the box's own check explains it
  }
  if (!(value < 0)) return;
  if (messages_) {
    messages_->Information(kStickupMessage);
  } else {
    TMessageBoxMessages(this).Information(kStickupMessage);
  }
  box->SetNumber(0);
  box->setFocus(Qt::OtherFocusReason);
}

bool TPileSectionWindow::Commit() {
  if (!ValidateEntry(focusWidget()) || !boxes_.Accepted()) return false;
  TProgramData& d = project_.Data;
  const bool boxesChanged = boxes_.Write(d);
  const bool choicesChanged = WriteChoices(d);
  if (boxesChanged || choicesChanged) project_.MarkModified();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// "Circular Pile Properties"

TCircularSectionWindow::TCircularSectionWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TPileSectionWindow(project, true, parent, messages) {
  setWindowTitle(QStringLiteral("Circular Pile Properties"));

  AddBox(QStringLiteral("&Outer Diameter, OD"), QStringLiteral("L1"), &TProgramData::OuterDiameter, TPileMark::OD);
  AddBox(QStringLiteral("&Inner Diameter, ID"), QStringLiteral("L1"), &TProgramData::InnerDiameter, TPileMark::ID);
  AddBox(QStringLiteral("&Total Length, TL"), QStringLiteral("L2"), &TProgramData::TotalLength, TPileMark::TL);
  AddBox(QStringLiteral("&Pile Stickup Length, PSL"), QStringLiteral("L2"), &TProgramData::StickupLength,
         TPileMark::PSL);
  AddBox(QStringLiteral("Zero-&Friction Length from Ground, ZFL"), QStringLiteral("L2"),
         &TProgramData::ZeroFrictionLength, TPileMark::ZFL);
  AddBox(QStringLiteral("Inner &Diameter of Lower-End Section, EID"), QStringLiteral("L1"),
         &TProgramData::EndSectionDiameter, TPileMark::EID);
  AddBox(QStringLiteral("&Lower End Section Length, ESL"), QStringLiteral("L2"), &TProgramData::EndSectionLength,
         TPileMark::ESL);

  note_ = new QLabel(QStringLiteral("(Note: leave values of end section as zero if none is present)"), this);
  Column()->addWidget(note_);

  plugGroup_ = new QGroupBox(QStringLiteral("Plugged / Unplugged Conditions "), this);
  plugConditions_ = new QButtonGroup(this);
  auto* plugs = new QVBoxLayout(plugGroup_);
  const std::array<const char*, 3> captions = {"Internal Pile Plug Calculated by Program",
                                               "Plugged for open-ended pile", "Unplugged for open-ended pile"};
  for (int condition = 0; condition < 3; ++condition) {
    auto* choice = new QRadioButton(QString::fromLatin1(captions.at(static_cast<std::size_t>(condition))), plugGroup_);
    plugConditions_->addButton(choice, condition);
    plugChoices_.at(static_cast<std::size_t>(condition)) = choice;
    plugs->addWidget(choice);
    connect(choice, &QRadioButton::clicked, this, &TCircularSectionWindow::UserChanged);
  }
  Column()->addWidget(plugGroup_);
  FinishLayout();

  FillFromProject();
}

void TCircularSectionWindow::ApplyRules() {
  const TProgramData& d = project_.Data;
  const bool bore = hasBore(d.PileType, d.Circular);
  const bool endSection = bore && !d.ClosedEnd;
  BoxOf(TPileMark::ID)->setEnabled(bore);
  BoxOf(TPileMark::EID)->setEnabled(endSection);
  BoxOf(TPileMark::ESL)->setEnabled(endSection);
  Drawing()->SetMarkEnabled(TPileMark::ID, bore);
  Drawing()->SetMarkEnabled(TPileMark::EID, endSection);
  Drawing()->SetMarkEnabled(TPileMark::ESL, endSection);
  note_->setEnabled(endSection);
  if (!bore) {
    for (TPileMark mark : {TPileMark::ID, TPileMark::ESL, TPileMark::EID}) BoxOf(mark)->SetNumber(0);
  }
  plugGroup_->setVisible(endSection);
  if (QAbstractButton* choice = plugConditions_->button(fileCode(d.PlugCondition))) choice->setChecked(true);
}

bool TCircularSectionWindow::WriteChoices(TProgramData& data) {
  const int condition = plugConditions_->checkedId();
  if (condition < 0 || static_cast<PlugCondition>(condition) == data.PlugCondition) return false;
  data.PlugCondition = static_cast<PlugCondition>(condition);
  return true;
}

// ---------------------------------------------------------------------------------------------------
// "Noncircular Pile Properties"

TNoncircularSectionWindow::TNoncircularSectionWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TPileSectionWindow(project, false, parent, messages) {
  setWindowTitle(QStringLiteral("Noncircular Pile Properties"));

  AddBox(QStringLiteral("&Total Length, TL"), QStringLiteral("L2"), &TProgramData::TotalLength, TPileMark::TL);
  AddBox(QStringLiteral("&Pile Stickup Length, PSL"), QStringLiteral("L2"), &TProgramData::StickupLength,
         TPileMark::PSL);
  AddBox(QStringLiteral("Zero-&Friction from Length Ground, ZFL"), QStringLiteral("L2"),
         &TProgramData::ZeroFrictionLength, TPileMark::ZFL);
  perimeter_ = AddBox(QStringLiteral("&Perimeter for Noncircular Section "), QStringLiteral("L1"),
                      &TProgramData::Perimeter);
  tipArea_ = AddBox(QStringLiteral("Tip &Area for Noncircular Section "), QStringLiteral("L²"), &TProgramData::TipArea);

  // The two example sections, each with how its perimeter and area are reckoned.
  auto* examples = new QLabel(QStringLiteral("Examples:"), this);
  QFont bold = examples->font();
  bold.setBold(true);
  examples->setFont(bold);
  Column()->addSpacing(8);
  Column()->addWidget(examples);
  const auto example = [this](TSectionExample::TShape shape, const QStringList& texts) {
    auto* row = new QHBoxLayout;
    row->addWidget(new TSectionExample(shape, this));
    auto* lines = new QVBoxLayout;
    lines->addStretch(1);
    for (const QString& text : texts) lines->addWidget(new QLabel(text, this));
    lines->addStretch(1);
    row->addLayout(lines, 1);
    Column()->addLayout(row);
  };
  example(TSectionExample::TShape::HPile,
          {QStringLiteral("P = 2(L1+L2)"), QStringLiteral("A = L1x L2"), QStringLiteral("For very soft clays, use:"),
           QStringLiteral("A = 2(L1xW1) + (L2 - 2xW1) x W2")});
  example(TSectionExample::TShape::Rectangle, {QStringLiteral("P = 2(L1+L2)"), QStringLiteral("A = L1x L2")});
  FinishLayout();

  FillFromProject();
}

}  // namespace torva::frontend
