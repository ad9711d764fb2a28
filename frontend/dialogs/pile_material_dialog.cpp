#include "dialogs/pile_material_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>

#include "controls/data_edit.h"
#include "controls/table_form.h"
#include "model/program_data.h"

namespace torva::frontend {

namespace {

using enum PileType;

// By pile type, from SteelPipe (1) to TaperedMonotube (7).
constexpr std::array<const char*, 7> kPileTypeCaptions = {
    "&Steel pipe piles and non-tapered portion of monotube piles",
    "&Timber piles",
    "&Precast concrete piles",
    "&Raymond step-taper piles",
    "&Raymond &Uniform taper piles",
    "&H-Piles/Steel Piles",
    "Tapered portion of &Monotube piles",
};

constexpr const char* kModulusWarning = "Modulus of Elasticity should be greater than zero.\rPlease check";

// The area of the pile section, in in² or m²: the noncircular tip area for an H-pile and a square precast
// pile, the ring of a steel pipe or circular precast pile, the full circle of the solid and taper piles.
// The area is the one the program has always shown, with π taken as 3.1416; in S.I. units the
// diameters are in millimetres and the area in square metres.
double ComputedSectionArea(const TProgramData& d, PileType pileType, bool circular) {
  if (pileType == HPile || (pileType == PrecastConcrete && !circular)) return d.TipArea;
  const long double od = d.OuterDiameter;
  const long double id = d.InnerDiameter;
  long double area = pileType == SteelPipe || pileType == PrecastConcrete ? (od * od - id * id) * 3.1416L / 4
                                                                          : od * od * 3.1416L / 4;
  if (d.Units == UnitSystem::SI) area = area / 1000 / 1000;
  return static_cast<double>(area);
}

// Two choices side by side, indented under the pile type they belong to, exclusive of each other only.
QWidget* ChoicePair(QWidget* parent, QRadioButton* first, QRadioButton* second) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(first->fontMetrics().averageCharWidth() * 5, 0, 0, 0);
  layout->addWidget(first);
  layout->addWidget(second);
  layout->addStretch(1);
  auto* group = new QButtonGroup(row);
  group->addButton(first);
  group->addButton(second);
  return row;
}

}  // namespace

