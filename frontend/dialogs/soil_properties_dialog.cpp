/*
 * Builds and runs the modal editor for one soil layer's property table, with a top and a bottom
 * value for each property. The constructor builds all three soil pages and then calls Fill, which
 * shows only the layer's own page, loads its boxes from the table and enables the sections that
 * the selected methods use. Every way of closing goes through done: EntriesAccepted checks the
 * boxes first, then WriteToTable stores them. Each page's boxes are kept in an array indexed by
 * table column and row, which both filling and writing walk in full.
 */
#include "dialogs/soil_properties_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>

#include "controls/data_edit.h"
#include "dialogs/adhesion_chart_window.h"
#include "model/program_data.h"

namespace torva::frontend {

namespace {

// Unit patterns handed to SetUnitsString; each box then names the unit of the project's unit
// system in its caption label.
constexpr const char* kStress = "F/L2^2";      // lbs/ft^2 | kN/m^2
constexpr const char* kUnitWeight = "F/L2^3";  // lbs/ft^3 | kN/m^3

// Sand and silt give their strength in the same two columns.
static_assert(sand_col::FrictionAngle == silt_col::FrictionAngle && sand_col::BlowCount == silt_col::BlowCount);

// The texts of the sand page's section 3 (heading, note, two lines of recommendation) for the method
// whose Ko it asks for.
using TMethodTexts = std::array<const char*, 4>;
// Each array is indexed like sandMethodTexts_: heading, note, then the two recommendation lines.
// EnableSand copies one of these arrays into those labels.
constexpr TMethodTexts kApiTexts = {"3. Data for API Computation Method", "(Ko also used for Lambda Method)",
                                    "(API recommends Ko=1 for full displacement",
                                    "piles and Ko=0.8 for open ended pipe piles)"};
constexpr TMethodTexts kUsaceTexts = {"3. Data for USACE Computation Method", "(Ko also used for Lambda Method)",
                                      "(USACE recommends Ko=1.25 for compression",
                                      "and Ko=0.5 to 0.7 for tension)"};
constexpr TMethodTexts kLambdaTexts = {"3. Data for Revised Lambda Computation Method",
                                       "(Not used in other methods)",
                                       "(API recommends Ko=1 for full displacement",
                                       "piles and Ko=0.8 for open ended pipe piles)"};
// The note under the API heading when USACE is selected as well: both methods take the one Ko.
constexpr const char* kKoSharedWithUsace = "(Ko also used for USACE and Lambda Methods)";

void SetEnabled(const std::vector<QWidget*>& widgets, bool enabled) {
  for (QWidget* widget : widgets) widget->setEnabled(enabled);
}

// A box's value as a whole number for an integer column: halves to the even neighbour (12.5 gives 12,
// 13.5 gives 14), kept within the 32-bit range.
int WholeNumber(long double value) {
  // Rounding happens before the clamp, so a huge value is clamped rather than converted out of the
  // int range.
  return static_cast<int>(std::clamp(RoundHalfEven(value), kIntegerEntryMin, kIntegerEntryMax));
}

}  // namespace

// The pages must be built before Fill runs, because Fill reads their boxes and radio buttons.
// ShowChart gets its default before Fill, and a caller can replace it after construction.
TSoilPropertiesWindow::TSoilPropertiesWindow(TProject& project, int layer, SoilType soilType, QWidget* parent, IMessages* messages)
    : QDialog(parent), project_(project), layer_(layer), soilType_(soilType), messages_(messages) {
  setModal(true);
  pages_ = new QTabWidget(this);
  BuildSandPage();
  BuildClayPage();
  BuildSiltPage();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);

  // The chart window lives on the stack and exec blocks until it closes, so it stays modal over
  // this dialog.
  ShowChart = [this](TAdhesionGraph graph) {
    TAdhesionChartWindow window(graph, project_.Data.Units, this);
    window.exec();
  };
  Fill();
}

// Columns outside the page's nine slots give null, and so do columns the page never filled, since
// Boxes starts as all nulls. A row other than 0 or 1 throws std::out_of_range from at.
TDataEdit* TSoilPropertiesWindow::Box(SoilType soilType, int column, int row) const {
  const auto& boxes = PageOf(soilType).Boxes;
  if (column < 0 || column >= static_cast<int>(boxes.size())) return nullptr;
  return boxes[static_cast<std::size_t>(column)].at(static_cast<std::size_t>(row));
}

