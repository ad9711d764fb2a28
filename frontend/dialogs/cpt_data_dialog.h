// The CPT data window ("Data of Cone Penetration Test"): names the user's cone penetration record (a
// text file of field data), says how to read it (data lines, header lines, columns per line, the unit
// system of its depths and stresses, and the stress factor Ua that brings its cone resistance to ksf or
// kPa), reads it into the project's CPT point list in the project's units and shows the record as a
// profile of qc, of the converted SPT blow count or of the converted undrained shear strength in the
// CPT profile plot. The next save writes the point list to the CPT data file that the cone methods of
// the analysis read.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "controls/messages.h"
#include "dialogs/input_window.h"
#include "model/cpt_record.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torva::frontend {

class TDataEdit;
class TGraphPlot;
class TProject;

// Messages of the window.
inline constexpr const char* kCptReadFailedMessage = "There was an error reading the input CPT file.";
inline constexpr const char* kCptEditorFailedMessage = "An error occurred in running the Word Processor";

// The open-file dialog's filters: the record files, then every file.
inline constexpr const char* kCptRecordFilter = "CPT recors(.txt) (*.txt *.acc);;All Files (*)";

class TCptDataWindow : public TInputWindow {
  Q_OBJECT

 public:
  // Picks the record file, starting at the name `current`; empty when the user cancels.
  using TBrowse = std::function<QString(const QString& current)>;
  // Opens the file in the external editor; false when the editor could not be started.
  using TEditFile = std::function<bool(const QString& file)>;
  // Picks a field cone test (GEF, AGS 4, delimited text) and imports it into the project through the
  // import preview; true when the user imported it.
  using TImportField = std::function<bool()>;

  // `project` must outlive the window; messages go to `messages` (not owned; null shows message boxes).
  explicit TCptDataWindow(TProject& project, QWidget* parent = nullptr, IMessages* messages = nullptr);

  // Activation: the record file's name, the three counts, the record's unit system and Ua from the
  // project; "Edit File" enabled exactly when there is a name. The modified state of the project is left
  // as it was.
  void FillFromProject() override;
  // Deactivation: a refused entry writes nothing and asks for the window back (returnRequested).
  // Otherwise the file name and the counts, unit system and Ua whose boxes were changed go into the
  // record.
  using TInputWindow::WriteToProject;

  // Reads the record named in the file box with the window's counts, unit system and Ua. On success
  // the project's CPT point list holds the record's depths and cone resistance in the project's units
  // (lb/ft² in English units, kPa in S.I.), whatever the view, and the profile plot (when one is set)
  // shows the point list in `view`. A list that carries the same data as before is left as it was. On a
  // failure nothing changes and, with `report`, the message names the line (and item) where reading
  // stopped.
  bool ReadCptRecord(TCptView view, bool report);

  // Replace the open-file dialog of "&Browse..." (Qt's by default) and the editor of "Edit File" (the
  // system's application for the file by default).
  void SetBrowse(TBrowse browse) { browse_ = std::move(browse); }
  void SetEditFile(TEditFile editFile) { editFile_ = std::move(editFile); }
  void SetImportField(TImportField importField) { importField_ = std::move(importField); }
  // The CPT profile plot component that the graphics buttons fill and show (not owned). Without one the
  // buttons read the record into the project and show nothing.
  void SetProfilePlot(TGraphPlot* plot) { plot_ = plot; }

  QLineEdit* FileEdit() const { return file_; }
  QPushButton* BrowseButton() const { return browseButton_; }
  QPushButton* EditFileButton() const { return editFileButton_; }
  QPushButton* ImportFieldButton() const { return importFieldButton_; }
  TDataEdit* DataLinesBox() const { return dataLines_; }
  TDataEdit* HeaderLinesBox() const { return headerLines_; }
  TDataEdit* ColumnsBox() const { return columns_; }
  // The unit system of the record's depths and of its cone resistance times Ua: item 0 English (ft,
  // ksf), item 1 S.I. (m, kPa).
  QComboBox* RecordUnitsBox() const { return recordUnits_; }
  TDataEdit* UaBox() const { return ua_; }
  // The graphics button of `view`.
  QPushButton* ViewButton(TCptView view) const;
  QPushButton* CloseButton() const { return close_; }

 private:
  // True when every entry box accepts its text; the focus goes into the first that refuses.
  bool EntriesAccepted();
  // Stores the file name and the changed counts, unit system and Ua; false, with nothing stored, on a
  // refused entry.
  bool Commit() override;
  void Browse();
  void EditFile();
  // "Import Field Test...": the record imported, the window filled again and its qc profile shown.
  void ImportField();
  // Shows the project's point list in `view` (the record of a GEF or AGS 4 file, read by the import).
  void ShowPoints(TCptView view);
  // A graphics button: the record read in `view` and the profile shown.
  void ShowView(TCptView view);
  void FileNameChanged();
  void CountChanged(TDataEdit* box, int TProgramData::*count);
  void Inform(const std::string& text);

  TProject& project_;
  IMessages* messages_;
  TBrowse browse_;
  TEditFile editFile_;
  TImportField importField_;
  TGraphPlot* plot_ = nullptr;
  bool filling_ = false;

  QLineEdit* file_;
  QPushButton* browseButton_;
  QPushButton* editFileButton_;
  QPushButton* importFieldButton_;
  TDataEdit* dataLines_;
  TDataEdit* headerLines_;
  TDataEdit* columns_;
  QComboBox* recordUnits_;
  TDataEdit* ua_;
  std::array<QPushButton*, 3> viewButtons_{};
  QPushButton* close_;
  // The texts the count boxes and the Ua box showed when the window filled, and the unit system shown: a
  // value is written back only when its box was changed since, so that opening a new project's window
  // changes nothing.
  std::array<QString, 3> shownCounts_;
  QString shownUa_;
  UnitSystem shownRecordUnits_ = UnitSystem::English;
};

}  // namespace torva::frontend