TPileMaterialWindow::TPileMaterialWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TInputWindow(parent), project_(project), messages_(messages) {
  setWindowTitle(QStringLiteral("Pile Material"));

  // --- pile type
  auto* typeGroup = new QGroupBox(QStringLiteral("Select Pile Type"), this);
  pileTypes_ = new QButtonGroup(this);
  for (std::size_t at = 0; at < kPileTypeCaptions.size(); ++at) {
    auto* choice = new QRadioButton(QString::fromLatin1(kPileTypeCaptions.at(at)), typeGroup);
    pileTypes_->addButton(choice, fileCode(SteelPipe) + static_cast<int>(at));
    pileTypeChoices_.at(at) = choice;
  }
  steelOpen_ = new QRadioButton(QStringLiteral("Open-Ended Pile"), typeGroup);
  steelClosed_ = new QRadioButton(QStringLiteral("Close-Ended Pile"), typeGroup);
  precastCircular_ = new QRadioButton(QStringLiteral("Circular/Tubular"), typeGroup);
  precastSquare_ = new QRadioButton(QStringLiteral("Square/Rectangular/Orthogonal"), typeGroup);
  precastOpen_ = new QRadioButton(QStringLiteral("Open-Ended Pile"), typeGroup);
  precastClosed_ = new QRadioButton(QStringLiteral("Close-Ended Pile"), typeGroup);
  steelOpen_->setChecked(true);
  precastCircular_->setChecked(true);
  precastOpen_->setChecked(true);

  auto* types = new QVBoxLayout(typeGroup);
  types->addWidget(PileTypeChoice(SteelPipe));
  types->addWidget(ChoicePair(typeGroup, steelOpen_, steelClosed_));
  types->addWidget(PileTypeChoice(Timber));
  types->addWidget(PileTypeChoice(PrecastConcrete));
  types->addWidget(ChoicePair(typeGroup, precastCircular_, precastSquare_));
  types->addWidget(ChoicePair(typeGroup, precastOpen_, precastClosed_));
  for (PileType type : {RaymondStepTaper, RaymondUniformTaper, HPile, TaperedMonotube}) {
    types->addWidget(PileTypeChoice(type));
  }

  // --- taper angle
  taper_ = new TDataEdit(this);
  taperLabel_ = new QLabel(this);
  taper_->SetEditLabel(taperLabel_);
  taper_->SetCaption(QStringLiteral("&Angle of taper for a tapered pile "));
  taper_->SetUnitsString(QStringLiteral("degrees"));
  taperNote_ = new QLabel(QStringLiteral("( Only used by the FHWA Method for Pile Capacity)"), this);

  auto* taperRow = new QHBoxLayout;
  taperRow->addWidget(taperLabel_);
  taperRow->addWidget(taper_);
  taperRow->addWidget(taperNote_);
  taperRow->addStretch(1);

  // --- axial stiffness
  auto* stiffness = new QGroupBox(QStringLiteral("Data for Axial Stiffness"), this);
  modulus_ = new TDataEdit(stiffness);
  modulusLabel_ = new QLabel(stiffness);
  modulus_->SetEditLabel(modulusLabel_);
  modulus_->SetCaption(QStringLiteral("Modulus of &Elasticity, E"));
  modulus_->SetUnitsString(QStringLiteral("F/L²"));
  auto* stiffnessNote =
      new QLabel(QStringLiteral("(These entries are only used for computations of elastic deformation)"), stiffness);

  auto* areaGroup = new QGroupBox(QStringLiteral("Cross Section Area"), stiffness);
  areaModes_ = new QButtonGroup(this);
  const std::array<const char*, 3> areaCaptions = {"Calculate from Pile Section", "Constant Cross Section Area",
                                                   "Non-constant Cross Section Area"};
  for (AreaMode mode : {AreaMode::PileSection, AreaMode::Constant, AreaMode::Table}) {
    const auto at = static_cast<std::size_t>(fileCode(mode));
    auto* choice = new QRadioButton(QString::fromLatin1(areaCaptions.at(at)), areaGroup);
    areaModes_->addButton(choice, fileCode(mode));
    areaChoices_.at(at) = choice;
  }
  computedArea_ = new TDataEdit(areaGroup);
  computedArea_->setEnabled(false);
  computedAreaLabel_ = new QLabel(areaGroup);
  computedArea_->SetEditLabel(computedAreaLabel_);
  constantArea_ = new TDataEdit(areaGroup);
  auto* constantAreaLabel = new QLabel(areaGroup);
  constantArea_->SetEditLabel(constantAreaLabel);
  for (TDataEdit* box : {computedArea_, constantArea_}) box->SetUnitsString(QStringLiteral("L²"));
  data_ = new QPushButton(QStringLiteral("Data Button"), areaGroup);
  data_->setAutoDefault(false);

  auto* areas = new QGridLayout(areaGroup);
  areas->addWidget(AreaChoice(AreaMode::PileSection), 0, 0);
  areas->addWidget(computedArea_, 0, 1);
  areas->addWidget(computedAreaLabel_, 0, 2);
  areas->addWidget(AreaChoice(AreaMode::Constant), 1, 0);
  areas->addWidget(constantArea_, 1, 1);
  areas->addWidget(constantAreaLabel, 1, 2);
  areas->addWidget(AreaChoice(AreaMode::Table), 2, 0);
  areas->addWidget(data_, 2, 1);
  areas->addWidget(new QLabel(QStringLiteral("(enter the area as a function of depth.)"), areaGroup), 2, 2);
  areas->setColumnStretch(2, 1);

  auto* modulusRow = new QHBoxLayout;
  modulusRow->addWidget(modulusLabel_);
  modulusRow->addWidget(modulus_);
  modulusRow->addStretch(1);
  auto* inStiffness = new QVBoxLayout(stiffness);
  inStiffness->addLayout(modulusRow);
  inStiffness->addWidget(stiffnessNote);
  inStiffness->addWidget(areaGroup);

  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(typeGroup);
  layout->addLayout(taperRow);
  layout->addWidget(stiffness);
  layout->addStretch(1);
  layout->addLayout(buttons);

  for (TDataEdit* box : {taper_, modulus_, constantArea_, computedArea_}) {
    box->SetMessages(messages_);
    WidenForValues(box);
  }
  boxes_.Bind(modulus_, &TProgramData::ElasticModulus);
  boxes_.Bind(taper_, &TProgramData::TaperAngle);
  boxes_.Bind(constantArea_, &TProgramData::SectionArea);

  // Every click on a choice re-applies the rules and is a change of the project; so is every change of
  // a value the user can type.
  for (QRadioButton* choice : findChildren<QRadioButton*>()) {
    connect(choice, &QRadioButton::clicked, this, [this] {
      ApplyControlRules();
      UserChanged();
    });
  }
  for (TDataEdit* box : {taper_, modulus_, constantArea_}) {
    connect(box, &QLineEdit::textChanged, this, &TPileMaterialWindow::UserChanged);
  }
  connect(data_, &QPushButton::clicked, this, &TPileMaterialWindow::OpenSectionTable);
  connect(close_, &QPushButton::clicked, this, &TPileMaterialWindow::CloseRequested);

  FillFromProject();
}

QRadioButton* TPileMaterialWindow::PileTypeChoice(PileType pileType) const {
  return pileTypeChoices_.at(static_cast<std::size_t>(fileCode(pileType) - fileCode(SteelPipe)));
}

