// Text files of the front end. On disk they are in the Windows-1252 code page (one byte a character);
// inside the program text is UTF-8. Reading converts a whole file to UTF-8 lines; writing converts
// back and replaces the destination only after a complete, flushed write, so a failed save never
// destroys the previous good file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torva::frontend {

// A text file that cannot be opened, read or written. The message names the file and the reason.
class ETextFileError : public std::runtime_error {
 public:
  ETextFileError(const std::filesystem::path& path, const std::string& message)
      : std::runtime_error(message), path_(path) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Windows-1252 bytes to UTF-8. Every byte has a character: 0x00-0x7F and 0xA0-0xFF are U+0000-U+007F
// and U+00A0-U+00FF, 0x80-0x9F are the code page's punctuation and letters (0x80 is the euro sign,
// 0x95 the bullet), and the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the control characters of the same number (U+0081 ...), so any file survives a round trip.
std::string cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252: the exact inverse of cp1252ToUtf8. A character the code page cannot hold
// (the other C1 controls U+0080-U+009F, and everything beyond U+00FF except the 27 characters of
// 0x80-0x9F) becomes `replacement`; so does each ill-formed piece of UTF-8 (a maximal part of a
// sequence that cannot be completed: stray continuation bytes, overlong forms, surrogates, values
// beyond U+10FFFF, a sequence cut short).
std::string utf8ToCp1252(std::string_view utf8, char replacement = '?');

// Splits text into lines. A line ends at a line feed, a carriage return and line feed pair, or a lone
// carriage return (an old-style line end); the line end is not part of the line. A text that ends with
// a line end has no empty line after it; an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Reads a whole file as it lies on the disk. Throws ETextFileError naming the file when it cannot be
// opened or read, when it is not a regular file (a folder, device or pipe is never read, nor waited
// on), or when it holds more than `maxBytes` bytes: the caller's bound on what such a file can hold,
// so that a file no project could have made is refused before it fills the memory.
std::string readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Reads a whole Windows-1252 text file of at most `maxBytes` bytes and returns its lines in UTF-8
// (split as by splitLines). Throws ETextFileError as readFileBytes does.
std::vector<std::string> readTextFile(const std::filesystem::path& path, std::size_t maxBytes);

// What a replaced file waits for. A file the user saves (a project) is on the disk, under its new
// name, before the write returns. An output that a run makes again (the wave-equation file) is only
// replaced whole: it reaches the disk when the system writes it back, so a batch of runs never waits
// for the disk.
enum class TDurability { OnDisk, Regenerable };

// Writes `content` as the whole of the file at `path`. The bytes go to a new temporary file in the
// destination's folder, which is flushed to disk (for TDurability::OnDisk) and then put in place of the
// destination in one step: readers see either the old file or the complete new one, and on any failure
// the old file is left as it was, the temporary file is removed and ETextFileError naming the
// destination and the reason is thrown. A new file gets the usual permissions for the user (0666 less
// the process's file mode mask); a replaced file keeps its permissions. When the destination is a
// symbolic link, the file it points to is replaced and the link is kept.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         TDurability durability = TDurability::OnDisk);

// A file written whole beside its destination but not yet put in its place, for files that belong
// together: each is written first, then all are put in place, one after the other. The constructor
// writes `content` to a new temporary file in the destination's folder (flushed to disk for
// TDurability::OnDisk), with the permissions and link handling of writeFileAtomically; it throws
// ETextFileError naming the destination when that fails. The temporary file is removed unless
// Commit() put it in place.
class TPendingFile {
 public:
  TPendingFile(const std::filesystem::path& path, std::string_view content,
               TDurability durability = TDurability::OnDisk);
  ~TPendingFile();
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;

  // Puts the file in place of its destination in one step. Throws ETextFileError naming the
  // destination and the reason when that fails; the destination is then as it was.
  void Commit();
  // Commit() that keeps the file it replaces aside until this object goes, so that Undo() can put it
  // back (when the file system can swap two files; otherwise as Commit()).
  void CommitUndoably();
  // After CommitUndoably(): puts the replaced file back, or removes the new one when there was none.
  // False when that could not be done.
  bool Undo();

 private:
  [[noreturn]] void Fail(const std::string& what, int error) const;
  void MakeDurable() const;

  std::filesystem::path path_;    // as the caller names it
  std::filesystem::path target_;  // the file replaced: a link's target
  std::filesystem::path folder_;
  std::string temporary_;
  TDurability durability_;
  bool committed_ = false;
  bool swapped_ = false;   // the replaced file waits under the temporary name
  bool replaced_ = false;  // a file stood at the destination
};

// UTF-8 lines as the bytes of a Windows-1252 text file, each line followed by `lineEnding`
// (characters the code page cannot hold become "?").
std::string textFileBytes(const std::vector<std::string>& lines, std::string_view lineEnding = "\r\n");

// Writes UTF-8 lines as a Windows-1252 text file through writeFileAtomically, each line followed by
// `lineEnding` (characters the code page cannot hold become "?").
void writeTextFileAtomically(const std::filesystem::path& path, const std::vector<std::string>& lines,
                             std::string_view lineEnding = "\r\n", TDurability durability = TDurability::OnDisk);

}  // namespace torva::frontend
