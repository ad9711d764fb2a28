// Zip archives as whole lists of named parts, read from a file and put together in memory. An .xlsx
// workbook is such an archive of XML parts; the workbook export reads back the parts the spreadsheet
// writer made, touches some of them up and writes the archive anew.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "controls/evaluator.h"

namespace torva::frontend {

// One part of an archive: its name inside the archive ("xl/workbook.xml"), its bytes and its time
// stamp in the archive's own (MS-DOS) form.
struct TZipEntry {
  std::string Name;
  std::string Data;
  unsigned long DosDate = 0;
};

// An archive that cannot be read or put together; the message says which and why.
class EZipError : public ETorvaError {
 public:
  using ETorvaError::ETorvaError;
};

// Every part of the archive at `file`, in the archive's order.
std::vector<TZipEntry> ReadZipArchive(const std::filesystem::path& file);

// The bytes of an archive holding `entries` in their order, each compressed with deflate.
std::string ZipArchiveBytes(const std::vector<TZipEntry>& entries);

}  // namespace torva::frontend
