#include "hand_over.h"

#include <istream>
#include <ostream>

#include "core/input_reader.h"

namespace torva::engine {

namespace {

bool getLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// A path as names.dat or the console gives it: the line without the blanks, tabs and carriage returns
// that pad its end (an editor or a fixed-width writer leaves them), which no file name of a run ends in.
std::filesystem::path pathFromLine(const std::string& line) {
  const std::size_t end = line.find_last_not_of(" \t\r");
  return line.substr(0, end == std::string::npos ? 0 : end + 1);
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
  struct PathLine {
    const char* role;
    std::filesystem::path* path;
  };
  const PathLine pathLines[] = {{"project data file", &h.files.input},
                                {"report file", &h.files.report},
                                {"plot data file", &h.files.plot},
                                {"CPT data file", &h.files.cpt}};
  for (const PathLine& p : pathLines) {
    if (!getLine(in, line)) break;
    *p.path = pathFromLine(line);
    ++h.pathsRead;
    if (p.path->empty()) {
      error = fileName + ", line " + std::to_string(4 + h.pathsRead) + ": the path of the " + p.role +
              " is blank";
      return std::nullopt;
    }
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
    *q.path = pathFromLine(line);
  }
  if (h.pathsRead < 4) h.files.cpt = std::filesystem::path(h.files.input).replace_extension(".cpt");
  return true;
}

}  // namespace torva::engine
