// The project title dialog ("Project Title"): the one-line project description, the designer's name
// and the job number, edited in a child window of the main window.
#pragma once

#include <QWidget>

#include "dialogs/input_window.h"

class QLineEdit;
class QPushButton;

namespace torva::frontend {

class TProject;

// The longest project description, characters.
inline constexpr int kTitleMaxLength = 80;

class TTitleDialog : public TInputWindow {
  Q_OBJECT

 public:
  // `project` must outlive the window.
  explicit TTitleDialog(TProject& project, QWidget* parent = nullptr);

  void FillFromProject() override;

  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* DesignerEdit() const { return designer_; }
  QLineEdit* JobNumberEdit() const { return jobNumber_; }
  QPushButton* CloseButton() const { return close_; }

  QSize sizeHint() const override;

 private:
  // Writes the three fields back; a field that differs from the project marks the project modified.
  bool Commit() override;

  TProject& project_;
  QLineEdit* title_ = nullptr;
  QLineEdit* designer_ = nullptr;
  QLineEdit* jobNumber_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace torva::frontend
