// libFuzzer target: the same bytes as a project data file, and as the CPT data file beside a good
// project, read by the analysis and by the front end. Aborts when one accepts what the other refuses
// (apart from the analysis's refusal of a sound file it cannot compute), when their messages differ, or
// when a value both read differs once the analysis's unit conversions are undone.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "differential/readings.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() : path(fs::temp_directory_path() / ("torva-fuzz-readings-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

void Write(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

void Check(const torva::differential::Verdicts& v) {
  if (v.disagreement.empty()) return;
  std::fprintf(stderr, "The readings disagree:\n%s\n", v.disagreement.c_str());
  std::abort();
}

// A good project: the smallest the analysis computes (an embedded pile in one sand layer).
constexpr const char* kGoodProject =
    "Good\r\n\r\n\r\n1 1 2 0 \r\n0 0 12 0 29000000 20 0\r\n0 0\r\n0 1 1 0 4 1 0\r\n0 0 0 1 0 0 0 0 0 \r\n"
    "30 0\r\n0.0 1 1 120 30 20 \r\n0 0 0.0 10 0.0 0.0 0 0 0 1 1 0 \r\n30 1 1 120 30 20 \r\n"
    "0 0 0.0 10 0.0 0.0 0 0 0 1 1 0 \r\n0\r\n0 1\r\n0 0\r\n2 0\r\n0 0\r\n0 0\r\n0 0\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as a project file, without a CPT data file.
  const fs::path project = folder.path / "fuzz.tv7d";
  Write(project, bytes);
  Check(torva::differential::ReadBoth(project));

  // The bytes as the CPT data file of a good project.
  const fs::path good = folder.path / "good.tv7d";
  Write(good, kGoodProject);
  Write(folder.path / "good.cpt", bytes);
  Check(torva::differential::ReadBoth(good));
  return 0;
}
