// The writers torva-run loads only when asked for their files: the calculation report (--pdf), which
// paints with Qt, and the spreadsheet workbook (--xlsx), whose writer brings a cryptography library
// along. A process that links them pays for loading them at every start, and most runs write neither.
#pragma once

#include <cstddef>

// One file to write: the project file whose last run's results it shows (read again from its plot
// data file) and the file to write, whole or not at all. When it cannot be written, Failed is set and
// Error holds the reason, naming the file (cut to ErrorSize - 1 bytes and ended by a zero byte).
struct TorvaOutputJob {
  const char* Project;
  const char* Output;
  char* Error;
  std::size_t ErrorSize;
  int Failed;
};

// Writes the calculation report of every job in turn, within a Qt application of its own on the
// offscreen platform (for the fonts; no display is needed). Call it from the program's main thread.
extern "C" void TorvaWriteReports(TorvaOutputJob* jobs, std::size_t count);
inline constexpr const char* kReportLibraryName = "libtorva-report.so";
inline constexpr const char* kWriteReportsEntry = "TorvaWriteReports";

// Writes the workbook of the result plots the project offers. Any thread may call it, for different
// projects at the same time.
extern "C" void TorvaWriteWorkbook(TorvaOutputJob* job);
inline constexpr const char* kWorkbookLibraryName = "libtorva-workbook.so";
inline constexpr const char* kWriteWorkbookEntry = "TorvaWriteWorkbook";
