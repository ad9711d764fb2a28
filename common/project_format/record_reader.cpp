#include "project_format/record_reader.h"

#include "project_format/format_limits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace torva::project_format {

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

// 10^0 to 10^22, the powers of ten a double holds exactly (5^22 < 2^53 < 5^23); each is ten times
// the one before, which is exact too.
constexpr std::array<double, 23> kExactPow10 = [] {
  std::array<double, 23> powers{};
  double power = 1;
  for (double& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();
static_assert(kExactPow10[22] == 1e22);

// 10^0 to 10^19, the powers of ten below 2^64, as whole numbers.
constexpr std::array<std::uint64_t, 20> kPow10Whole = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// Significant digits that a 64-bit whole number always holds (10^19 < 2^64).
constexpr int kMaxWholeDigits = 19;

// Unsigned 128-bit whole numbers: a 19-digit mantissa times a power of ten up to 10^19, or shifted to
// the top before it is divided by one.
__extension__ typedef unsigned __int128 Wide;

// 2^k as a double, for k from -1022 to 1023.
double powerOfTwo(int k) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52); }

// n * 2^k rounded to the nearest double, ties to even (the result must be a normal double). The top
// 64 bits of n are kept, with any nonzero bit below them folded into the lowest kept one: that bit
// lies below the rounding bit of the 53-bit mantissa, so it rounds as the whole of n would.
double roundedToDouble(Wide n, int k) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  std::uint64_t top = static_cast<std::uint64_t>(n);
  if (high != 0) {
    const int shift = 64 - std::countl_zero(high);
    const bool below = (n & ((Wide{1} << shift) - 1)) != 0;
    top = static_cast<std::uint64_t>(n >> shift) | (below ? 1u : 0u);
    k += shift;
  }
  return static_cast<double>(top) * powerOfTwo(k);
}

// m * 10^q, correctly rounded, for 0 < m < 2^64 and |q| <= 19, by whole-number arithmetic in 128 bits:
// for q >= 0 the product is exact; for q < 0, m shifted to the top of 128 bits is divided by 10^-q,
// which leaves at least 64 bits of quotient, and a nonzero remainder is folded into its lowest bit.
double scaledWhole(std::uint64_t m, int q) {
  if (q >= 0) return roundedToDouble(Wide{m} * kPow10Whole[static_cast<std::size_t>(q)], 0);
  const std::uint64_t divisor = kPow10Whole[static_cast<std::size_t>(-q)];
  const int shift = 64 + std::countl_zero(m);
  const Wide dividend = Wide{m} << shift;
  const Wide quotient = dividend / divisor;
  const bool inexact = quotient * divisor != dividend;
  return roundedToDouble(quotient | (inexact ? 1u : 0u), -shift);
}

// Adds the decimal digits from p on to `whole` (which may wrap when there are more than 19); returns
// where they end.
const char* readDigits(const char* p, const char* end, std::uint64_t& whole) {
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (digit > 9) break;
    whole = whole * 10 + digit;
  }
  return p;
}

// The general route, for every number the exact routes below do not take: the token (after its
// leading '+') copied with the exponent letter D made E, then read by std::from_chars.
bool parseRealGeneral(std::string_view token, double& value) {
  if (token.empty() || token.front() == '+') return false;
  // The copy sits on the stack for every ordinary number.
  char small[64];
  std::string large;
  char* text = small;
  if (token.size() > sizeof small) {
    large.assign(token);
    text = large.data();
  } else {
    token.copy(small, token.size());
  }
  for (std::size_t i = 0; i < token.size(); ++i) {
    char& c = text[i];
    if (c == 'd' || c == 'D') c = 'e';
    // from_chars also takes "inf", "nan" and hexadecimal forms; free-format input has none of them.
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    if (!allowed) return false;
  }
  const char* last = text + token.size();
  auto [end, ec] = std::from_chars(text, last, value, std::chars_format::general);
  return ec == std::errc() && end == last && std::isfinite(value);
}

