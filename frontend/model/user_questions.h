// The questions the program asks the user about the project, beside the plain messages: whether to save
// the changes, what to do with a project file changed on disk, and whether to go on. Message boxes in
// the desktop program, a script in tests.
#pragma once

#include <string>

#include "controls/messages.h"

namespace torva::frontend {

enum class TSaveAnswer { Yes, No, Cancel };
enum class TChangedFileAnswer { Reload, Overwrite, Cancel };

// Message boxes: the information and warning boxes of IMessages, and the questions.
class IWindowMessages : public IMessages {
 public:
  // "Do you want to save any changes?" with the buttons Yes, No and Cancel.
  virtual TSaveAnswer AskSaveChanges(const std::string& text) = 0;
  // The project file changed on disk: the buttons Reload, Overwrite and Cancel.
  virtual TChangedFileAnswer AskChangedFile(const std::string& text) = 0;
  // A question to go on or not: the buttons OK and Cancel; true for OK.
  virtual bool AskProceed(const std::string& text) = 0;
};

}  // namespace torva::frontend
