// libFuzzer target: any file contents must be readable word by word, as numbers and as lines, with
// every failure an EInOutError; nothing else may happen (no crash, no hang, no other exception). The
// words handed out must be what the reader promises: non-empty, free of blanks and tabs, not starting
// with a control character.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "controls/word_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torva::frontend;
  if (size == 0) return 0;
  // The first byte chooses the order of the calls, the rest is the file.
  const std::uint8_t plan = data[0];
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  TWordReader reader(stream);
  // Each call reads at least one word or line, or fails at the end; the bound is only a safety net.
  for (std::size_t call = 0; call <= size + 2; ++call) {
    if (reader.WordCount() < 0) std::abort();
    try {
      switch ((plan >> (2 * (call % 4))) & 3) {
        case 0: {
          const std::string word = reader.ReadWord();
          if (word.empty() || word.find_first_of(" \t") != std::string::npos ||
              static_cast<unsigned char>(word[0]) <= ' ') {
            std::abort();
          }
          break;
        }
        case 1:
          if (!std::isfinite(reader.ReadFloat())) std::abort();
          break;
        case 2:
          (void)reader.ReadInteger();
          break;
        default:
          if (reader.ReadLine().find('\n') != std::string::npos) std::abort();
          break;
      }
    } catch (const EInOutError&) {
      if (reader.AtEnd()) break;
    }
  }
  return 0;
}