// Reads the ordinary number that starts at p (before `end`) in one pass, as its significant digits m
// (a whole number) and a power of ten q, by an exact route that gives the double std::from_chars gives:
// - m <= 2^53 and |q| <= 22 (Clinger's fast path): m and 10^|q| are both doubles exactly, so
//   m * 10^q or m / 10^-q is one correctly rounded operation;
// - otherwise m < 2^64 and |q| <= 19: whole-number arithmetic in 128 bits (scaledWhole).
// The form is that of parseReal: a '+', then a '-', digits with a point, an exponent with E or D.
// Returns where the number ends, `value` set, whatever character follows (the caller judges that);
// nullptr when the text is no such number or needs the general route (more digits, larger powers).
[[gnu::always_inline]] inline const char* readExactly(const char* p, const char* const end, double& value) {
  if (p != end && *p == '+') ++p;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;

  std::uint64_t m = 0;
  const char* const mantissa = p;
  while (p != end && *p == '0') ++p;  // leading zeros are not significant
  const char* firstSignificant = p;
  p = readDigits(p, end, m);
  std::ptrdiff_t significant = p - firstSignificant;
  bool anyDigit = p != mantissa;
  long long q = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    if (significant == 0)
      while (p != end && *p == '0') ++p;
    firstSignificant = p;
    p = readDigits(p, end, m);
    significant += p - firstSignificant;
    q = -(p - fraction);
    anyDigit = anyDigit || p != fraction;
  }
  if (!anyDigit || significant > kMaxWholeDigits) return nullptr;
  if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    const char* const exponent = p;
    long long power = 0;
    // An exponent of more than four digits (leading zeros aside) is far outside the exact routes.
    for (; p != end && *p >= '0' && *p <= '9' && power < 10000; ++p) power = power * 10 + (*p - '0');
    if (p == exponent) return nullptr;
    q += negativeExponent ? -power : power;
  }

  constexpr std::uint64_t kExactWhole = std::uint64_t{1} << 53;
  constexpr long long kMaxExactPower = static_cast<long long>(kExactPow10.size()) - 1;
  constexpr long long kMaxWholePower = static_cast<long long>(kPow10Whole.size()) - 1;
  double magnitude = 0;
  if (m <= kExactWhole && q >= -kMaxExactPower && q <= kMaxExactPower) {
    const auto whole = static_cast<double>(m);
    magnitude = q >= 0 ? whole * kExactPow10[static_cast<std::size_t>(q)] : whole / kExactPow10[static_cast<std::size_t>(-q)];
  } else if (m != 0 && q >= -kMaxWholePower && q <= kMaxWholePower) {
    magnitude = scaledWhole(m, static_cast<int>(q));
  } else {
    return nullptr;
  }
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace

// The exact routes read the token in one pass; only a token they cannot read whole is gone through
// again, by the general route, which also makes every refusal.
bool parseReal(std::string_view token, double& value) {
  // One sign at most: "+-1" is a slip, not -1.
  if (token.size() > 1 && token[0] == '+' && (token[1] == '-' || token[1] == '+')) return false;
  const char* const end = token.data() + token.size();
  if (readExactly(token.data(), end, value) == end) return true;
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  return parseRealGeneral(token, value);
}

std::string shownNumber(double value) {
  char buffer[64];
  const double size = std::fabs(value);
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
    throw InputError(path.string() + ": the file cannot be opened (" + std::generic_category().message(error) + ")");
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    throw InputError(path.string() + ": not a regular file (a folder, device or pipe), so it is not read");
  const std::string tooLarge = path.string() + ": larger than the " + std::to_string(kMaxInputFileBytes) +
                               " bytes an input file can hold, so it is not read";
  if (st.st_size > kMaxInputFileBytes) throw InputError(tooLarge);
  std::string text;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      throw InputError(path.string() + ": the file cannot be read (" + std::generic_category().message(error) + ")");
    }
    // The file may grow while it is read.
    if (text.size() + static_cast<std::size_t>(got) > static_cast<std::size_t>(kMaxInputFileBytes))
      throw InputError(tooLarge);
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

void RecordReader::fail(Item item, std::string_view problem) const { failAt(static_cast<int>(line_), item, problem); }

