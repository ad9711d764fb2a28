#include "dialogs/methods_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "dialogs/option_dialogs.h"
#include "model/field_limits.h"
#include "model/program_data.h"
#include "model/soil_layers.h"

namespace torva::frontend {

namespace {

constexpr const char* kTensionFactorNote =
    "(multiplies the skin friction of FHWA, USACE, Revised Lambda and API RP 2A after their limits, and "
    "the user-specified unit side friction; the cone methods use their own uplift rules)";

// The texts of each method, by method number: its design-method choice and its capacity check box.
struct TMethodTexts {
  const char* Design;
  const char* Capacity;
};
constexpr std::array<TMethodTexts, kMethodCount + 1> kMethodTexts = {{
    {"", ""},
    {"&FHWA (Federal Highway Administration) (*)", "&FHWA (Federal Highway Administration) "},
    {"USACE (U.S. Army &Corps of Engineers) (*)", "USACE (U.S. Army &Corps of Engineers) "},
    {"Revised &Lambda (*)", "Revised Lambda "},
    {"&API RP 2A (American Petroleum Institute) (**)", "&API RP 2A (American Petroleum Institute) "},
    {"Load-transfer Units specified by &User (*)", "Load-transfer Units specified by &User"},
    {"&NGI (Norwegian Geotechnical Institute) (**)", "&NGI (Norwegian Geotechnical Institute) "},
    {"&ICP/MTD (Imperial College of London) (**)", "&ICP/MTD (Imperial College of London) "},
    {"Fugro (Offshore Driven Piles in Sand) (**)", "Fugro (Offshore Driven Piles in Sand) "},
    {"UWA (University of Western Australia) (**)", "UWA (University of Western Australia) "},
}};

const std::array<QString, 3> kCriticalDepthTexts = {
    QStringLiteral("Original Recommendations "),
    QStringLiteral("At Effective Stress Reaching ") + QLatin1String(kUsaceCriticalStressText),
    QStringLiteral("At User-Specified Critical Depth")};

std::size_t At(int method) { return static_cast<std::size_t>(method); }
std::size_t At(MethodNumber method) { return At(fileCode(method)); }

// "Layer 2 was changed to sand." / "Layers 2 and 4 were changed to sand." / "Layers 1, 2 and 4 ...".
std::string ConvertedLayersText(const std::vector<int>& layers) {
  std::string list;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (i > 0) list += i + 1 == layers.size() ? " and " : ", ";
    list += std::to_string(layers[i]);
  }
  return layers.size() == 1 ? "Layer " + list + " was changed to sand."
                            : "Layers " + list + " were changed to sand.";
}

}  // namespace

