// The layer property dialog ("Data for Layer n"): the values of one soil layer at its top and at its
// bottom (unit weight, strength, the coefficients of the computation methods, user-specified load
// transfers, cone resistance) on the page of the layer's soil type, sand, clay or silt. Boxes that only
// matter for methods that are not selected are disabled. The soil layers dialog opens it modally; it
// writes into the layer property table of its layer when it closes.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

#include "dialogs/adhesion_charts.h"
#include "vocabulary/codes.h"
#include "vocabulary/methods.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace torva::frontend {

class IMessages;
class TDataEdit;
class TGridTable;
class TProject;

class TSoilPropertiesWindow : public QDialog {
  Q_OBJECT

 public:
  // The dialog of layer `layer` (from 1) whose soil type is `soilType` (the type
  // of the layer's property table), filled from that table. The entry boxes' messages go to `messages`
  // (message boxes when null; not owned). `project` must outlive the dialog.
  TSoilPropertiesWindow(TProject& project, int layer, SoilType soilType, QWidget* parent = nullptr,
            IMessages* messages = nullptr);

  // Opens the adhesion chart window on a chart. By default it shows the chart window modally over this
  // dialog, in the project's unit system; tests put a recorder here.
  std::function<void(TAdhesionGraph)> ShowChart;

  // Every way of closing (the pages' "Close" buttons, the close box, Escape) ends here: when an entry
  // box refuses its text the dialog stays open with the focus in that box and writes nothing;
  // otherwise the page is written into the layer property table and the project is marked modified.
  void done(int result) override;

  // --- the controls
  QTabWidget* Pages() const { return pages_; }
  // The page of a soil type.
  QWidget* Page(SoilType soilType) const { return PageOf(soilType).Widget; }
  QPushButton* CloseButton(SoilType soilType) const { return PageOf(soilType).Close; }
  // The box of a layer property table column on a soil type's page, row 0 top and 1 bottom of the
  // layer; null when the page has no box for the column.
  TDataEdit* Box(SoilType soilType, int column, int row) const;
  // The caption label that the column's boxes drive; null for the boxes beside a choice.
  QLabel* Label(SoilType soilType, int column) const { return PageOf(soilType).Labels.at(column); }
  // The two ways of giving a sand's or silt's strength.
  QRadioButton* FrictionAngleChoice(SoilType soilType) const { return PageOf(soilType).FrictionChoice; }
  QRadioButton* BlowCountChoice(SoilType soilType) const { return PageOf(soilType).BlowCountChoice; }
  // The sand page's section 3, whose texts follow the selected methods: heading, note and the two lines
  // of recommendation.
  const std::array<QLabel*, 4>& SandMethodTexts() const { return sandMethodTexts_; }
  // The clay page's section 7: the adhesion list and its "Show Graph" button.
  QWidget* AdhesionSection() const { return adhesionSection_; }
  QComboBox* AdhesionList() const { return adhesionList_; }
  QPushButton* ShowGraphButton() const { return showGraph_; }

 private:
  // One page while it is built and used: its boxes and caption labels by table column.
  struct TPage {
    QWidget* Widget = nullptr;
    QGridLayout* Grid = nullptr;
    int NextRow = 0;
    std::array<std::array<TDataEdit*, 2>, 9> Boxes{};
    std::array<QLabel*, 9> Labels{};
    QRadioButton* FrictionChoice = nullptr;
    QRadioButton* BlowCountChoice = nullptr;
    QPushButton* Close = nullptr;
    // Section 4 (user-specified load transfers) and the qc values, with their labels and notes.
    std::vector<QWidget*> UserSection;
    std::vector<QWidget*> QcSection;
  };

  const TPage& PageOf(SoilType soilType) const { return pageOf_.at(fileCode(soilType) - 1); }
  TPage& PageOf(SoilType soilType) { return pageOf_.at(fileCode(soilType) - 1); }
  TGridTable& Table() const;
  bool Selected(MethodNumber method) const;

  // Building the pages.
  void BuildSandPage();
  void BuildClayPage();
  void BuildSiltPage();
  TPage& StartPage(SoilType soilType, const QString& title);
  void FinishPage(TPage& page);
  QLabel* AddHeading(TPage& page, const QString& text);
  QLabel* AddNote(TPage& page, const QString& text);
  // A row of two boxes for `column`, captioned by a label the boxes drive (with their unit pattern) or,
  // when `lead` is given, beside that control.
  void AddValues(TPage& page, int column, const QString& caption, const QString& unitsPattern = {},
                 QWidget* lead = nullptr);
  // The two choices of a sand's or silt's strength, each with its boxes, and their note.
  void AddStrengthChoice(TPage& page);
  void AddUserAndQc(TPage& page, int skinColumn, int endColumn, int qcColumn);
  void BuildAdhesionSection(TPage& page);

  // Filling and enabling.
  void Fill();
  void EnableSand();
  void EnableClay();
  bool AnyConeMethod() const;
  // The friction-angle boxes are enabled exactly while their choice is checked, the blow-count boxes
  // likewise.
  static void ApplyStrengthChoice(const TPage& page);
  // The button's caption and enabling follow the adhesion list: "Show Graph" (disabled) for the
  // program's estimate, "Show Graph A", "B" or "C" for a chart.
  void UpdateGraphButton();

  // Writing back.
  bool EntriesAccepted();
  void WriteToTable();

  TProject& project_;
  int layer_;
  SoilType soilType_;
  IMessages* messages_;
  QTabWidget* pages_ = nullptr;
  std::array<TPage, 3> pageOf_;
  std::array<QLabel*, 4> sandMethodTexts_{};
  // Sand section 3: what the API, USACE or revised Lambda method enables, and what only API enables.
  std::vector<QWidget*> sandKoSection_;
  std::vector<QWidget*> sandNq_;
  // Clay section 6 (PI and YSR for ICP/MTD).
  std::vector<QWidget*> icpSection_;
  QWidget* adhesionSection_ = nullptr;
  QComboBox* adhesionList_ = nullptr;
  QPushButton* showGraph_ = nullptr;
  // The list index the stored adhesion method showed when the dialog opened: closing writes the list
  // back only when the user chose another item.
  int storedAdhesionIndex_ = 0;
};

}  // namespace torva::frontend
