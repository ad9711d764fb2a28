#include "core/record_reader.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace torva::engine {

namespace {

// Commas are not separators: a number written with a decimal comma must be refused, not read as two.
bool isSeparator(char c) { return c == ' ' || c == '\t'; }

std::string quoted(std::string_view token) {
  constexpr std::size_t kShown = 40;
  std::string text(token.substr(0, kShown));
  if (token.size() > kShown) text += "...";
  return "\"" + text + "\"";
}

}  // namespace

bool parseReal(std::string_view token, double& value) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty() || token.front() == '+') return false;
  // A copy with the exponent letter D made E: on the stack for every ordinary number.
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

RecordReader RecordReader::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path.string() + ": the file cannot be opened");
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw InputError(path.string() + ": the file cannot be read");
  return RecordReader(std::move(text), path.string());
}

RecordReader::RecordReader(std::string text, std::string fileName)
    : fileName_(std::move(fileName)), text_(std::move(text)) {
  std::size_t begin = 0;
  while (begin < text_.size()) {
    const std::size_t eol = text_.find('\n', begin);
    std::size_t end = eol == std::string::npos ? text_.size() : eol;
    if (end > begin && text_[end - 1] == '\r') --end;
    lines_.push_back({begin, end - begin});
    if (eol == std::string::npos) break;
    begin = eol + 1;
  }
}

std::string Item::spelled() const {
  return number == 0 ? std::string(text) : std::string(text) + " " + std::to_string(number);
}

void RecordReader::fail(Item item, std::string_view problem) const {
  std::string where = line_ == 0 ? std::string("line 1") : "line " + std::to_string(line_);
  throw InputError(fileName_ + ", " + where + ", " + item.spelled() + ": " + std::string(problem));
}

std::string RecordReader::readLine(Item item) {
  if (line_ >= lines_.size()) {
    line_ = lines_.size() + 1;
    fail(item, "the file ends before this line");
  }
  ++line_;
  pos_ = std::string::npos;
  return std::string(lineText(line_ - 1));
}

std::string_view RecordReader::nextToken(Item item) {
  for (;;) {
    if (pos_ == std::string::npos) {
      if (line_ >= lines_.size()) {
        line_ = lines_.size() + 1;
        fail(item, "the file ends before this value");
      }
      ++line_;
      pos_ = 0;
    }
    const std::string_view text = lineText(line_ - 1);
    while (pos_ < text.size() && isSeparator(text[pos_])) ++pos_;
    if (pos_ >= text.size()) {
      pos_ = std::string::npos;  // the value is on a following line
      continue;
    }
    const std::size_t start = pos_;
    while (pos_ < text.size() && !isSeparator(text[pos_])) ++pos_;
    return text.substr(start, pos_ - start);
  }
}

double RecordReader::readReal(Item item) {
  const std::string_view token = nextToken(item);
  double value = 0;
  if (!parseReal(token, value)) fail(item, "expected a number, found " + quoted(token));
  return value;
}

int RecordReader::readInt(Item item) {
  const std::string_view token = nextToken(item);
  double value = 0;
  if (!parseReal(token, value) || value != std::trunc(value) || value < -2147483648.0 || value > 2147483647.0)
    fail(item, "expected a whole number, found " + quoted(token));
  return static_cast<int>(value);
}

}  // namespace torva::engine