QRadioButton* TPileMaterialWindow::AreaChoice(AreaMode mode) const {
  return areaChoices_.at(static_cast<std::size_t>(fileCode(mode)));
}

PileType TPileMaterialWindow::CheckedPileType() const {
  const int type = pileTypes_->checkedId();
  return type < fileCode(SteelPipe) ? SteelPipe : static_cast<PileType>(type);
}

bool TPileMaterialWindow::CheckedCircular() const {
  const PileType type = CheckedPileType();
  return type != HPile && !(type == PrecastConcrete && precastSquare_->isChecked());
}

bool TPileMaterialWindow::TaperAllowed() const {
  return project_.Data.MethodSelected[MethodNumber::FHWA] && isTapered(CheckedPileType());
}

void TPileMaterialWindow::FillFromProject() {
  filling_ = true;
  const TProgramData& d = project_.Data;
  for (TDataEdit* box : {taper_, modulus_, constantArea_, computedArea_}) box->SetUnits(d.Units);
  boxes_.Fill(d);

  // A type outside 1..7 shows no type checked and is written as a steel pipe.
  if (QAbstractButton* choice = pileTypes_->button(fileCode(d.PileType))) {
    choice->setChecked(true);
  } else if (QAbstractButton* checked = pileTypes_->checkedButton()) {
    pileTypes_->setExclusive(false);
    checked->setChecked(false);
    pileTypes_->setExclusive(true);
  }
  if (d.PileType == SteelPipe) (d.ClosedEnd ? steelClosed_ : steelOpen_)->setChecked(true);
  if (d.PileType == PrecastConcrete) {
    (d.Circular ? precastCircular_ : precastSquare_)->setChecked(true);
    (d.ClosedEnd ? precastClosed_ : precastOpen_)->setChecked(true);
  }
  if (QAbstractButton* choice = areaModes_->button(fileCode(d.AreaMode))) choice->setChecked(true);

  ApplyControlRules();
  if (!taper_->isEnabled()) taper_->SetNumber(0);
  if (!constantArea_->isEnabled()) constantArea_->SetNumber(0);
  filling_ = false;
}

void TPileMaterialWindow::ApplyControlRules() {
  const PileType type = CheckedPileType();
  const bool taper = TaperAllowed();
  taper_->setEnabled(taper);
  taperNote_->setEnabled(taper);
  steelOpen_->setEnabled(type == SteelPipe);
  steelClosed_->setEnabled(type == SteelPipe);
  precastCircular_->setEnabled(type == PrecastConcrete);
  precastSquare_->setEnabled(type == PrecastConcrete);
  const bool precastEnds = type == PrecastConcrete && precastCircular_->isChecked();
  precastOpen_->setEnabled(precastEnds);
  precastClosed_->setEnabled(precastEnds);
  constantArea_->setEnabled(AreaChoice(AreaMode::Constant)->isChecked());
  data_->setEnabled(AreaChoice(AreaMode::Table)->isChecked());
  computedArea_->SetStoredNumber(ComputedSectionArea(project_.Data, type, CheckedCircular()));
}

void TPileMaterialWindow::UserChanged() {
  if (!filling_) project_.MarkModified();
}

void TPileMaterialWindow::OpenSectionTable() {
  TTableForm::ShowWindow(project_.Sections(), this, messages_);
  project_.MarkModified();
}

bool TPileMaterialWindow::ModulusAccepted() {
  if (modulus_->Number() > 0) return true;
  const std::string text = kModulusWarning;
  if (messages_) {
    messages_->Warning(text);
  } else {
    TMessageBoxMessages(this).Warning(text);
  }
  modulus_->setFocus(Qt::OtherFocusReason);
  modulus_->selectAll();
  return false;
}

bool TPileMaterialWindow::Commit() {
  if (!ValidateEntry(focusWidget()) || !boxes_.Accepted() || !ModulusAccepted()) return false;

  TProgramData& d = project_.Data;
  bool changed = boxes_.Write(d);
  const auto store = [&changed](auto& field, auto value) {
    if (field != value) {
      field = value;
      changed = true;
    }
  };
  const PileType type = CheckedPileType();
  store(d.PileType, type);
  store(d.Circular, CheckedCircular());
  if (type == SteelPipe) store(d.ClosedEnd, steelClosed_->isChecked());
  if (type == PrecastConcrete) store(d.ClosedEnd, precastClosed_->isChecked());
  if (!d.MethodSelected[MethodNumber::FHWA]) store(d.TaperAngle, 0.0);
  const int mode = areaModes_->checkedId();
  if (mode >= 0) store(d.AreaMode, static_cast<AreaMode>(mode));
  if (changed) project_.MarkModified();
  emit sectionKindChanged();
  return true;
}

}  // namespace torva::frontend