// layer_ counts from 1, while LayerProperties takes an index from 0.
TGridTable& TSoilPropertiesWindow::Table() const { return *project_.LayerProperties(layer_ - 1); }

bool TSoilPropertiesWindow::Selected(MethodNumber method) const { return project_.Data.MethodSelected[method]; }

// ---------------------------------------------------------------------------------------------------
// Building the pages

TSoilPropertiesWindow::TPage& TSoilPropertiesWindow::StartPage(SoilType soilType, const QString& title) {
  // Row 0 holds the "top" and "bottom" headers over grid columns 1 and 2. Column 0, which holds
  // captions, takes all the extra width.
  TPage& page = PageOf(soilType);
  page.Widget = new QWidget;
  page.Grid = new QGridLayout(page.Widget);
  page.Grid->setColumnStretch(0, 1);
  page.Grid->setHorizontalSpacing(10);
  for (int row : {0, 1}) {
    auto* header = new QLabel(row == 0 ? QStringLiteral("Values at\nTop of Layer")
                                       : QStringLiteral("Values at\nBottom of Layer"),
                              page.Widget);
    header->setAlignment(Qt::AlignCenter);
    page.Grid->addWidget(header, 0, 1 + row);
  }
  // Content starts at row 1. Silt still puts its own heading in row 0, column 0, next to the
  // headers.
  page.NextRow = 1;
  pages_->addTab(page.Widget, title);
  return page;
}

void TSoilPropertiesWindow::FinishPage(TPage& page) {
  // The stretch row pushes the Close button to the bottom of the page, under the "bottom" column.
  page.Grid->setRowStretch(page.NextRow++, 1);
  page.Close = new QPushButton(QStringLiteral("Close"), page.Widget);
  // accept goes through the done override, so the Close button is also refused while an entry is
  // invalid.
  connect(page.Close, &QPushButton::clicked, this, &QDialog::accept);
  page.Grid->addWidget(page.Close, page.NextRow++, 2);
}

QLabel* TSoilPropertiesWindow::AddHeading(TPage& page, const QString& text) {
  auto* label = new QLabel(text, page.Widget);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  label->setContentsMargins(0, 8, 0, 0);
  // Spans all three grid columns, so headings and notes are not cut to the caption column's width.
  page.Grid->addWidget(label, page.NextRow++, 0, 1, 3);
  return label;
}

QLabel* TSoilPropertiesWindow::AddNote(TPage& page, const QString& text) {
  auto* label = new QLabel(text, page.Widget);
  label->setTextFormat(Qt::PlainText);  // keeps the leading blanks of continued lines
  // Plain text keeps the leading blanks, and this indent adds three average characters on top of
  // them.
  label->setIndent(label->fontMetrics().averageCharWidth() * 3);
  page.Grid->addWidget(label, page.NextRow++, 0, 1, 3);
  return label;
}

void TSoilPropertiesWindow::AddValues(TPage& page, int column, const QString& caption, const QString& unitsPattern,
                          QWidget* lead) {
  // The caption and both boxes share one grid row.
  const int row = page.NextRow++;
  // at checks the column against the nine slots of a page.
  auto& boxes = page.Boxes.at(static_cast<std::size_t>(column));
  for (std::size_t r = 0; r < boxes.size(); ++r) {
    boxes[r] = new TDataEdit(page.Widget);
    boxes[r]->SetMessages(messages_);
    page.Grid->addWidget(boxes[r], row, 1 + static_cast<int>(r));
  }
  // With a lead control there is no caption label, so Labels keeps null for this column. This is
  // why Label gives null beside the strength choices.
  if (lead != nullptr) {
    page.Grid->addWidget(lead, row, 0);
    return;
  }
  auto* label = new QLabel(page.Widget);
  // Only the top box gets the label: it writes the caption with the unit pattern resolved for the
  // project's units.
  boxes[0]->SetEditLabel(label);
  boxes[0]->SetCaption(caption);
  boxes[0]->SetUnitsString(unitsPattern);
  boxes[0]->SetUnits(project_.Data.Units);
  page.Labels.at(static_cast<std::size_t>(column)) = label;
  page.Grid->addWidget(label, row, 0);
}

