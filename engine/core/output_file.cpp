#include "core/output_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <locale>
#include <vector>

namespace torva::engine {

OutputFile::OutputFile(std::filesystem::path destination) : destination_(std::move(destination)) {
  const std::filesystem::path folder = destination_.parent_path();
  std::string pattern = (folder / ("." + destination_.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error_ = destination_.string() + ": the file cannot be created (" + std::strerror(errno) + ")";
    return;
  }
  ::close(fd);
  temporary_ = name.data();
  out_.imbue(std::locale::classic());
  out_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!out_) error_ = destination_.string() + ": the file cannot be written";
}

OutputFile::~OutputFile() {
  if (!committed_ && !temporary_.empty()) {
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

void OutputFile::line(std::string_view text) {
  if (!out_.is_open()) return;
  // Lines gather in memory and reach the temporary file in large pieces.
  buffer_.append(text);
  buffer_ += '\n';
  if (buffer_.size() >= kFlushSize) flush();
}

void OutputFile::lines(const Lines& block) {
  if (!out_.is_open()) return;
  // A long table goes to the file as it stands rather than through the gathering buffer.
  if (block.text().size() >= kFlushSize) {
    flush();
    out_.write(block.text().data(), static_cast<std::streamsize>(block.text().size()));
    if (!out_) failed_ = true;
    return;
  }
  buffer_ += block.text();
  if (buffer_.size() >= kFlushSize) flush();
}

void OutputFile::flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  if (!out_) failed_ = true;
}

bool OutputFile::commit() {
  if (!out_.is_open()) return false;
  flush();
  out_.close();
  if (failed_ || out_.fail()) {
    error_ = destination_.string() + ": writing the file failed";
    return false;
  }
  // mkstemp creates the file readable by its owner only; give it the usual permissions.
  std::error_code ec;
  std::filesystem::permissions(temporary_,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               ec);
  std::filesystem::rename(temporary_, destination_, ec);
  if (ec) {
    error_ = destination_.string() + ": the file cannot be put in place (" + ec.message() + ")";
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace torva::engine
