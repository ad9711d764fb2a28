// Messages to the user (faults of an entry, validation before a run, errors, completion) go through
// this one interface: message boxes in the desktop program, standard error in torva-run, a recorder in
// tests. Texts are UTF-8 and may break their lines with a line feed or a lone carriage return.
#pragma once

#include <string>

namespace torva::frontend {

class IMessages {
 public:
  virtual ~IMessages() = default;
  // A message with the information icon and a single OK button.
  virtual void Information(const std::string& text) = 0;
  // An error report with the warning icon and a single OK button; the entry boxes send the faults they
  // do not handle themselves (an arithmetic fault of an expression) here.
  virtual void Warning(const std::string& text) = 0;
};

}  // namespace torva::frontend
