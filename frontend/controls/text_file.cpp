// Text files of the front end: Windows-1252 on disk, UTF-8 in the program, atomic replacement on save.
#include "controls/text_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/temporary_files.h"

namespace torva::frontend {
namespace {

// Characters of bytes 0x80-0x9F. The five bytes the code page leaves undefined keep their own number.
constexpr std::array<char32_t, 32> kHighControlsBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code page byte of a character; false when the code page has none.
bool toCp1252(char32_t c, unsigned char& byte) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    byte = static_cast<unsigned char>(c);
    return true;
  }
  for (std::size_t i = 0; i < kHighControlsBlock.size(); ++i) {
    if (kHighControlsBlock[i] == c) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string reason(int error) { return std::generic_category().message(error); }

// The process's file mode mask, read without changing it (changing it, even briefly, would affect files
// other threads create meanwhile). Falls back to the common 022.
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    constexpr std::string_view kKey = "Umask:";
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    std::size_t start = kKey.size();
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    unsigned mask = 0;
    const auto result = std::from_chars(line.data() + start, line.data() + line.size(), mask, 8);
    if (result.ec == std::errc()) return static_cast<mode_t>(mask & 0777);
    break;
  }
  return 022;
}

// Writes all bytes, going on after partial writes and interruptions; errno is set on failure.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The temporary file of one save while it is written: closed, and removed unless it is kept.
class TemporaryFile {
 public:
  TemporaryFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(name_.c_str());
  }
  int fd() const { return fd_; }
  // Closes the file; false (errno set) when the close reports a failed write.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  // Leaves the closed file in place: its new owner puts it in place or removes it.
  void keep() { kept_ = true; }

 private:
  std::string name_;
  int fd_;
  bool kept_ = false;
};

// Puts the complete temporary file in place of `target`; false (errno set) when that failed. A rename
// over an existing file makes ext4 write the new file's data to disk at once (its guard for programs
// that replace files without syncing them), the very wait a regenerable output goes without: an
// existing regular file is swapped with the temporary one in a single step instead, and the old
// content removed. Anything but a regular file is left to the rename, which refuses a folder; so is a
// file system that cannot swap.
bool moveIntoPlace(const std::string& temporary, const std::filesystem::path& target, TDurability durability) {
  struct stat existing {};
  if (durability == TDurability::Regenerable && ::lstat(target.c_str(), &existing) == 0 &&
      S_ISREG(existing.st_mode) &&
      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temporary.c_str());
    return true;
  }
  return ::rename(temporary.c_str(), target.c_str()) == 0;
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII, nearly all of every file, go over whole.
    std::size_t end = i;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
    out.append(bytes.data() + i, end - i);
    if (end == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[end]);
    appendUtf8(out, b < 0xA0 ? kHighControlsBlock[b - 0x80] : b);
    i = end + 1;
  }
  return out;
}

std::string utf8ToCp1252(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // Number of continuation bytes and the allowed range of the first one; the narrower ranges after
    // E0, ED, F0 and F4 exclude overlong forms, surrogates and values beyond U+10FFFF.
    int continuation = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuation = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuation = 2;
      c = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuation = 3;
      c = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out += replacement;  // a continuation byte out of place, or a byte that never starts a sequence
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int taken = 0;
    while (taken < continuation && j < n) {
      const auto b = static_cast<unsigned char>(utf8[j]);
      if (b < low || b > high) break;
      c = (c << 6) | (b & 0x3F);
      ++j;
      ++taken;
      low = 0x80;
      high = 0xBF;
    }
    unsigned char byte = 0;
    if (taken == continuation && toCp1252(c, byte)) {
      out += static_cast<char>(byte);
    } else {
      out += replacement;
    }
    i = j;
  }
  return out;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.emplace_back(text.substr(start));
  return lines;
}