TMethodsWindow::TMethodsWindow(TProject& project, QWidget* parent, IMessages* messages)
    : TInputWindow(parent),
      project_(project),
      messages_(messages),
      pages_(new QTabWidget(this)),
      design_(new QButtonGroup(this)),
      critical_(kCriticalDepthTexts, this, messages) {
  setWindowTitle(QStringLiteral("Computation Methods"));
  for (auto*& close : close_) {
    close = new QPushButton(QStringLiteral("Close"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &TMethodsWindow::CloseRequested);
  }
  const auto closeRow = [](QPushButton* close) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    return row;
  };

  // Page "Method for Load Settlement".
  auto* settlement = new QWidget(pages_);
  auto* transfers = new QGroupBox(QStringLiteral("Method for Unit Load Transfers"), settlement);
  auto* inTransfers = new QVBoxLayout(transfers);
  inTransfers->addWidget(new QLabel(QStringLiteral("(and shape of Load-Transfer Curves)"), transfers));
  for (int method = 1; method <= kMethodCount; ++method) {
    auto* choice = new QRadioButton(QString::fromLatin1(kMethodTexts.at(At(method)).Design), transfers);
    design_->addButton(choice, method);
    inTransfers->addWidget(choice);
  }
  auto* factors = new QGroupBox(QStringLiteral("Factors for t-z and Q-w Curves"), settlement);
  unfactored_ = new QRadioButton(QStringLiteral("Use Unfactored Unit Side Friction and Unit Tip Resistance"), factors);
  reduced_ = new QRadioButton(QStringLiteral("Use Reduced Unit Side Friction and Unit Tip Resistance"), factors);
  auto* inFactors = new QVBoxLayout(factors);
  inFactors->addWidget(unfactored_);
  inFactors->addWidget(reduced_);
  auto* settlementLayout = new QVBoxLayout(settlement);
  settlementLayout->addWidget(transfers);
  for (const char* note : {"Notes on shape of load-transfer curves:", "(*) Uses Reese/Skepmton/Mosher curves",
                           "(**) Uses API RP 2A Curves"}) {
    settlementLayout->addWidget(new QLabel(QString::fromLatin1(note), settlement));
  }
  settlementLayout->addWidget(factors);
  settlementLayout->addStretch(1);
  settlementLayout->addLayout(closeRow(close_[0]));
  pages_->addTab(settlement, QStringLiteral("Method for Load Settlement"));

  // Page "Method for Pile Capacity".
  auto* capacity = new QWidget(pages_);
  auto* methods = new QGroupBox(QStringLiteral("Computation Methods for Pile Capacity"), capacity);
  selectAll_ = new QPushButton(QStringLiteral("Select All"), methods);
  clearSelections_ = new QPushButton(QStringLiteral("Clear Selections"), methods);
  for (QPushButton* button : {selectAll_, clearSelections_}) button->setAutoDefault(false);
  auto* selectRow = new QHBoxLayout;
  selectRow->addWidget(new QLabel(QStringLiteral("Select one or more method(s)"), methods));
  selectRow->addStretch(1);
  selectRow->addWidget(selectAll_);
  selectRow->addWidget(clearSelections_);
  auto* boxes = new QGridLayout;
  boxes->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("LS")) + 6);
  boxes->setColumnStretch(1, 1);
  for (int method = 1; method <= kMethodCount; ++method) {
    auto* marker = new QLabel(QStringLiteral("LS"), methods);
    // A hidden marker keeps its place, so that the boxes stay in line.
    QSizePolicy policy = marker->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    marker->setSizePolicy(policy);
    markers_.at(At(method)) = marker;
    capacity_.at(At(method)) = new QCheckBox(QString::fromLatin1(kMethodTexts.at(At(method)).Capacity), methods);
    boxes->addWidget(marker, method - 1, 0);
    boxes->addWidget(capacity_.at(At(method)), method - 1, 1);
  }
  auto* inMethods = new QVBoxLayout(methods);
  inMethods->addLayout(selectRow);
  inMethods->addLayout(boxes);
  inMethods->addStretch(1);

  auto* sand = new QGroupBox(QStringLiteral("Critical Depth Method for Sand"), capacity);
  auto* inSand = new QVBoxLayout(sand);
  for (CriticalDepthOption option : kCriticalDepthOptions) {
    inSand->addWidget(critical_.Choice(option));
    if (option == CriticalDepthOption::ByDensity) {
      criticalNote_ = new QLabel(QStringLiteral("(10 to 20 Pile Diameter based on the Density)"), sand);
      criticalNote_->setContentsMargins(ChoiceTextIndent(style()), 0, 0, 0);
      inSand->addWidget(criticalNote_);
    }
  }
  inSand->addLayout(critical_.DepthRow());

  auto* clay = new QGroupBox(capacity);
  drained_ = new QRadioButton(QStringLiteral("Use Drained Condition for Clay"), clay);
  undrained_ = new QRadioButton(QStringLiteral("Use Undrained Condition for Clay"), clay);
  auto* inClay = new QVBoxLayout(clay);
  inClay->addWidget(drained_);
  inClay->addWidget(undrained_);

  auto* loading = new QGroupBox(QStringLiteral("Type of Loading"), capacity);
  compression_ = new QRadioButton(QStringLiteral("&Compression"), loading);
  tension_ = new QRadioButton(QStringLiteral("&Tension"), loading);
  tensionFactor_ = new TDataEdit(loading);
  tensionFactorLabel_ = new QLabel(loading);
  tensionFactor_->SetMessages(messages);
  tensionFactor_->SetEditLabel(tensionFactorLabel_);
  tensionFactor_->SetCaption(QStringLiteral("&Reduction factor for tension loading"));
  tensionFactor_->SetMaxVal(kMaxTensionFactor);
  tensionFactor_->SetMinVal(kMinTensionFactor);
  tensionFactor_->SetNumber(1);
  tensionFactor_->setFixedWidth(tensionFactor_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  tensionNote_ = new QLabel(QString::fromUtf8(kTensionFactorNote), loading);
  tensionNote_->setWordWrap(true);
  auto* factorRow = new QHBoxLayout;
  factorRow->addWidget(tensionFactorLabel_);
  factorRow->addWidget(tensionFactor_);
  factorRow->addStretch(1);
  auto* inLoading = new QVBoxLayout(loading);
  auto* directions = new QHBoxLayout;
  directions->addWidget(compression_);
  directions->addWidget(tension_);
  directions->addStretch(1);
  inLoading->addLayout(directions);
  inLoading->addLayout(factorRow);
  inLoading->addWidget(tensionNote_);

  auto* options = new QVBoxLayout;
  options->addWidget(sand);
  options->addWidget(clay);
  options->addWidget(loading);
  options->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addWidget(methods);
  columns->addLayout(options);
  auto* capacityLayout = new QVBoxLayout(capacity);
  capacityLayout->addLayout(columns, 1);
  capacityLayout->addLayout(closeRow(close_[1]));
  pages_->addTab(capacity, QStringLiteral("Method for Pile Capacity"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);

  // Every click of the user is a change of the project.
  connect(design_, &QButtonGroup::idClicked, this, &TMethodsWindow::UserChanged);
  connect(critical_.Options(), &QButtonGroup::idClicked, this, &TMethodsWindow::UserChanged);
  for (int method = 1; method <= kMethodCount; ++method) {
    connect(capacity_.at(At(method)), &QCheckBox::clicked, this, &TMethodsWindow::UserChanged);
  }
  for (QRadioButton* choice : {unfactored_, reduced_, drained_, undrained_, compression_, tension_}) {
    connect(choice, &QRadioButton::clicked, this, &TMethodsWindow::UserChanged);
  }
  connect(selectAll_, &QPushButton::clicked, this, &TMethodsWindow::SelectAll);
  connect(clearSelections_, &QPushButton::clicked, this, &TMethodsWindow::ClearSelections);

  FillFromProject();
}

QRadioButton* TMethodsWindow::DesignChoice(MethodNumber method) const {
  return qobject_cast<QRadioButton*>(design_->button(fileCode(method)));
}

QCheckBox* TMethodsWindow::CapacityBox(MethodNumber method) const { return capacity_.at(At(method)); }

QLabel* TMethodsWindow::LoadSettlementMarker(MethodNumber method) const { return markers_.at(At(method)); }

QPushButton* TMethodsWindow::CloseButton(int page) const {
  return page == 0 || page == 1 ? close_.at(static_cast<std::size_t>(page)) : nullptr;
}

void TMethodsWindow::FillFromProject() {
  const TProgramData& d = project_.Data;
  if (QAbstractButton* choice = design_->button(fileCode(d.DesignMethod))) choice->setChecked(true);
  for (const MethodRow& row : kMethodRows) capacity_.at(At(row.number))->setChecked(d.MethodSelected[row.number]);
  (d.LoadDirection == LoadDirection::Tension ? tension_ : compression_)->setChecked(true);
  tensionFactor_->SetStoredNumber(d.TensionFactor);
  (d.Clay == ClayCondition::Drained ? drained_ : undrained_)->setChecked(true);
  (d.Resistance == ResistanceBasis::Reduced ? reduced_ : unfactored_)->setChecked(true);
  critical_.Fill(d);
  ApplyRules();
}

void TMethodsWindow::ApplyRules() {
  const int design = design_->checkedId();
  for (int method = 1; method <= kMethodCount; ++method) markers_.at(At(method))->setVisible(method == design);
  if (const std::optional<MethodNumber> method = methodFromCode(design)) CapacityBox(*method)->setChecked(true);

  const bool usace = capacity_.at(At(MethodNumber::USACE))->isChecked();
  for (QAbstractButton* choice : critical_.Options()->buttons()) choice->setEnabled(usace);
  criticalNote_->setEnabled(usace);
  // Only a depth the analysis uses must be positive.
  const bool userDepth = usace && critical_.UserDepthChosen();
  critical_.Bound(userDepth);
  critical_.Depth()->setEnabled(userDepth);

  const bool icp = capacity_.at(At(MethodNumber::ICP))->isChecked();
  drained_->setEnabled(icp);
  undrained_->setEnabled(icp);

  // The factor reduces the shaft of the classic methods and the user's unit side friction; the cone
  // methods have uplift rules of their own.
  bool reduced = false;
  for (MethodNumber method : {MethodNumber::FHWA, MethodNumber::USACE, MethodNumber::RevisedLambda, MethodNumber::API, MethodNumber::UserSpecified})
    reduced = reduced || capacity_.at(At(method))->isChecked();
  const bool factor = tension_->isChecked() && reduced;
  tensionFactor_->setEnabled(factor);
  tensionNote_->setEnabled(factor);
}

void TMethodsWindow::UserChanged() {
  ApplyRules();
  project_.MarkModified();
}

void TMethodsWindow::SelectAll() {
  for (int method = 1; method <= kMethodCount; ++method) capacity_.at(At(method))->setChecked(true);
  UserChanged();
}

void TMethodsWindow::ClearSelections() {
  // The rules check the design method's box again.
  for (int method = 1; method <= kMethodCount; ++method) capacity_.at(At(method))->setChecked(false);
  UserChanged();
}

bool TMethodsWindow::Commit() {
  if (!ValidateEntry(focusWidget())) return false;
  // A user-specified critical depth must be positive even when the box was never entered; the page of
  // the boxes comes to the front with the focus in the one that refused.
  for (TDataEdit* box : {tensionFactor_, critical_.Depth()}) {
    if (!box->ValidateEntry()) {
      pages_->setCurrentIndex(1);
      box->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }

  TProgramData& d = project_.Data;
  bool changed = false;
  const auto store = [&changed](auto& field, auto value) {
    if (field == value) return;
    field = value;
    changed = true;
  };

  if (const std::optional<MethodNumber> design = methodFromCode(design_->checkedId())) store(d.DesignMethod, *design);
  if (d.DesignMethod != MethodNumber::FHWA) store(d.TaperAngle, 0.0);
  project_.UpdateUserColumns();
  MethodSet selected;
  for (const MethodRow& row : kMethodRows) selected.set(row.number, capacity_.at(At(row.number))->isChecked());
  store(d.MethodSelected, selected);
  store(d.LoadDirection, tension_->isChecked() ? LoadDirection::Tension : LoadDirection::Compression);
  store(d.TensionFactor, tension_->isChecked() ? static_cast<double>(tensionFactor_->Number()) : 1.0);
  store(d.Clay, undrained_->isChecked() ? ClayCondition::Undrained : ClayCondition::Drained);
  store(d.Resistance, unfactored_->isChecked() ? ResistanceBasis::Unfactored : ResistanceBasis::Reduced);
  if (critical_.Write(d)) changed = true;
  if (changed) project_.MarkModified();

  ConvertSilt();
  emit designMethodWritten();
  return true;
}

void TMethodsWindow::ConvertSilt() {
  if (SiltAllowed(project_.Data)) return;
  TGridTable& layers = project_.SoilLayers();
  std::vector<int> converted;
  for (int layer = 0; layer < layers.RowCount(); ++layer) {
    if (LayerSoilType(layers, layer) != SoilType::Silt) continue;
    ChangeSoilType(project_, layer, SoilType::Sand);
    converted.push_back(layer + 1);
  }
  if (converted.empty()) return;
  project_.MarkModified();
  const std::string text =
      "Silt layers are computed by the USACE method only. " + ConvertedLayersText(converted);
  if (messages_ != nullptr) {
    messages_->Information(text);
  } else {
    TMessageBoxMessages(this).Information(text);
  }
}

}  // namespace torva::frontend
