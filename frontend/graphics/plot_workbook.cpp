#include "graphics/plot_workbook.h"

#include <xlsxwriter.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "controls/text_file.h"
#include "core/temporary_files.h"
#include "graphics/zip_archive.h"

namespace torva::frontend {

namespace {

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// The spreadsheet writer's own file, in the temporary folder until it is complete.
constexpr std::string_view kScratchPrefix = "torva-workbook-";

// The chart's legend gets a black border and a white interior. The spreadsheet writer has no setting
// for the legend's frame, so the shape properties go into each chart part after it is written, at the
// place the chart schema gives them: last in the legend, after its position, layout and overlay.
constexpr std::string_view kLegendEnd = "</c:legend>";
constexpr std::string_view kLegendFrame =
    "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill>"
    "<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln></c:spPr>";

bool IsChartPart(const std::string& name) { return name.starts_with("xl/charts/chart") && name.ends_with(".xml"); }

// A range of one data column of a data sheet: "=Page_1!$A$6:$A$15".
std::string ColumnRange(const std::string& sheet, int column, int firstRow, int lastRow) {
  const std::string name = SpreadsheetColumnName(column);
  return "=" + sheet + "!$" + name + "$" + std::to_string(firstRow) + ":$" + name + "$" + std::to_string(lastRow);
}

// First spreadsheet row (1-based) of the points on a data sheet.
constexpr int kFirstPointRow = 6;

}  // namespace

std::string SpreadsheetColumnName(int column) {
  const auto letter = [](int k) { return static_cast<char>('A' + k); };
  if (column <= 26) return std::string(1, letter(column - 1));
  return {letter((column - 1) / 26 - 1), letter((column - 1) % 26)};
}

std::array<bool, kResultPlotCount> OfferedPlots(bool resultsAvailable, LoadDirection loadDirection, bool extraTzCurves) {
  std::array<bool, kResultPlotCount> offered{};
  for (std::size_t i = 0; i < kResultPlots.size(); ++i) {
    const TResultPlotRow& row = kResultPlots[i];
    offered[i] = resultsAvailable && (row.InTension || loadDirection != LoadDirection::Tension) &&
                 (!row.NeedsExtraTz || extraTzCurves);
  }
  return offered;
}

// ---------------------------------------------------------------------------------------------------
// TWorkbookWriter

TWorkbookWriter::TWorkbookWriter(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  removeStaleTemporaries(folder, kScratchPrefix);
  std::string pattern = temporaryStem(folder, kScratchPrefix) + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw EWorkbookError(FailureText("no scratch file: " + std::generic_category().message(errno)));
  ::close(fd);
  scratch_ = pattern;
  workbook_ = workbook_new(scratch_.c_str());
  if (workbook_ == nullptr) {
    std::filesystem::remove(scratch_, ec);
    throw EWorkbookError(FailureText("the spreadsheet writer cannot start"));
  }
}

TWorkbookWriter::~TWorkbookWriter() {
  if (workbook_ != nullptr) lxw_workbook_free(workbook_);
  std::error_code ec;
  std::filesystem::remove(scratch_, ec);
}

std::string TWorkbookWriter::FailureText(const std::string& reason) const {
  return "The workbook " + Quoted(file_) + " could not be written: " + reason;
}

void TWorkbookWriter::Check(int error, const std::string& what) const {
  if (error != LXW_NO_ERROR) throw EWorkbookError(FailureText(what + ": " + lxw_strerror(static_cast<lxw_error>(error))));
}

lxw_worksheet* TWorkbookWriter::AddWorksheet(const std::string& name) {
  Check(workbook_validate_sheet_name(workbook_, name.c_str()), "sheet " + name);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name.c_str());
  if (sheet == nullptr) throw EWorkbookError(FailureText("sheet " + name + " cannot be added"));
  return sheet;
}