void TSoilPropertiesWindow::AddStrengthChoice(TPage& page) {
  page.FrictionChoice = new QRadioButton(QStringLiteral("Enter Friction Angle (Preferred)"), page.Widget);
  // Uses sand_col on the silt page as well; the static_assert above keeps the two column numbers
  // the same.
  AddValues(page, sand_col::FrictionAngle, {}, {}, page.FrictionChoice);
  page.BlowCountChoice = new QRadioButton(QStringLiteral("Enter Blow Counts from SPT"), page.Widget);
  AddValues(page, sand_col::BlowCount, {}, {}, page.BlowCountChoice);
  AddNote(page, QStringLiteral("(See Manuals for conversion reference)"));
  // Captures the page by reference. This holds because page is an element of pageOf_ and lives as
  // long as the dialog. Only FrictionChoice's toggle is connected, because checking either radio
  // button toggles it.
  connect(page.FrictionChoice, &QRadioButton::toggled, this, [&page] { ApplyStrengthChoice(page); });
}

void TSoilPropertiesWindow::ApplyStrengthChoice(const TPage& page) {
  // Enables only the boxes, not the radio buttons, so the user can always switch between the two
  // ways.
  for (TDataEdit* box : page.Boxes[sand_col::FrictionAngle]) box->setEnabled(page.FrictionChoice->isChecked());
  for (TDataEdit* box : page.Boxes[sand_col::BlowCount]) box->setEnabled(page.BlowCountChoice->isChecked());
}

// Section 4 (user-specified unit skin friction and end bearing) and the qc values of a page.
void TSoilPropertiesWindow::AddUserAndQc(TPage& page, int skinColumn, int endColumn, int qcColumn) {
  QLabel* heading = AddHeading(page, QStringLiteral("4. Data for User-Specified Load Transfers"));
  QLabel* note = AddNote(page, QStringLiteral("(Not used in other methods)"));
  AddValues(page, skinColumn, QStringLiteral("4a. Unit Skin Friction"), kStress);
  AddValues(page, endColumn, QStringLiteral("4b. Unit End Bearing"), kStress);
  // The vector gets the heading, the note and the four boxes that follow; EnableSand and
  // EnableClay enable or disable them as one group.
  page.UserSection = {heading, note};
  for (int column : {skinColumn, endColumn}) {
    for (TDataEdit* box : page.Boxes[static_cast<std::size_t>(column)]) page.UserSection.push_back(box);
  }

  // An 8-pixel empty row separates section 4 from the qc row.
  page.Grid->setRowMinimumHeight(page.NextRow++, 8);
  AddValues(page, qcColumn, QStringLiteral("5. Qc from Cone Penetration Data"), kStress);
  page.QcSection = {AddNote(page, QStringLiteral("(Only used in Offshore Computation Methods)"))};
  for (TDataEdit* box : page.Boxes[static_cast<std::size_t>(qcColumn)]) page.QcSection.push_back(box);
}

void TSoilPropertiesWindow::BuildSandPage() {
  TPage& page = StartPage(SoilType::Sand, QStringLiteral("Sand"));
  AddValues(page, sand_col::UnitWeight, QStringLiteral("1. Effective Unit Weight"), kUnitWeight);
  AddHeading(page, QStringLiteral("2. Friction Angle (Degrees)"));
  AddStrengthChoice(page);

  // Placeholder labels with no text yet; EnableSand fills them according to the selected methods.
  sandMethodTexts_[0] = AddHeading(page, {});
  for (std::size_t i = 1; i < sandMethodTexts_.size(); ++i) sandMethodTexts_[i] = AddNote(page, {});
  AddValues(page, sand_col::Ko, QStringLiteral("3a. Coefficient of Lateral Earth Pressure, Ko"));
  AddValues(page, sand_col::Nq, QStringLiteral("3b. Bearing Capacity Factor, Nq"));
  // The Ko group is the four method texts plus the Ko boxes, so the API, USACE or Lambda selection
  // switches them together. Nq and its two notes form a separate API-only group.
  sandKoSection_.assign(sandMethodTexts_.begin(), sandMethodTexts_.end());
  sandKoSection_.insert(sandKoSection_.end(), page.Boxes[sand_col::Ko].begin(), page.Boxes[sand_col::Ko].end());
  sandNq_.assign(page.Boxes[sand_col::Nq].begin(), page.Boxes[sand_col::Nq].end());
  sandNq_.push_back(AddNote(page, QStringLiteral("(API has a range of values for Nq from 8 to")));
  sandNq_.push_back(AddNote(page, QStringLiteral("50 according to density of sand)")));

  AddUserAndQc(page, sand_col::UserSkinFriction, sand_col::UserEndBearing, sand_col::Qc);
  FinishPage(page);
}

