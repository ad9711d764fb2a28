// The result plots as a spreadsheet workbook (.xlsx), written directly, without a spreadsheet program:
// a "Legend" sheet that indexes the plots, and for each plot a data sheet "Page_k" with its captions,
// curve names and points and a chart sheet "Plot_k" drawing its curves as an XY chart. The desktop
// program's export dialog and torva-run write the same workbook through this one writer.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/evaluator.h"
#include "graphics/plot_data.h"
#include "model/result_plots.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_chartsheet;

namespace torva::frontend {

// The name of spreadsheet column `column` (1-based): "A" to "Z" for 1 to 26, two letters for 27 to 702
// (27 "AA", 52 "AZ", 53 "BA", 702 "ZZ").
std::string SpreadsheetColumnName(int column);

// Which result plots (in the order of kResultPlots) have something to export, as the Graphics menu
// enables them: none before results are loaded; then every plot but the tip resistance and Q-w plots
// of a tension project and the extra t-z plot of a project without extra t-z curves.
std::array<bool, kResultPlotCount> OfferedPlots(bool resultsAvailable, LoadDirection loadDirection, bool extraTzCurves);

// Texts of the Legend sheet: its header in row 2, columns B to F, and the status of a written plot.
inline constexpr std::array<const char*, 5> kLegendHeader = {
    "     N    ", "                             Plot Name                             ", "  Sheet Name  ",
    "  Chart Name  ", "          Status          "};
inline constexpr const char* kLegendSheetName = "Legend";
inline constexpr const char* kPlotCompleteStatus = "Complete";
// The link on every data sheet back to the Legend sheet (cell G1).
inline constexpr const char* kBackToLegendText = "Go to Legend Page";

// A workbook that cannot be written. The message names the file and the reason.
class EWorkbookError : public ETorvaError {
 public:
  using ETorvaError::ETorvaError;
};

// A workbook under construction for the file `file`. The sheets are built in a private scratch file;
// Save() finishes it and puts it in place whole (temporary file beside the destination, then rename),
// so that the destination holds either its previous content or the complete workbook. A workbook
// dropped without Save() leaves nothing behind.
class TWorkbookWriter {
 public:
  explicit TWorkbookWriter(std::filesystem::path file);
  ~TWorkbookWriter();
  TWorkbookWriter(const TWorkbookWriter&) = delete;
  TWorkbookWriter& operator=(const TWorkbookWriter&) = delete;

  lxw_workbook* Workbook() const { return workbook_; }
  // A new sheet after the last one. A name already in use, or one a spreadsheet cannot take, throws
  // EWorkbookError naming the file, the sheet and the reason.
  lxw_worksheet* AddWorksheet(const std::string& name);
  lxw_chartsheet* AddChartsheet(const std::string& name);
  // Throws EWorkbookError naming the file and `what` when `error` is not LXW_NO_ERROR.
  void Check(int error, const std::string& what) const;

  // Finishes the workbook and writes it to the file; throws EWorkbookError on any failure, leaving
  // the destination as it was.
  void Save();

  // "The workbook "<file>" could not be written: " and the reason.
  std::string FailureText(const std::string& reason) const;

 private:
  std::filesystem::path file_;
  std::filesystem::path scratch_;
  lxw_workbook* workbook_ = nullptr;
};

// Writes the workbook of `plots` (in the order given, plot k = 1, 2 ...) to `file`: the Legend sheet
// with one row per plot (number, caption, a link to its data sheet, its chart sheet, "Complete"), and
// for each plot its data sheet and chart sheet. Throws EWorkbookError; the file is then left as it was.
void WriteWorkbook(const std::filesystem::path& file, const std::vector<const TPlotData*>& plots);

}  // namespace torva::frontend