lxw_chartsheet* TWorkbookWriter::AddChartsheet(const std::string& name) {
  Check(workbook_validate_sheet_name(workbook_, name.c_str()), "sheet " + name);
  lxw_chartsheet* sheet = workbook_add_chartsheet(workbook_, name.c_str());
  if (sheet == nullptr) throw EWorkbookError(FailureText("sheet " + name + " cannot be added"));
  return sheet;
}

void TWorkbookWriter::Save() {
  lxw_workbook* workbook = workbook_;
  workbook_ = nullptr;  // closing frees it, whatever the outcome
  Check(workbook_close(workbook), "the spreadsheet writer failed");
  try {
    std::vector<TZipEntry> parts = ReadZipArchive(scratch_);
    for (TZipEntry& part : parts) {
      if (!IsChartPart(part.Name)) continue;
      const std::size_t end = part.Data.find(kLegendEnd);
      if (end != std::string::npos) part.Data.insert(end, kLegendFrame);
    }
    writeFileAtomically(file_, ZipArchiveBytes(parts));
  } catch (const ETextFileError& e) {
    throw EWorkbookError(e.what());
  } catch (const EZipError& e) {
    throw EWorkbookError(FailureText(e.what()));
  }
}

// ---------------------------------------------------------------------------------------------------
// The workbook of the result plots

namespace {

// Writes text and numbers into one sheet, each failure thrown as the workbook's.
class TSheet {
 public:
  TSheet(const TWorkbookWriter& writer, lxw_worksheet* sheet, std::string name)
      : writer_(writer), sheet_(sheet), name_(std::move(name)) {}
  // Row and column from 0, as the writer counts them.
  void Text(int row, int column, const std::string& text, lxw_format* format = nullptr) {
    Check(worksheet_write_string(sheet_, Row(row), Col(column), text.c_str(), format), row, column);
  }
  void Number(int row, int column, double value) {
    Check(worksheet_write_number(sheet_, Row(row), Col(column), value, nullptr), row, column);
  }
  // A link to a cell of the workbook ("Legend!A1") showing `text`.
  void Link(int row, int column, const std::string& target, const std::string& text) {
    const std::string url = "internal:" + target;
    Check(worksheet_write_url_opt(sheet_, Row(row), Col(column), url.c_str(), nullptr, text.c_str(), nullptr), row, column);
  }
  lxw_worksheet* Get() const { return sheet_; }

