// A stand-in for the message boxes in the front end's tests: keeps every message and answers at once.
#pragma once

#include <string>
#include <vector>

#include "controls/messages.h"

namespace torva::frontend {

class RecordingMessages : public IMessages {
 public:
  void Information(const std::string& text) override {
    informations.push_back(text);
    shown.push_back(text);
  }
  void Warning(const std::string& text) override {
    warnings.push_back(text);
    shown.push_back(text);
  }
  std::vector<std::string> informations;
  std::vector<std::string> warnings;
  std::vector<std::string> shown;  // both kinds, in the order they were shown
};

}  // namespace torva::frontend
