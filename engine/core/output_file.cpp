#include "core/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "core/temporary_files.h"

namespace torva::engine {

namespace {

// Creates a new file named `prefix` and six letters or digits that no other file has, open for writing,
// with read and write permission for all as far as the process's umask allows, as the program's other
// files are made (mkstemp would make it its owner's only). Returns its descriptor with its name in
// `name`, or -1 with errno set.
int createUnique(const std::string& prefix, std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::mt19937_64 random(std::random_device{}());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    // An empty new file, never truncated: O_EXCL refuses any file already there.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path destination) : destination_(std::move(destination)) {
  const std::filesystem::path folder = destination_.parent_path();
  // What a run killed half-way left beside the file goes first.
  const std::string prefix = temporaryPrefixBeside(destination_);
  removeStaleTemporaries(folder, prefix);
  std::string name;
  fd_ = createUnique(temporaryStem(folder, prefix), name);
  if (fd_ < 0) {
    error_ = destination_.string() + ": the file cannot be created (" + std::strerror(errno) + ")";
    return;
  }
  temporary_ = name;
  buffer_ = std::make_unique_for_overwrite<char[]>(kFlushSize);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

void OutputFile::line(std::string_view text) {
  if (fd_ < 0) return;
  // Lines gather in memory and reach the temporary file in large pieces; the buffer keeps its size.
  if (used_ + text.size() + 1 > kFlushSize) {
    flush();
    if (text.size() + 1 > kFlushSize) {
      writeAll(text);
      writeAll("\n");
      return;
    }
  }
  text.copy(buffer_.get() + used_, text.size());
  used_ += text.size();
  buffer_[used_++] = '\n';
}

void OutputFile::lines(const Lines& block) {
  if (fd_ < 0) return;
  const std::string_view text = block.text();
  if (used_ + text.size() > kFlushSize) flush();
  // A long table goes to the file as it stands rather than through the gathering buffer.
  if (text.size() >= kFlushSize) {
    writeAll(text);
    return;
  }
  text.copy(buffer_.get() + used_, text.size());
  used_ += text.size();
}

void OutputFile::flush() {
  writeAll(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

void OutputFile::writeAll(std::string_view text) {
  while (!failed_ && !text.empty()) {
    const ssize_t written = ::write(fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool OutputFile::close() {
  if (fd_ < 0) return written_;
  flush();
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (failed_ || !closed) {
    error_ = destination_.string() + ": writing the file failed";
    return false;
  }
  written_ = true;
  return true;
}

bool OutputFile::commit() {
  if (!close()) return false;
  if (!moveIntoPlace()) {
    error_ = destination_.string() + ": the file cannot be put in place (" + std::strerror(errno) + ")";
    return false;
  }
  committed_ = true;
  return true;
}

// A rename over an existing file makes ext4 write the new file's data to disk at once (its guard for
// programs that replace files without syncing them), which costs more than the whole computation. A
// run can always make its report and plot file again, so an existing file is instead swapped with the
// complete temporary one in a single step, and the old content removed: a reader still sees the whole
// old file or the whole new one. Anything but a regular file is left to the rename, which refuses a
// folder; so is a file system that cannot swap.
bool OutputFile::moveIntoPlace() {
  struct stat existing {};
  if (::lstat(destination_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, destination_.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temporary_.c_str());
    return true;
  }
  return ::rename(temporary_.c_str(), destination_.c_str()) == 0;
}

}  // namespace torva::engine
