// libFuzzer target: any bytes as names.dat must either give the version text and the paths it holds, or
// be refused with a message that names the file and the line; when paths are missing, the same bytes as
// the console's answers must give them or end the questions. Nothing else may happen: no crash, no hang,
// no exception. Every path handed on is free of line breaks and of the blanks that pad a line's end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "hand_over.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckPath(const std::filesystem::path& path) {
  const std::string text = path.string();
  Require(text.find('\n') == std::string::npos);
  Require(text.empty() || (text.back() != ' ' && text.back() != '\t' && text.back() != '\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torva::engine;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  std::string error;
  std::optional<HandOver> handOver = readHandOver(in, "names.dat", error);
  if (!handOver) {
    Require(error.rfind("names.dat, line ", 0) == 0);
    return 0;
  }
  Require(error.empty());
  Require(handOver->versionText.size() <= 12);
  Require(handOver->pathsRead >= 0 && handOver->pathsRead <= 4);
  const std::filesystem::path* paths[] = {&handOver->files.input, &handOver->files.report, &handOver->files.plot,
                                          &handOver->files.cpt};
  for (int i = 0; i < 4; ++i) {
    CheckPath(*paths[i]);
    Require(paths[i]->empty() == (i >= handOver->pathsRead));
  }
  if (handOver->complete()) return 0;

  std::istringstream answers(bytes);
  std::ostringstream console;
  if (promptForPaths(*handOver, answers, console)) {
    for (const std::filesystem::path* path : paths) CheckPath(*path);
    Require(!handOver->files.cpt.empty());  // given, or put beside the input
  }
  Require(!console.str().empty());
  return 0;
}
