// The calculation report in one PDF file, for an engineer to hand to a checker: the title block, the
// inputs, the capacity table of every selected method, the design method's load-settlement table and
// the result plots, painted by the plots' own painting routine (vectors, not pictures), with "Page n of
// N" at the foot of every page. The blocks and their pagination are plain data (report_pages.h); this
// file measures them with the report's fonts and paints them on a QPdfWriter.
//
// Paper: Letter for a project in English units, A4 for one in S.I. units, the sheet the engineers of
// each system print on; margins of three quarters of an inch all round fit either sheet.
//
// The file is written whole or not at all: the PDF is made in memory and then put in place by
// writeFileAtomically, so a failure leaves any earlier file as it was.
#pragma once

#include <QPageSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/evaluator.h"
#include "graphics/report_pages.h"

class QWidget;

namespace torva::frontend {

class IMessages;

// A report that cannot be made or written. The message names the file and the reason.
class EReportError : public ETorvaError {
 public:
  using ETorvaError::ETorvaError;
};

// The sheet of a project in unit system `units`: Letter for English, A4 for S.I.
QPageSize::PageSizeId ReportPageSize(int units);

// The report's blocks and the pages they fall on, measured with the report's fonts on the project's
// sheet, as WriteCalculationReport paints them.
struct TReportLayout {
  std::vector<TReportBlock> Blocks;
  std::vector<TPagePlan> Pages;
};
TReportLayout LayOutCalculationReport(const TProject& project, const TResults& results, const TReportInfo& info);

// The program text of the project's results and today's date (ISO 8601).
TReportInfo ReportInfoToday(const TProject& project);

// Writes the calculation report of `project` and the results of its run to `file`. Throws EReportError
// naming the file and the reason when it cannot be made or written; the file is then as it was.
void WriteCalculationReport(const std::filesystem::path& file, const TProject& project, const TResults& results,
                            const TReportInfo& info);

// The file the report goes to: asked with `proposed` to start from, empty when cancelled.
using TAskReportFile = std::function<QString(QWidget* parent, const QString& proposed)>;
// Qt's Save dialog, filter "PDF document (*.pdf)", default extension "pdf"; it asks before overwriting.
QString StandardReportFile(QWidget* parent, const QString& proposed);

// Said when the project has changed since its results were computed.
inline constexpr const char* kReportNeedsRunMessage =
    "The project has changed since its results were computed. Please run the analysis again, so that "
    "the calculation report shows the inputs of its results.";
// Said when the report was written; its path follows.
inline constexpr const char* kReportWrittenMessage = "The calculation report was written to";

// File > Export Calculation Report: the results of the project's last run read again from its plot
// data file, the file asked for (proposed: beside the project, same name, ".pdf") and the report
// written there. A project with unsaved changes, results that cannot be read and a report that cannot
// be written are told to `messages`; true when the report was written.
bool ExportCalculationReport(QWidget* parent, const TProject& project, IMessages& messages,
                             const TAskReportFile& askFile = StandardReportFile);

}  // namespace torva::frontend
