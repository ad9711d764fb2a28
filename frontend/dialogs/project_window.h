// The project windows: the input dialogs, child windows of the main window that each edit a part of
// the project. The main window knows them only through this interface.
#pragma once

namespace torva::frontend {

// A child window of the main window that edits part of the project: it fills its fields from the
// project when it becomes the active window and writes them back when it stops being active or is
// closed. The main window also asks it to write back before any command acts, so that a command
// always sees what the user typed, and to fill again when the project was replaced.
class IProjectWindow {
 public:
  virtual ~IProjectWindow() = default;
  virtual void FillFromProject() = 0;
  virtual void WriteToProject() = 0;
};

}  // namespace torva::frontend