std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
  // Opened without waiting, so that a pipe cannot hold the program up; only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw ETextFileError(path, "Cannot open " + quoted(path) + ": " + reason(error));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    throw ETextFileError(path, "Cannot read " + quoted(path) + ": " + reason(error));
  }
  if (!S_ISREG(status.st_mode)) {
    throw ETextFileError(path, "Cannot read " + quoted(path) + ": it is not a regular file (a folder, device or pipe)");
  }
  const std::string tooLarge = "Cannot read " + quoted(path) + ": it is larger than " + std::to_string(maxBytes) +
                               " bytes, more than such a file holds";
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) throw ETextFileError(path, tooLarge);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      throw ETextFileError(path, "Cannot read " + quoted(path) + ": " + reason(error));
    }
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) throw ETextFileError(path, tooLarge);
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

std::vector<std::string> readTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return splitLines(cp1252ToUtf8(readFileBytes(path, maxBytes)));
}

TPendingFile::TPendingFile(const std::filesystem::path& path, std::string_view content, TDurability durability)
    : path_(path), target_(path), durability_(durability) {
  // Replace the file a symbolic link points to, not the link.
  std::error_code ec;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (!ec) target_ = std::move(resolved);
  }

  // The temporary file lives in the destination's folder so that the rename stays on one file system.
  folder_ = target_.has_parent_path() ? target_.parent_path() : ".";
  // What a save or run killed half-way left beside the file goes first.
  const std::string prefix = torva::temporaryPrefixBeside(target_);
  torva::removeStaleTemporaries(folder_, prefix);
  std::string pattern = torva::temporaryStem(folder_, prefix) + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    const int error = errno;
    Fail("cannot create a temporary file in " + quoted(folder_) + ": ", error);
  }
  TemporaryFile temporary(pattern, fd);

  // mkstemp makes the file private to the user; give it the permissions the destination has or would get.
  struct stat existing {};
  const mode_t mode =
      ::stat(target_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
  ::fchmod(temporary.fd(), mode);  // best effort: some file systems do not keep permissions

  const bool onDisk = durability == TDurability::OnDisk;
  const bool written = writeAll(temporary.fd(), content) && (!onDisk || ::fsync(temporary.fd()) == 0);
  if (!written) {
    const int error = errno;
    Fail("", error);
  }
  if (!temporary.close()) {
    const int error = errno;
    Fail("", error);
  }
  temporary.keep();
  temporary_ = std::move(pattern);
}

TPendingFile::~TPendingFile() {
  if (!committed_ || swapped_) ::unlink(temporary_.c_str());
}

void TPendingFile::Fail(const std::string& what, int error) const {
  throw ETextFileError(path_, "Cannot write " + quoted(path_) + ": " + what + reason(error));
}

void TPendingFile::Commit() {
  if (!moveIntoPlace(temporary_, target_, durability_)) {
    const int error = errno;
    Fail("cannot replace the file: ", error);
  }
  committed_ = true;
  MakeDurable();
}

void TPendingFile::CommitUndoably() {
  struct stat existing {};
  replaced_ = ::lstat(target_.c_str(), &existing) == 0;
  if (replaced_ && S_ISREG(existing.st_mode) &&
      ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
    committed_ = swapped_ = true;
    MakeDurable();
    return;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Fail("cannot replace the file: ", error);
  }
  committed_ = true;
  MakeDurable();
}

bool TPendingFile::Undo() {
  bool undone = false;
  if (swapped_) {
    undone = ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0;
  } else if (committed_ && !replaced_) {
    undone = ::unlink(target_.c_str()) == 0;
  }
  if (undone) MakeDurable();
  return undone;
}

// Makes the rename itself durable; the new file is complete whether or not this succeeds.
void TPendingFile::MakeDurable() const {
  if (durability_ != TDurability::OnDisk) return;
  const int folderFd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view content, TDurability durability) {
  TPendingFile(path, content, durability).Commit();
}

std::string textFileBytes(const std::vector<std::string>& lines, std::string_view lineEnding) {
  std::string content;
  for (const std::string& line : lines) {
    content += utf8ToCp1252(line);
    content += lineEnding;
  }
  return content;
}

void writeTextFileAtomically(const std::filesystem::path& path, const std::vector<std::string>& lines,
                             std::string_view lineEnding, TDurability durability) {
  writeFileAtomically(path, textFileBytes(lines, lineEnding), durability);
}

}  // namespace torva::frontend
