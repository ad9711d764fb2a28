// The import of a field cone penetration test (GEF, AGS 4 or delimited text with a header row) into
// the project's CPT point list, with a preview: the format, the test chosen (an AGS 4 file may hold
// several), the columns and units found, the depth range and point count in the project's units, the
// cone resistance the cone methods are to take (measured qc or corrected qt) and the profile plotted.
// "Import" puts the record into the project, converted into its units, with the source file's name;
// "Cancel" leaves the project as it was.
#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "field_cpt.h"
#include "model/field_cpt_import.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace torva::frontend {

class TProject;
class TProfilePreview;

class TCptImportWindow : public QDialog {
  Q_OBJECT

 public:
  // Reads `file` for `project` (which must outlive the window). A file that cannot be read leaves the
  // window with its message in the description and "Import" disabled.
  TCptImportWindow(TProject& project, const std::string& file, QWidget* parent = nullptr);

  QComboBox* TestBox() const { return tests_; }
  QComboBox* ConeBox() const { return cone_; }
  QLabel* Description() const { return description_; }
  QPushButton* ImportButton() const { return import_; }
  // The record read, none when the file could not be read.
  const std::optional<cpt::FieldCpt>& Record() const { return record_; }

 private:
  // Reads the test chosen (all of the file for a single test) and shows its preview.
  void ReadTest();
  void ShowPreview();
  void Import();
  TConeResistance Cone() const;

  TProject& project_;
  std::string file_;
  std::optional<cpt::FieldCpt> record_;
  QComboBox* tests_;
  QComboBox* cone_;
  QLabel* description_;
  TProfilePreview* preview_;
  QPushButton* import_;
};

}  // namespace torva::frontend
