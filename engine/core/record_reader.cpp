#include "core/record_reader.h"

#include "core/limits.h"

#include "common/numbers/file_number.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace torva::engine {

namespace {

// Commas are not separators: a number written with a decimal comma must be refused, not read as two.
bool isSeparator(char c) { return c == ' ' || c == '\t'; }

std::string quoted(std::string_view token) {
  constexpr std::size_t kShown = 40;
  std::string text = "\"";
  // Control characters are shown as escapes (\x00): a NUL byte would cut the message short where it is
  // shown, and the others would not be seen at all.
  for (const char c : token.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xF];
    } else {
      text += c;
    }
  }
  if (token.size() > kShown) text += "...";
  return text + "\"";
}

}  // namespace

bool parseReal(std::string_view token, double& value) {
  return numbers::readFileNumber(token, value, {.leadingPlus = true, .fortranExponent = true}) ==
         numbers::NumberRead::Read;
}

std::string readRegularFile(const std::filesystem::path& path) {
  // Opened without waiting, so that a pipe named as an input cannot hold the run up; what was opened
  // is then read only when it is a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw UnreadableInput(path.string() + ": the file cannot be opened (" + std::generic_category().message(error) + ")");
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw UnreadableInput(path.string() + ": not a regular file (a folder, device or pipe), so it is not read");
  const std::string tooLarge = path.string() + ": larger than the " + std::to_string(kMaxInputFileBytes) +
                               " bytes an input file can hold, so it is not read";
  if (st.st_size > kMaxInputFileBytes) throw UnreadableInput(tooLarge);
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      throw UnreadableInput(path.string() + ": the file cannot be read (" + std::generic_category().message(error) + ")");
    }
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxInputFileBytes))
      throw UnreadableInput(tooLarge);
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return text;
}

RecordReader RecordReader::fromFile(const std::filesystem::path& path) {
  return RecordReader(readRegularFile(path), path.string());
}

RecordReader::RecordReader(std::string text, std::string fileName)
    : fileName_(std::move(fileName)), text_(std::move(text)) {}

std::string Item::spelled() const {
  return number == 0 ? std::string(text) : std::string(text) + " " + std::to_string(number);
}

std::string RecordReader::where(Item item, std::string_view problem) const {
  std::string line = line_ == 0 ? std::string("line 1") : "line " + std::to_string(line_);
  return fileName_ + ", " + line + ", " + item.spelled() + ": " + std::string(problem);
}

void RecordReader::fail(Item item, std::string_view problem) const { throw InputError(where(item, problem)); }

void RecordReader::failLayout(Item item, std::string_view problem) const {
  throw UnreadableInput(where(item, problem));
}

void RecordReader::enterNextLine(Item item, std::string_view problem) {
  if (next_ >= text_.size()) {
    // The message names the line after the last one, however often the end is met.
    if (next_ == text_.size()) {
      ++line_;
      ++next_;
    }
    failLayout(item, problem);
  }
  ++line_;
  const std::size_t begin = next_;
  // A line ends at a line feed, a carriage return and line feed, or a lone carriage return (the line
  // end of old Macintosh files). The line feed is sought first, the fast common case.
  std::size_t eol = text_.find('\n', begin);
  const std::size_t searched = (eol == std::string::npos ? text_.size() : eol) - begin;
  const void* cr = searched == 0 ? nullptr : std::memchr(text_.data() + begin, '\r', searched);
  if (cr != nullptr) {
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - text_.data());
    lineEnd_ = at;
    next_ = at + 1 == eol ? eol + 1 : at + 1;
  } else {
    lineEnd_ = eol == std::string::npos ? text_.size() : eol;
    next_ = eol == std::string::npos ? text_.size() : eol + 1;
  }
  pos_ = begin;
}

std::string RecordReader::readLine(Item item) {
  enterNextLine(item, "the file ends before this line");
  const std::size_t begin = pos_;
  pos_ = std::string::npos;
  return text_.substr(begin, lineEnd_ - begin);
}

[[gnu::always_inline]] inline bool RecordReader::nextNumber(Item item, std::string_view& token, double& value) {
  const char* const text = text_.data();
  std::size_t i = pos_;
  for (;;) {
    if (i == std::string::npos) {
      enterNextLine(item, "the file ends before this value");
      i = pos_;
    }
    while (i < lineEnd_ && isSeparator(text[i])) ++i;
    if (i < lineEnd_) break;
    i = std::string::npos;  // the value is on a following line
  }
  const char* const start = text + i;
  const char* const lineEnd = text + lineEnd_;
  const char* stop = start;
  while (stop != lineEnd && !isSeparator(*stop)) ++stop;
  pos_ = static_cast<std::size_t>(stop - text);
  token = std::string_view(start, static_cast<std::size_t>(stop - start));
  return parseReal(token, value);
}

double RecordReader::readReal(Item item) {
  std::string_view token;
  double value = 0;
  if (!nextNumber(item, token, value)) failLayout(item, "expected a number, found " + quoted(token));
  return value;
}

int RecordReader::readInt(Item item) {
  std::string_view token;
  double value = 0;
  if (!nextNumber(item, token, value) || value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0)
    failLayout(item, "expected a whole number, found " + quoted(token));
  return static_cast<int>(value);
}

}  // namespace torva::engine