void TSoilPropertiesWindow::BuildClayPage() {
  TPage& page = StartPage(SoilType::Clay, QStringLiteral("Clay"));
  AddValues(page, clay_col::UnitWeight, QStringLiteral("1. Effective Unit Weight"), kUnitWeight);
  AddValues(page, clay_col::Su, QStringLiteral("2. Undrained Shear Strength"), kStress);
  AddValues(page, clay_col::RemoldedSu, QStringLiteral("3. Remolded Shear Strength"), kStress);
  for (const char* line : {"- Used for open-ended piipe piles to compute the",
                           "  resistance in skin friction along the inner surface of",
                           "  the pipe as the soil plug enter the pipe. A reduced",
                           "  strength may account for the fact that the internal plug",
                           "  may be highly disturbed as soil enters the pile.",
                           "- Also used in Offshore Computation Methods."}) {
    AddNote(page, QString::fromLatin1(line));
  }

  AddUserAndQc(page, clay_col::UserSkinFriction, clay_col::UserEndBearing, clay_col::Qc);

  icpSection_ = {AddHeading(page, QStringLiteral("6. Data for ICP/MTD Computation Method")),
                 AddNote(page, QStringLiteral("(Not used in other methods)"))};
  AddValues(page, clay_col::PlasticIndex, QStringLiteral("6a. Plasticity Index, PI(%)"));
  AddValues(page, clay_col::Ysr, QStringLiteral("6b. Yield STress Ratio, YSR"));
  for (int column : {clay_col::PlasticIndex, clay_col::Ysr}) {
    for (TDataEdit* box : page.Boxes[static_cast<std::size_t>(column)]) icpSection_.push_back(box);
  }

  BuildAdhesionSection(page);
  FinishPage(page);
}

void TSoilPropertiesWindow::BuildAdhesionSection(TPage& page) {
  // A widget of its own, so that EnableClay can hide the whole section with one setVisible call
  // when FHWA is not selected.
  adhesionSection_ = new QWidget(page.Widget);
  auto* grid = new QGridLayout(adhesionSection_);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(QStringLiteral("7. Estimation of Adhesion Factor "), adhesionSection_);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setContentsMargins(0, 8, 0, 0);
  auto* note = new QLabel(QStringLiteral("(Only for FHWA Method)"), adhesionSection_);
  note->setIndent(note->fontMetrics().averageCharWidth() * 3);
  adhesionList_ = new QComboBox(adhesionSection_);
  adhesionList_->addItems({QStringLiteral("0 - Estimated by the program"), QStringLiteral("1 - Using Tomlinson Graph A"),
                           QStringLiteral("2 - Using Tomlinson Graph B"), QStringLiteral("3 - Using Tomlinson Graph C")});
  showGraph_ = new QPushButton(QStringLiteral("Show Graph"), adhesionSection_);
  // Without this, pressing Enter in a box could click Show Graph, because buttons in a QDialog
  // default to auto-default.
  showGraph_->setAutoDefault(false);
  grid->addWidget(heading, 0, 0, 1, 2);
  grid->addWidget(note, 1, 0, 1, 2);
  grid->addWidget(adhesionList_, 2, 0);
  grid->addWidget(showGraph_, 2, 1);
  grid->setColumnStretch(2, 1);
  page.Grid->addWidget(adhesionSection_, page.NextRow++, 0, 1, 3);

  connect(adhesionList_, &QComboBox::currentIndexChanged, this, &TSoilPropertiesWindow::UpdateGraphButton);
  connect(showGraph_, &QPushButton::clicked, this, [this] {
    // AdhesionGraphOf gives no graph for the program's estimate or for unknown codes, so the click
    // then does nothing.
    if (const auto graph = AdhesionGraphOf(adhesionList_->currentIndex())) ShowChart(*graph);
  });
}

void TSoilPropertiesWindow::BuildSiltPage() {
  TPage& page = StartPage(SoilType::Silt, QStringLiteral("Silt"));
  auto* heading = new QLabel(QStringLiteral("Used only for USACE Method"), page.Widget);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  // Placed in the header row's caption cell, above section 1.
  page.Grid->addWidget(heading, 0, 0);
  AddValues(page, silt_col::UnitWeight, QStringLiteral("1. Effective Unit Weight"), kUnitWeight);
  AddHeading(page, QStringLiteral("2. Friction Angle (Degrees)"));
  AddStrengthChoice(page);
  page.Grid->setRowMinimumHeight(page.NextRow++, 8);
  AddValues(page, silt_col::Ko, QStringLiteral("3. Coefficient of Lateral Earth Pressure, Ko"));
  AddNote(page, QStringLiteral("(USACE recommends Ko=1.25 for compression"));
  AddNote(page, QStringLiteral("and Ko=0.5 to 0.7 for tension)"));
  page.Grid->setRowMinimumHeight(page.NextRow++, 8);
  AddValues(page, silt_col::Su, QStringLiteral("4. Undrained Shear Strength"), kStress);
  FinishPage(page);
}