 private:
  static lxw_row_t Row(int row) { return static_cast<lxw_row_t>(row); }
  static lxw_col_t Col(int column) { return static_cast<lxw_col_t>(column); }
  void Check(lxw_error error, int row, int column) const {
    writer_.Check(error, "cell " + SpreadsheetColumnName(column + 1) + std::to_string(row + 1) + " of sheet " + name_);
  }
  const TWorkbookWriter& writer_;
  lxw_worksheet* sheet_;
  std::string name_;
};

void WriteDataSheet(TSheet& sheet, const TPlotData& plot) {
  sheet.Text(0, 0, plot.Caption);
  sheet.Link(0, 6, std::string(kLegendSheetName) + "!A1", kBackToLegendText);
  sheet.Text(1, 0, "X");
  sheet.Text(1, 1, plot.XAxisCaption());
  sheet.Text(2, 0, "Y");
  sheet.Text(2, 1, plot.YAxisCaption());
  for (int c = 0; c < plot.CurveCount(); ++c) {
    const int x = 2 * c;  // the curve's x column, from 0; its y column follows
    sheet.Text(3, x, plot.DisplayName(c));
    sheet.Text(4, x, "X");
    sheet.Text(4, x + 1, "Y");
    const std::vector<TFloatPoint>& points = plot.Curve(c).Points;
    for (std::size_t j = 0; j < points.size(); ++j) {
      const int row = kFirstPointRow - 1 + static_cast<int>(j);
      sheet.Number(row, x, static_cast<double>(points[j].x));
      sheet.Number(row, x + 1, static_cast<double>(points[j].y));
    }
  }
}

// An XY chart of every curve that has points: straight lines with markers, one series per curve named
// after it, both axes titled with major gridlines, depth growing downward when the plot's x axis is on
// top, no chart title.
lxw_chart* PlotChart(TWorkbookWriter& writer, const TPlotData& plot, const std::string& dataSheet) {
  lxw_chart* chart = workbook_add_chart(writer.Workbook(), LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
  if (chart == nullptr) throw EWorkbookError(writer.FailureText("the chart of " + dataSheet + " cannot be made"));
  chart_title_off(chart);
  for (int c = 0; c < plot.CurveCount(); ++c) {
    const int count = static_cast<int>(plot.Curve(c).Points.size());
    if (count == 0) continue;
    const int last = kFirstPointRow + count - 1;
    const std::string xs = ColumnRange(dataSheet, 2 * c + 1, kFirstPointRow, last);
    const std::string ys = ColumnRange(dataSheet, 2 * c + 2, kFirstPointRow, last);
    lxw_chart_series* series = chart_add_series(chart, xs.c_str(), ys.c_str());
    if (series == nullptr) throw EWorkbookError(writer.FailureText("a series of " + dataSheet + " cannot be made"));
    chart_series_set_name(series, plot.DisplayName(c).c_str());
  }
  chart_axis_set_name(chart->x_axis, plot.XAxisCaption().c_str());
  chart_axis_set_name(chart->y_axis, plot.YAxisCaption().c_str());
  chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
  chart_axis_major_gridlines_set_visible(chart->y_axis, LXW_TRUE);
  if (plot.XOnTop) chart_axis_set_reverse(chart->y_axis);
  chart_legend_set_position(chart, LXW_CHART_LEGEND_RIGHT);
  return chart;
}

}  // namespace

void WriteWorkbook(const std::filesystem::path& file, const std::vector<const TPlotData*>& plots) {
  TWorkbookWriter writer(file);
  TSheet legend(writer, writer.AddWorksheet(kLegendSheetName), kLegendSheetName);

  lxw_format* header = workbook_add_format(writer.Workbook());
  format_set_bold(header);
  format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
  // The columns are as wide as their longest text (B to F: the header, the number, the caption, the
  // sheet names and the status).
  std::array<std::size_t, 5> widths{};
  const auto widen = [&widths](int column, const std::string& text) {
    widths[static_cast<std::size_t>(column - 1)] = std::max(widths[static_cast<std::size_t>(column - 1)], text.size());
  };
  for (int c = 0; c < 5; ++c) {
    legend.Text(1, c + 1, kLegendHeader[static_cast<std::size_t>(c)], header);
    widen(c + 1, kLegendHeader[static_cast<std::size_t>(c)]);
  }

  for (std::size_t i = 0; i < plots.size(); ++i) {
    const TPlotData& plot = *plots[i];
    const std::string k = std::to_string(i + 1);
    const std::string page = "Page_" + k;
    const std::string chartName = "Plot_" + k;
    const int row = static_cast<int>(i) + 2;
    legend.Number(row, 1, static_cast<double>(i + 1));
    legend.Text(row, 2, plot.Caption);
    legend.Link(row, 3, page + "!A1", page);
    legend.Text(row, 4, chartName);
    legend.Text(row, 5, kPlotCompleteStatus);
    widen(1, k);
    widen(2, plot.Caption);
    widen(3, page);
    widen(4, chartName);
    widen(5, kPlotCompleteStatus);

    TSheet data(writer, writer.AddWorksheet(page), page);
    WriteDataSheet(data, plot);
    lxw_chartsheet* chartSheet = writer.AddChartsheet(chartName);
    writer.Check(chartsheet_set_chart(chartSheet, PlotChart(writer, plot, page)), "chart " + chartName);
  }
  for (int c = 1; c <= 5; ++c)
    writer.Check(worksheet_set_column(legend.Get(), static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                      static_cast<double>(widths[static_cast<std::size_t>(c - 1)]) + 1, nullptr),
                 "the width of column " + SpreadsheetColumnName(c + 1));
  writer.Save();
}

}  // namespace torva::frontend
