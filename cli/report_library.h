// The calculation report writer that torva-run loads when --pdf asks for reports. It is a library of
// its own because it paints with Qt: a process that loads Qt's libraries pays for it at every start,
// and most runs write no report.
#pragma once

#include <cstddef>

// One report to write: the project file whose last run's results it shows (read again from its plot
// data file) and the PDF file to write, whole or not at all. When it cannot be written, Failed is set
// and Error holds the reason, naming the file (cut to ErrorSize - 1 bytes and ended by a zero byte).
struct TorvaReportJob {
  const char* Project;
  const char* Pdf;
  char* Error;
  std::size_t ErrorSize;
  int Failed;
};

// Writes the report of every job in turn, within a Qt application of its own on the offscreen
// platform (for the fonts; no display is needed). Call it from the program's main thread.
extern "C" void TorvaWriteReports(TorvaReportJob* jobs, std::size_t count);

inline constexpr const char* kReportLibraryName = "libtorva-report.so";
inline constexpr const char* kWriteReportsEntry = "TorvaWriteReports";