// ---------------------------------------------------------------------------------------------------
// Filling and enabling

void TSoilPropertiesWindow::Fill() {
  // Only the layer's page is shown, and only its size counts for the dialog's.
  for (SoilType type : {SoilType::Sand, SoilType::Clay, SoilType::Silt}) {
    const bool own = type == soilType_;
    // The tab index is taken as fileCode minus one, the same index PageOf uses. The constructor's
    // build order (sand, clay, silt) must therefore match the codes.
    pages_->setTabVisible(fileCode(type) - 1, own);
    // Ignored size policy keeps hidden pages out of the tab widget's size hint, so a long page
    // such as clay does not make the silt dialog tall.
    if (!own) Page(type)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  }
  pages_->setCurrentIndex(fileCode(soilType_) - 1);

  const TGridTable& table = Table();
  TPage& page = PageOf(soilType_);
  for (std::size_t column = 0; column < page.Boxes.size(); ++column) {
    for (std::size_t row = 0; row < page.Boxes[column].size(); ++row) {
      TDataEdit* box = page.Boxes[column][row];
      if (box == nullptr) continue;
      const int c = static_cast<int>(column), r = static_cast<int>(row);
      // Integer columns are read with GetInteger and all others with GetFloat, following each
      // table column's kind.
      box->SetNumber(table.Column(c).Kind() == TColumnKind::Int ? table.GetInteger(c, r) : table.GetFloat(c, r));
    }
  }

  if (page.FrictionChoice != nullptr) {
    // Either row counts: stored blow counts {10, 0} or {0, 7} open with the blow-count choice, and
    // {0, 0} opens with friction angle.
    const bool blowCounts =
        table.GetInteger(sand_col::BlowCount, 0) != 0 || table.GetInteger(sand_col::BlowCount, 1) != 0;
    (blowCounts ? page.BlowCountChoice : page.FrictionChoice)->setChecked(true);
    // Called directly because the toggled signal does not fire when FrictionChoice is already
    // checked.
    ApplyStrengthChoice(page);
  }

  if (soilType_ == SoilType::Sand) EnableSand();
  if (soilType_ == SoilType::Clay) EnableClay();

  // Relies on every page having a box in column 0, the unit weight added first on each page.
  page.Boxes[0][0]->setFocus();
  setWindowTitle(QStringLiteral("Data for Layer %1").arg(layer_));
}

void TSoilPropertiesWindow::EnableSand() {
  const bool api = Selected(MethodNumber::API);
  const bool usace = Selected(MethodNumber::USACE);
  const bool lambda = Selected(MethodNumber::RevisedLambda);
  // API texts win when API is selected or none of the three is. Otherwise USACE wins over Lambda.
  // For example, USACE with Lambda gives the USACE texts, and FHWA alone gives the API texts with
  // the section disabled.
  const TMethodTexts& texts = api || !(usace || lambda) ? kApiTexts : usace ? kUsaceTexts : kLambdaTexts;
  for (std::size_t i = 0; i < texts.size(); ++i) sandMethodTexts_[i]->setText(QString::fromLatin1(texts[i]));
  // Only the note is replaced; the heading and recommendation stay the API ones.
  if (api && usace) sandMethodTexts_[1]->setText(QString::fromLatin1(kKoSharedWithUsace));
  SetEnabled(sandKoSection_, api || usace || lambda);
  SetEnabled(sandNq_, api);
  const TPage& page = PageOf(SoilType::Sand);
  SetEnabled(page.UserSection, Selected(MethodNumber::UserSpecified));
  SetEnabled(page.QcSection, AnyConeMethod());
}

