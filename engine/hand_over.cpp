#include "hand_over.h"

#include <istream>
#include <ostream>

#include "core/record_reader.h"

namespace torva::engine {

namespace {

bool getLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

std::optional<HandOver> readHandOver(std::istream& in, const std::string& fileName, std::string& error) {
  HandOver h;
  std::string line;
  for (int n = 1; n <= 4; ++n) {
    if (!getLine(in, line)) {
      error = fileName + ", line " + std::to_string(n) + ": the file ends before this line";
      return std::nullopt;
    }
    if (n == 1) h.versionText = line.substr(0, std::min<std::size_t>(12, line.size()));
    if (n == 4) {
      // Line 4 is read as one whole number.
      RecordReader reader(line, fileName);
      try {
        reader.readInt("line 4");
      } catch (const InputError&) {
        error = fileName + ", line 4: expected a whole number, found \"" + line + "\"";
        return std::nullopt;
      }
    }
  }
  std::filesystem::path* paths[] = {&h.files.input, &h.files.report, &h.files.plot, &h.files.cpt};
  for (std::filesystem::path* path : paths) {
    if (!getLine(in, line)) break;
    *path = line;
    ++h.pathsRead;
  }
  return h;
}

bool promptForPaths(HandOver& h, std::istream& answers, std::ostream& console) {
  struct Question {
    const char* text;
    std::filesystem::path* path;
  };
  const Question questions[] = {{"ENTER A FILE NAME FOR YOUR INPUT FILE.", &h.files.input},
                                {"ENTER A FILE NAME FOR YOUR OUTPUT FILE.", &h.files.report},
                                {"ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.", &h.files.plot}};
  for (const Question& q : questions) {
    console << "\n\n" << std::string(7, ' ') << q.text << "\n ENTER >\n";
    console.flush();
    std::string line;
    if (!getLine(answers, line)) return false;
    *q.path = line;
  }
  if (h.pathsRead < 4) h.files.cpt = std::filesystem::path(h.files.input).replace_extension(".cpt");
  return true;
}

}  // namespace torva::engine