void RecordReader::failAt(int line, Item item, std::string_view problem) const {
  const std::string where = "line " + std::to_string(line == 0 ? 1 : line);
  throw InputError(fileName_ + ", " + where + ", " + item.spelled() + ": " + std::string(problem));
}

void RecordReader::refuseLeftover(std::size_t at, std::string_view after) const {
  const char* const text = text_.data();
  while (at < lineEnd_ && isSeparator(text[at])) ++at;
  if (at >= lineEnd_) return;
  // Named by its place among the words of its line.
  int word = 0;
  for (std::size_t i = lineStart_; i <= at; ++i)
    if (!isSeparator(text[i]) && (i == lineStart_ || isSeparator(text[i - 1]))) ++word;
  std::size_t end = at;
  while (end < lineEnd_ && !isSeparator(text[end])) ++end;
  fail(Item("word", word), "found " + quoted(std::string_view(text + at, end - at)) + " after " + std::string(after));
}

void RecordReader::startRecord() {
  if (pos_ != std::string::npos) refuseLeftover(pos_, "the last value the line holds");
  pos_ = std::string::npos;
}

bool RecordReader::atEnd() {
  startRecord();
  for (std::size_t i = next_; i < text_.size(); ++i)
    if (!isSeparator(text_[i]) && text_[i] != '\n' && text_[i] != '\r') return false;
  return true;
}

void RecordReader::readKeyword(Item item, std::string_view word) {
  const std::size_t start = wordStart(item);
  std::size_t stop = start;
  while (stop < lineEnd_ && !isSeparator(text_[stop])) ++stop;
  pos_ = stop;
  const std::string_view found(text_.data() + start, stop - start);
  if (found != word) fail(item, "expected " + quoted(word) + ", found " + quoted(found));
}

void RecordReader::finish() {
  startRecord();
  while (next_ < text_.size()) {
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
    fail(item, problem);
  }
  ++line_;
  const std::size_t begin = next_;
  lineStart_ = begin;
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
  startRecord();
  enterNextLine(item, "the file ends before this line");
  const std::size_t begin = pos_;
  pos_ = std::string::npos;
  return text_.substr(begin, lineEnd_ - begin);
}

[[gnu::always_inline]] inline std::size_t RecordReader::wordStart(Item item) {
  const char* const text = text_.data();
  std::size_t i = pos_;
  if (i == std::string::npos) {
    // A new record: on the next line that holds a word.
    for (;;) {
      enterNextLine(item, "the file ends before this value");
      i = pos_;
      while (i < lineEnd_ && isSeparator(text[i])) ++i;
      if (i < lineEnd_) return i;
    }
  }
  while (i < lineEnd_ && isSeparator(text[i])) ++i;
  if (i >= lineEnd_) fail(item, "the line ends before this value");
  return i;
}

[[gnu::always_inline]] inline bool RecordReader::nextNumber(Item item, std::string_view& token, double& value) {
  const char* const text = text_.data();
  const std::size_t i = wordStart(item);
  // Digits are read as the value's end is sought; a value the exact routes cannot read is cut out
  // first and handed to parseReal.
  const char* const start = text + i;
  const char* const lineEnd = text + lineEnd_;
  const char* stop = readExactly(start, lineEnd, value);
  const bool read = stop != nullptr && (stop == lineEnd || isSeparator(*stop));
  if (!read) {
    stop = start;
    while (stop != lineEnd && !isSeparator(*stop)) ++stop;
  }
  pos_ = static_cast<std::size_t>(stop - text);
  token = std::string_view(start, static_cast<std::size_t>(stop - start));
  return read || parseReal(token, value);
}

double RecordReader::readReal(Item item) {
  std::string_view token;
  double value = 0;
  if (!nextNumber(item, token, value)) fail(item, "expected a number, found " + quoted(token));
  return value;
}

int RecordReader::readInt(Item item) {
  std::string_view token;
  double value = 0;
  if (!nextNumber(item, token, value) || value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0)
    fail(item, "expected a whole number, found " + quoted(token));
  return static_cast<int>(value);
}

}  // namespace torva::project_format