void TSoilPropertiesWindow::EnableClay() {
  const TPage& page = PageOf(SoilType::Clay);
  SetEnabled(page.UserSection, Selected(MethodNumber::UserSpecified));
  SetEnabled(page.QcSection, AnyConeMethod());
  SetEnabled(icpSection_, Selected(MethodNumber::ICP));
  adhesionSection_->setVisible(Selected(MethodNumber::FHWA));

  // The list shows the stored method whether or not the section is shown, so that closing writes back
  // what is stored. A code the list does not offer shows as the first item.
  const int stored = Table().GetInteger(clay_col::AdhesionMethod, 1);
  // A stored code outside the list, for example 4, shows as item 0. Because storedAdhesionIndex_
  // is then 0, closing without a change writes nothing back and 4 stays stored.
  storedAdhesionIndex_ = stored >= 0 && stored < adhesionList_->count() ? stored : 0;
  adhesionList_->setCurrentIndex(storedAdhesionIndex_);
  // setCurrentIndex does not emit the change signal when the index is already 0, so the button is
  // updated explicitly.
  UpdateGraphButton();
}

bool TSoilPropertiesWindow::AnyConeMethod() const {
  return Selected(MethodNumber::NGI) || Selected(MethodNumber::ICP) || Selected(MethodNumber::Fugro) || Selected(MethodNumber::UWA);
}

void TSoilPropertiesWindow::UpdateGraphButton() {
  const auto graph = AdhesionGraphOf(adhesionList_->currentIndex());
  // With a graph the caption carries its letter (item 2 gives "Show Graph B"). Without one the
  // button is disabled.
  showGraph_->setText(graph ? QStringLiteral("Show Graph %1").arg(QChar(AdhesionGraphLetter(*graph)))
                            : QStringLiteral("Show Graph"));
  showGraph_->setEnabled(graph.has_value());
}

// ---------------------------------------------------------------------------------------------------
// Writing back

void TSoilPropertiesWindow::done(int result) {
  // Returning without calling QDialog::done keeps the dialog open; nothing is written and the
  // project is not marked modified.
  if (!EntriesAccepted()) return;
  WriteToTable();
  QDialog::done(result);
}

bool TSoilPropertiesWindow::EntriesAccepted() {
  // The focused box is checked as when it is left. Then every box of the page: a text that gave an
  // arithmetic fault when its box was left stays as typed while the focus moves on, and must not reach
  // the table either.
  if (!ValidateEntry(focusWidget())) return false;
  for (const auto& boxes : PageOf(soilType_).Boxes) {
    for (TDataEdit* box : boxes) {
      if (box != nullptr && !box->ValidateEntry()) {
        // The focus moves to the first refused box in column then row order, so the user lands on
        // the entry to correct.
        box->setFocus(Qt::OtherFocusReason);
        return false;
      }
    }
  }
  return true;
}

void TSoilPropertiesWindow::WriteToTable() {
  TGridTable& table = Table();
  const TPage& page = PageOf(soilType_);
  // Writes only the page of the layer's own soil type; the hidden pages' boxes are never stored.
  for (std::size_t column = 0; column < page.Boxes.size(); ++column) {
    for (std::size_t row = 0; row < page.Boxes[column].size(); ++row) {
      const TDataEdit* box = page.Boxes[column][row];
      if (box == nullptr) continue;
      TData cell = table.Cell(static_cast<int>(column), static_cast<int>(row));
      if (cell.Column().Kind() == TColumnKind::Int) {
        // An integer column stores the box's number rounded half to even. For example, 12.5
        // becomes 12 and 13.5 becomes 14.
        cell.SetInteger(WholeNumber(box->Number()));
      } else {
        cell.SetFloat(box->Number());
      }
    }
  }

  // Exactly one way of giving a sand's or silt's strength is stored: the other is set to 0.
  if (page.FrictionChoice != nullptr) {
    for (int row : {0, 1}) {
      if (page.FrictionChoice->isChecked()) {
        // sand_col also indexes silt correctly, since the static_assert makes both strength
        // columns equal. Typed blow counts {12, 15} with the blow-count choice leave the angles
        // stored as 0 in both rows.
        table.Cell(sand_col::BlowCount, row).SetInteger(0);
      } else {
        table.Cell(sand_col::FrictionAngle, row).SetFloat(0);
      }
    }
  }

  // The adhesion method, in both rows, only when the user chose another item: a code the dialog
  // did not show (the section is hidden without FHWA, or the code is not in the list) stays as stored.
  if (soilType_ == SoilType::Clay && adhesionList_->currentIndex() != storedAdhesionIndex_) {
    // The chosen index is stored as the method code in both rows; list items are numbered like the
    // codes they show.
    for (int row : {0, 1}) table.Cell(clay_col::AdhesionMethod, row).SetInteger(adhesionList_->currentIndex());
  }
  // Marked after every accepted close, even when no value changed.
  project_.MarkModified();
}

}  // namespace torva::frontend
