// A stand-in for the message boxes in the tests of the Qt controls: keeps every message and answers at
// once.
#pragma once

#include <string>
#include <vector>

#include "controls/messages.h"

namespace torva::frontend {

class RecordingMessages : public IMessages {
 public:
  void Information(const std::string& text) override { informations.push_back(text); }
  void Warning(const std::string& text) override { warnings.push_back(text); }
  std::vector<std::string> informations;
  std::vector<std::string> warnings;
};

}  // namespace torva::frontend
