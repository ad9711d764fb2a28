// Record-by-record reading of the project data file, the CPT data file and names.dat, shared by the
// analysis and the front end so that both read a file alike.
//
// The line rule: a record is one line. Its values are blank- or tab-separated words on that line; a
// record starts on the next line that holds a word (lines of blanks between records are passed over).
// A record whose line ends before its last value is refused ("the line ends before this value"), and
// so is a word left on the line after the record's last value: a word the layout does not consume is
// never skipped and never read as the next value. Numbers are read without regard to the process
// locale, in free format: a leading "+" and a Fortran "D" exponent ("1.25D+01") are the files' own
// spellings and read like any other. Every failure names the file, the line and the item.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace torva::project_format {

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

// An input file that cannot be read as one at all: it cannot be opened or read, is not a regular
// file, is larger than any such file, or its text does not follow the layout (a word that is not a
// number where one belongs, a fraction for a whole number, the file ending early). A value that is
// read but refused is an InputError only.
class UnreadableInput : public InputError {
 public:
  using InputError::InputError;
};

// The name of the value being read, for messages: "CPT unit flag", or the number-th of a list,
// "depth of CPT point 12". A numbered name is only spelt out when a message needs it, so reading a
// long list builds no text.
struct Item {
  Item(const char* text) : text(text) {}
  Item(std::string_view text) : text(text) {}
  Item(const std::string& text) : text(text) {}
  Item(std::string_view text, int number) : text(text), number(number) {}
  std::string spelled() const;

  std::string_view text;
  int number = 0;  // 0: not one of a list
};

// The whole text of the file at `path`. Throws UnreadableInput naming the file when it cannot be opened
// or read, is larger than kMaxInputFileBytes, or is not a regular file: a pipe, device or folder is
// never read, nor waited on.
std::string readRegularFile(const std::filesystem::path& path);

class RecordReader {
 public:
  // Reads the whole file (readRegularFile); throws InputError when it cannot be opened or read.
  static RecordReader fromFile(const std::filesystem::path& path);
  RecordReader(std::string text, std::string fileName);

  // The next line, whole, without its line ending. Starts a record of its own.
  std::string readLine(Item item);
  // Ends the record being read, refusing a word left on its line, and makes the next value start a
  // record on a fresh line.
  void startRecord();
  // Ends the last record: refuses a word left on its line or on any line after it.
  void finish();
  // True when the line of the record being read holds another word.
  bool moreOnLine() const;
  // Ends the record being read, as startRecord does; then true when no line after it holds a word.
  bool atEnd();
  // The next word, which must be `word`.
  void readKeyword(Item item, std::string_view word);
  // The line of the record being read (from 1); 0 before any.
  int line() const { return static_cast<int>(line_); }
  double readReal(Item item);
  // A whole number; "2" and "2.0" are both accepted, "2.5" is not.
  int readInt(Item item);

  // Throws InputError naming the current line and the item.
  [[noreturn]] void fail(Item item, std::string_view problem) const;
  // Throws UnreadableInput so: the text does not follow the file's layout.
  [[noreturn]] void failLayout(Item item, std::string_view problem) const;
  // Throws InputError naming this reader's file, line `line` and the item.
  [[noreturn]] void failAt(int line, Item item, std::string_view problem) const;
  const std::string& fileName() const { return fileName_; }

 private:
  // "file, line n, item: problem".
  std::string where(int line, Item item, std::string_view problem) const;
  // Moves to the next line of the file, at its first character; throws UnreadableInput naming `item` and
  // `problem` when the file has no more lines.
  void enterNextLine(Item item, std::string_view problem);
  // Refuses the word at or after `at` on the current line, if any: one the layout does not consume,
  // found after `after`.
  void refuseLeftover(std::size_t at, std::string_view after) const;
  // Where the next word starts: on the record's line, or for a new record on the next line holding a
  // word. Throws InputError naming `item` when the line or the file ends first.
  std::size_t wordStart(Item item);
  // Moves to the next value (wordStart) and reads it as a number: true with `value` set, false when
  // it is not one. `token` is the value's text either way.
  bool nextNumber(Item item, std::string_view& token, double& value);

  // Lines are found as they are reached, so the file is gone through once.
  std::string fileName_;
  std::string text_;                      // the whole file
  std::size_t next_ = 0;                  // where the next line starts in it; past its end once it has ended
  std::size_t lineStart_ = 0;             // where the current line starts
  std::size_t lineEnd_ = 0;               // where the current line ends, before its line ending
  std::size_t line_ = 0;                  // 1-based number of the line last read from; 0 before any
  std::size_t pos_ = std::string::npos;   // position in the file, on the current line; npos when a new record starts
};

// A value as a message shows it: the shortest text that reads back as the same number, in plain
// decimals unless the value is very large or very small.
std::string shownNumber(double value);

// Parses a whole token as a finite real in free format: an optional sign, digits with an optional
// point, an optional exponent with E or D. Returns false for anything else.
bool parseReal(std::string_view token, double& value);

}  // namespace torva::project_format
