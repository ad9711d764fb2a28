/*
 * Implements RecordReader, which holds the whole file text and reads it by moving offsets: next_
 * at the start of the next line, lineStart_ and lineEnd_ around the current line, and pos_ within
 * that line, or npos between records. A value is read through wordStart, then nextNumber, then
 * parseReal. startRecord, atEnd and finish each check the previous record's line for a leftover
 * word before going on. Every message is built by where, then thrown as InputError or, for a
 * layout fault, as UnreadableInput. readRegularFile supplies the text from a file on disk.
 */
#include "project_format/record_reader.h"

#include "project_format/format_limits.h"

#include "common/numbers/file_number.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace torva::project_format {

namespace {

// Commas are not separators: a number written with a decimal comma must be refused, not read as two.
bool isSeparator(char c) { return c == ' ' || c == '\t'; }

std::string quoted(std::string_view token) {
  // At most 40 characters of a token are shown; a 50-character token shows its first 40 followed
  // by "...".
  constexpr std::size_t kShown = 40;
  std::string text = "\"";
  // Control characters are shown as escapes (\x00): a NUL byte would cut the message short where it is
  // shown, and the others would not be seen at all.
  for (const char c : token.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      text += "\\x";
      // High nibble, then low nibble: a tab (byte 9) is shown as \x09.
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

std::string shownNumber(double value) {
  char buffer[64];
  const double size = std::fabs(value);
  // Zero and magnitudes from 0.0001 up to below 1e15 are written in plain decimals, anything else
  // in general form. to_chars without a precision gives the shortest text that reads back the
  // same: 0.5 gives "0.5", 1e20 gives "1e+20".
  const auto format = size == 0 || (size >= 0.0001 && size < 1e15) ? std::chars_format::fixed : std::chars_format::general;
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
  return std::string(buffer, end);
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
  // fstat is called on the descriptor already opened, so the file checked is the one that is read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw UnreadableInput(path.string() + ": not a regular file (a folder, device or pipe), so it is not read");
  const std::string tooLarge = path.string() + ": larger than the " + std::to_string(kMaxInputFileBytes) +
                               " bytes an input file can hold, so it is not read";
  // Checked before any read, from the size the file has when it is opened.
  if (st.st_size > kMaxInputFileBytes) throw UnreadableInput(tooLarge);
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      // A read cut short by a signal is retried, not reported.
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
  // A number of 0 marks an item that is not one of a list: ("depth of CPT point", 12) is spelled
  // "depth of CPT point 12".
  return number == 0 ? std::string(text) : std::string(text) + " " + std::to_string(number);
}

std::string RecordReader::where(int line, Item item, std::string_view problem) const {
  return fileName_ + ", line " + std::to_string(line == 0 ? 1 : line) + ", " + item.spelled() + ": " + std::string(problem);
}

void RecordReader::fail(Item item, std::string_view problem) const { failAt(static_cast<int>(line_), item, problem); }

void RecordReader::failAt(int line, Item item, std::string_view problem) const {
  throw InputError(where(line, item, problem));
}

void RecordReader::failLayout(Item item, std::string_view problem) const {
  throw UnreadableInput(where(static_cast<int>(line_), item, problem));
}

void RecordReader::refuseLeftover(std::size_t at, std::string_view after) const {
  const char* const text = text_.data();
  while (at < lineEnd_ && isSeparator(text[at])) ++at;
  if (at >= lineEnd_) return;
  // Named by its place among the words of its line.
  int word = 0;
  // Counts the starts of words from the line's start up to `at`: on "0 1 1", after two values, the
  // leftover "1" is word 3.
  for (std::size_t i = lineStart_; i <= at; ++i)
    if (!isSeparator(text[i]) && (i == lineStart_ || isSeparator(text[i - 1]))) ++word;
  std::size_t end = at;
  while (end < lineEnd_ && !isSeparator(text[end])) ++end;
  failLayout(Item("word", word), "found " + quoted(std::string_view(text + at, end - at)) + " after " + std::string(after));
}

void RecordReader::startRecord() {
  // pos_ is npos when no record is open, for example right after readLine, so there is nothing to
  // check.
  if (pos_ != std::string::npos) refuseLeftover(pos_, "the last value the line holds");
  pos_ = std::string::npos;
}

bool RecordReader::atEnd() {
  startRecord();
  // Only looks ahead and does not move: blanks, tabs, CR and LF count as empty.
  for (std::size_t i = next_; i < text_.size(); ++i)
    if (!isSeparator(text_[i]) && text_[i] != '\n' && text_[i] != '\r') return false;
  return true;
}

void RecordReader::readKeyword(Item item, std::string_view word) {
  const std::size_t start = wordStart(item);
  std::size_t stop = start;
  while (stop < lineEnd_ && !isSeparator(text_[stop])) ++stop;
  // The keyword is consumed even when it does not match, because fail throws right after.
  pos_ = stop;
  const std::string_view found(text_.data() + start, stop - start);
  if (found != word) fail(item, "expected " + quoted(word) + ", found " + quoted(found));
}

void RecordReader::finish() {
  startRecord();
  while (next_ < text_.size()) {
    // Each remaining line is entered in turn; blank lines pass, and the first word found is
    // refused. enterNextLine cannot throw here while next_ is before the text's end.
    enterNextLine("end of file", "");
    refuseLeftover(pos_, "the last record of the file");
  }
  pos_ = std::string::npos;
}

bool RecordReader::moreOnLine() const {
  if (pos_ == std::string::npos) return false;
  std::size_t i = pos_;
  while (i < lineEnd_ && isSeparator(text_[i])) ++i;
  return i < lineEnd_;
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
  lineStart_ = begin;
  // A line ends at a line feed, a carriage return and line feed, or a lone carriage return (the line
  // end of old Macintosh files). The line feed is sought first, the fast common case.
  std::size_t eol = text_.find('\n', begin);
  // With no line feed, the search for a carriage return runs to the end of the text.
  const std::size_t searched = (eol == std::string::npos ? text_.size() : eol) - begin;
  // An empty line skips memchr altogether.
  const void* cr = searched == 0 ? nullptr : std::memchr(text_.data() + begin, '\r', searched);
  if (cr != nullptr) {
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(cr) - text_.data());
    lineEnd_ = at;
    // A CR just before the LF ends the line after the LF. Any other CR ends the line alone:
    // "a\rb\n" gives line "a", then line "b".
    next_ = at + 1 == eol ? eol + 1 : at + 1;
  } else {
    lineEnd_ = eol == std::string::npos ? text_.size() : eol;
    next_ = eol == std::string::npos ? text_.size() : eol + 1;
  }
  pos_ = begin;
}

std::string RecordReader::readLine(Item item) {
  startRecord();
  enterNextLine(item, "the file ends before this line");
  const std::size_t begin = pos_;
  // pos_ is left at npos, so the whole line is a record of its own and the next value starts on a
  // new line.
  pos_ = std::string::npos;
  return text_.substr(begin, lineEnd_ - begin);
}

[[gnu::always_inline]] inline std::size_t RecordReader::wordStart(Item item) {
  const char* const text = text_.data();
  std::size_t i = pos_;
  if (i == std::string::npos) {
    // A new record: on the next line that holds a word.
    for (;;) {
      // For a new record, lines holding only blanks are passed over; enterNextLine throws once the
      // file has no more lines.
      enterNextLine(item, "the file ends before this value");
      i = pos_;
      while (i < lineEnd_ && isSeparator(text[i])) ++i;
      if (i < lineEnd_) return i;
    }
  }
  while (i < lineEnd_ && isSeparator(text[i])) ++i;
  // Inside a record a value must be on the same line; it is never taken from the next line.
  if (i >= lineEnd_) failLayout(item, "the line ends before this value");
  return i;
}

[[gnu::always_inline]] inline bool RecordReader::nextNumber(Item item, std::string_view& token, double& value) {
  const char* const text = text_.data();
  const std::size_t i = wordStart(item);
  const char* const start = text + i;
  const char* const lineEnd = text + lineEnd_;
  const char* stop = start;
  while (stop != lineEnd && !isSeparator(*stop)) ++stop;
  // pos_ moves past the token even when it does not parse, so the token is taken as consumed.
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
  // "2.0" passes the trunc test but "14.5" does not. The range is checked before the cast, because
  // converting a double outside int's range is undefined behaviour.
  if (!nextNumber(item, token, value) || value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0)
    failLayout(item, "expected a whole number, found " + quoted(token));
  return static_cast<int>(value);
}

}  // namespace torva::project_format
