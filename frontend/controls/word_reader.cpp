// Word reader: the file is split into lines once, each line into its words; reading then only walks
// the two indices.
#include "controls/word_reader.h"

#include "common/numbers/file_number.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace torva::frontend {
namespace {

constexpr std::string_view kIncomplete = "This file is either invalid or incomplete.";
constexpr std::string_view kFloatExpected = "A floating point number was expected but not found.";
constexpr std::string_view kIntegerExpected = "An integer was expected but not found.";

// Blanks, tabs and the other control characters, as trimmed from the ends of a line. The comparison is
// on the byte's unsigned value: Windows-1252 letters above 127 are text.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsControlOrBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  std::size_t n = text.size();
  while (n > 0 && IsControlOrBlank(text[n - 1])) --n;
  return text.substr(0, n);
}

// A decimal number with "." as separator: optional sign, digits with at most one ".", at least one
// digit, optional exponent ("E" or "e", optional sign, digits). A value too small for the extended
// type reads as zero; one too large does not read. Returns false when the word is not such a number.
bool ParseDecimal(std::string_view word, long double& value) {
  const numbers::NumberRead read = numbers::readFileNumber(word, value, {.leadingPlus = true});
  return read == numbers::NumberRead::Read || read == numbers::NumberRead::TooSmall;
}

}  // namespace

TWordReader::TWordReader(const std::filesystem::path& fileName, std::size_t maxBytes) {
  const std::string name = fileName.string();
  std::error_code ec;
  if (std::filesystem::is_directory(fileName, ec)) {
    throw EInOutError("Cannot open file \"" + name + "\". " +
                      std::make_error_code(std::errc::is_a_directory).message());
  }
  errno = 0;
  std::ifstream file(fileName, std::ios::binary);
  if (!file.is_open()) {
    const int reason = errno != 0 ? errno : ENOENT;
    throw EInOutError("Cannot open file \"" + name + "\". " +
                      std::generic_category().message(reason));
  }
  // Read in pieces up to the bound, so that a file larger than any the caller reads (or a device that
  // never ends) is refused before it fills the memory.
  std::string text;
  char piece[65536];
  while (file.read(piece, sizeof piece) || file.gcount() > 0) {
    if (text.size() + static_cast<std::size_t>(file.gcount()) > maxBytes) {
      throw EInOutError("Cannot read file \"" + name + "\". It is larger than " + std::to_string(maxBytes) +
                        " bytes, more than such a file holds.");
    }
    text.append(piece, static_cast<std::size_t>(file.gcount()));
  }
  if (file.bad()) {
    throw EInOutError("Cannot read file \"" + name + "\". " +
                      std::make_error_code(std::errc::io_error).message());
  }
  Load(text);
}

TWordReader::TWordReader(std::istream& stream) {
  std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (stream.bad()) {
    throw EInOutError("Cannot read file. " + std::make_error_code(std::errc::io_error).message());
  }
  Load(text);
}

// Lines end at LF, CR LF or a lone CR (the line end of old Macintosh files); a last line without a
// line break still counts, and an empty file is one empty line. Each line's words: the trimmed text is
// cut at the first blank or tab, the rest trimmed on the left again, until nothing is left.
void TWordReader::Load(std::string_view text) {
  std::vector<std::string_view> words;  // the current line's, before they are copied into it
  std::size_t start = 0;
  for (;;) {
    const auto lineBreak =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), [](char c) { return c == '\n' || c == '\r'; });
    std::size_t end = lineBreak == text.end() ? std::string_view::npos : static_cast<std::size_t>(lineBreak - text.begin());
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    TWordContainer container;
    container.Text = std::string(line);
    std::string_view rest = Trim(line);
    words.clear();
    while (!rest.empty()) {
      // Searched by hand: find_first_of looks up each character in the set with a call of its own.
      const auto cut = std::find_if(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '\t'; });
      words.emplace_back(rest.begin(), cut);
      rest = TrimLeft(rest.substr(static_cast<std::size_t>(cut - rest.begin())));
    }
    container.Words.assign(words.begin(), words.end());  // one allocation for the line's words
    lines_.push_back(std::move(container));
    if (end == std::string_view::npos) break;
    start = end + 1;
    if (start == text.size()) break;  // the file's last line break ends the last line
  }
}

void TWordReader::FailItem(std::string_view expected) const {
  std::string message = "Error on Line " + std::to_string(line_ + 1) + " Item " + std::to_string(word_);
  message += '\r';
  message += expected;
  throw EInOutError(message, LineNumber(), std::string(expected));
}

std::string TWordReader::ReadWord() {
  while (line_ < lines_.size() && word_ >= lines_[line_].Words.size()) {
    ++line_;
    word_ = 0;
  }
  if (line_ >= lines_.size()) throw EInOutError(std::string(kIncomplete), LineNumber(), std::string(kIncomplete));
  return lines_[line_].Words[word_++];
}

long double TWordReader::ReadFloat() {
  const std::string word = ReadWord();
  long double value = 0;
  if (!ParseDecimal(word, value)) FailItem(kFloatExpected);
  return value;
}

std::int32_t TWordReader::ReadInteger() {
  const std::string word = ReadWord();
  long double value = 0;
  // The range is checked on the extended value before it is converted.
  if (!ParseDecimal(word, value) || value != std::trunc(value) || value < -2147483648.0L ||
      value > 2147483647.0L) {
    FailItem(kIntegerExpected);
  }
  return static_cast<std::int32_t>(value);
}

std::string TWordReader::ReadLine() {
  if (line_ >= lines_.size()) throw EInOutError(std::string(kIncomplete), LineNumber(), std::string(kIncomplete));
  std::string text = lines_[line_].Text;
  ++line_;
  word_ = 0;
  return text;
}

int TWordReader::WordCount() const {
  return line_ < lines_.size() ? static_cast<int>(lines_[line_].Words.size()) : 0;
}

bool TWordReader::AtEnd() const { return line_ >= lines_.size(); }

}  // namespace torva::frontend
