#include "graphics/calculation_report.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "controls/messages.h"
#include "controls/qt_text.h"
#include "controls/text_file.h"
#include "graphics/export_dialog.h"
#include "graphics/graph_plot.h"
#include "model/run_pipeline.h"

namespace torva::frontend {

QPageSize::PageSizeId ReportPageSize(UnitSystem units) {
  return units == UnitSystem::SI ? QPageSize::A4 : QPageSize::Letter;
}

namespace {

constexpr double kMarginInches = 0.75;
constexpr int kResolution = 600;  // device pixels per inch of the pages

QFont ReportFont(double points, bool bold) {
  // The plots' face, so that the text of the report and of its plots reads alike.
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

struct TFonts {
  QFont Title = ReportFont(16, true);
  QFont Heading = ReportFont(11.5, true);
  QFont Body = ReportFont(9.5, false);
  QFont BodyBold = ReportFont(9.5, true);
  QFont Table = ReportFont(8.5, false);
  QFont TableBold = ReportFont(8.5, true);
  QFont Frame = ReportFont(8, false);
};

// The writer of the report's pages, set for the project's sheet and margins.
void SetUpWriter(QPdfWriter& writer, UnitSystem units) {
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(ReportPageSize(units)), QPageLayout::Portrait,
                                   QMarginsF(kMarginInches, kMarginInches, kMarginInches, kMarginInches),
                                   QPageLayout::Inch));
}

// A block measured for the page: its flow item and what its painting needs.
struct TMeasured {
  TFlowItem Flow;
  QFont Font;      // text of rows and cells
  QFont BoldFont;  // labels and column headers
  std::vector<std::pair<QString, QString>> Lines;  // Title and Fields: label (first line only) and text
  int LabelWidth = 0;
  std::vector<int> ColumnWidths;  // Table
  int GroupRow = 0;               // height of a table's group row (0 without groups)
};

// The measures of one device.
class TMeasure {
 public:
  explicit TMeasure(QPaintDevice& device) : device_(device) {}
  QFontMetrics Metrics(const QFont& font) const { return QFontMetrics(font, &device_); }
  int LineHeight(const QFont& font) const { return Metrics(font).height(); }
  int Advance(const QFont& font, const QString& text) const { return Metrics(font).horizontalAdvance(text); }
  int Dpi() const { return device_.logicalDpiY(); }
  int Pad() const { return Dpi() / 20; }

 private:
  QPaintDevice& device_;
};

// The text in lines no wider than `width`, broken between words.
std::vector<QString> Wrapped(const QString& text, const QFontMetrics& metrics, int width) {
  std::vector<QString> lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  lines.push_back(line);
  return lines;
}

// The room between a cell's text and the rules on either side of it.
int CellInset(int pad) { return pad * 3 / 2; }

QStringList HeaderLines(const TReportColumn& column) { return ToQString(column.Header).split(QLatin1Char('\n')); }

int HeaderLineCount(const TReportTable& table) {
  qsizetype lines = 1;
  for (const TReportColumn& column : table.Columns) lines = std::max(lines, HeaderLines(column).size());
  return static_cast<int>(lines);
}

// The narrowest width of each column that holds its headers and cells; a group heading wider than its
// columns widens them alike.
std::vector<int> NaturalWidths(const TReportTable& table, const TMeasure& measure, const QFont& font, const QFont& bold) {
  const int pad = measure.Pad();
  std::vector<int> widths(table.Columns.size(), 0);
  for (std::size_t c = 0; c < table.Columns.size(); ++c) {
    for (const QString& line : HeaderLines(table.Columns[c])) widths[c] = std::max(widths[c], measure.Advance(bold, line));
    for (const std::vector<std::string>& row : table.Rows)
      if (c < row.size()) widths[c] = std::max(widths[c], measure.Advance(font, ToQString(row[c])));
    widths[c] += 2 * CellInset(pad);
  }
  for (std::size_t c = 0; c < table.Columns.size();) {
    std::size_t end = c + 1;
    while (end < table.Columns.size() && table.Columns[end].Group == table.Columns[c].Group) ++end;
    if (!table.Columns[c].Group.empty()) {
      int spanned = 0;
      for (std::size_t k = c; k < end; ++k) spanned += widths[k];
      const int needed = measure.Advance(bold, ToQString(table.Columns[c].Group)) + 2 * CellInset(pad);
      const int more = std::max(0, needed - spanned);
      for (std::size_t k = c; k < end; ++k) widths[k] += more / static_cast<int>(end - c) + 1;
    }
    c = end;
  }
  return widths;
}

// Methods to a capacity table: as many three-column groups as fit beside the depth column.
int MethodsPerTable(const std::vector<TReportBlock>& blocks, const TMeasure& measure, const TFonts& fonts, int width) {
  for (const TReportBlock& block : blocks) {
    if (block.Kind != TBlockKind::Table || !block.Table.HasGroups()) continue;
    const std::vector<int> widths = NaturalWidths(block.Table, measure, fonts.Table, fonts.TableBold);
    int widestGroup = 1;
    for (std::size_t c = 1; c + 2 < widths.size(); c += 3)
      widestGroup = std::max(widestGroup, widths[c] + widths[c + 1] + widths[c + 2]);
    return std::max(1, (width - widths.front()) / widestGroup);
  }
  return kMethodCount;
}

TMeasured MeasureBlock(const TReportBlock& block, const TMeasure& measure, const TFonts& fonts, int width) {
  TMeasured m;
  const int body = measure.LineHeight(fonts.Body);
  switch (block.Kind) {
    case TBlockKind::Title:
    case TBlockKind::Fields: {
      m.Font = fonts.Body;
      m.BoldFont = fonts.BodyBold;
      const int pad = measure.Pad();
      for (const TReportField& field : block.Fields)
        m.LabelWidth = std::max(m.LabelWidth, measure.Advance(m.BoldFont, ToQString(field.Label)));
      if (m.LabelWidth > 0) m.LabelWidth += 6 * pad;
      const QFontMetrics metrics = measure.Metrics(m.Font);
      for (const TReportField& field : block.Fields) {
        QString label = ToQString(field.Label);
        for (const QString& line : Wrapped(ToQString(field.Value), metrics, width - m.LabelWidth - 4 * pad)) {
          m.Lines.emplace_back(label, line);
          label.clear();
        }
      }
      m.Flow.Row = body * 5 / 4;
      m.Flow.Rows = static_cast<int>(m.Lines.size());
      if (block.Kind == TBlockKind::Title) {
        m.Flow.Head = measure.LineHeight(fonts.Title) * 2;
        m.Flow.Row = body * 3 / 2;
      }
      m.Flow.SpaceBefore = body / 3;
      break;
    }
    case TBlockKind::Heading:
      m.Font = fonts.Heading;
      m.Flow.Head = measure.LineHeight(fonts.Heading) * 3 / 2;
      m.Flow.SpaceBefore = body;
      m.Flow.KeepWithNext = true;
      break;
    case TBlockKind::Table: {
      m.Font = fonts.Table;
      m.BoldFont = fonts.TableBold;
      std::vector<int> widths = NaturalWidths(block.Table, measure, m.Font, m.BoldFont);
      long long natural = 0;
      for (const int w : widths) natural += w;
      const double scale = natural > 0 ? static_cast<double>(width) / static_cast<double>(natural) : 1.0;
      if (scale < 1) {
        // Too wide for the page: the table's type shrinks to fit.
        m.Font.setPointSizeF(m.Font.pointSizeF() * scale);
        m.BoldFont.setPointSizeF(m.BoldFont.pointSizeF() * scale);
      }
      for (int& w : widths) w = static_cast<int>(std::floor(w * scale));
      m.ColumnWidths = std::move(widths);
      const int line = measure.LineHeight(m.Font);
      m.GroupRow = block.Table.HasGroups() ? line * 3 / 2 : 0;
      m.Flow.Head = m.GroupRow + HeaderLineCount(block.Table) * line + line / 2;
      m.Flow.Row = line * 13 / 10;
      m.Flow.Rows = static_cast<int>(block.Table.Rows.size());
      m.Flow.SpaceBefore = body / 2;
      break;
    }
    case TBlockKind::Plot: m.Flow.OwnPage = true; break;
  }
  return m;
}

TReportLayout LayOut(QPagedPaintDevice& device, const TProject& project, const TResults& results,
                     const TReportInfo& info, std::vector<TMeasured>& measured, int& contentHeight) {
  const TFonts fonts;
  const TMeasure measure(device);
  const int frame = measure.LineHeight(fonts.Frame) * 2;
  contentHeight = device.height() - 2 * frame;
  const int width = device.width();
  TReportLayout layout;
  const std::vector<TReportBlock> all = CalculationReportBlocks(project, results, info, kMethodCount);
  layout.Blocks = CalculationReportBlocks(project, results, info, MethodsPerTable(all, measure, fonts, width));
  std::vector<TFlowItem> items;
  measured.clear();
  for (const TReportBlock& block : layout.Blocks) {
    measured.push_back(MeasureBlock(block, measure, fonts, width));
    items.push_back(measured.back().Flow);
  }
  layout.Pages = PaginateReport(items, contentHeight);
  return layout;
}

// ---------------------------------------------------------------------------------------------------
// Painting

constexpr QColor kRule(128, 128, 128);
constexpr QColor kShade(242, 242, 242);
constexpr QColor kHeaderShade(225, 225, 225);

int PenWidth(const TMeasure& measure) { return std::max(1, measure.Dpi() / 150); }

void PaintFrame(QPainter& p, const TMeasure& measure, const TFonts& fonts, const TProject& project,
                const TReportInfo& info, int page, int pages, int width, int height) {
  const int line = measure.LineHeight(fonts.Frame);
  const TProgramData& d = project.Data;
  p.save();
  p.setFont(fonts.Frame);
  p.setPen(Qt::black);
  const QString job = d.JobNumber.empty() ? QString() : QStringLiteral("Job ") + ToQString(d.JobNumber);
  const int jobWidth = measure.Advance(fonts.Frame, job);
  const QString head = QLatin1String(kReportName) + QStringLiteral(" – ") + ToQString(d.Title);
  p.drawText(QRect(0, 0, width - jobWidth - line, line), Qt::AlignLeft | Qt::AlignVCenter,
             measure.Metrics(fonts.Frame).elidedText(head, Qt::ElideRight, width - jobWidth - line));
  p.drawText(QRect(0, 0, width, line), Qt::AlignRight | Qt::AlignVCenter, job);
  const QString pageText = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
  const QString foot = ToQString(std::filesystem::path(d.FileName).filename().string() + ", " + info.Program + ", " +
                                 info.Date);
  p.drawText(QRect(0, height - line, width, line), Qt::AlignLeft | Qt::AlignVCenter, foot);
  p.drawText(QRect(0, height - line, width, line), Qt::AlignRight | Qt::AlignVCenter, pageText);
  p.setPen(QPen(Qt::black, PenWidth(measure)));
  p.drawLine(0, line + line / 3, width, line + line / 3);
  p.drawLine(0, height - line - line / 3, width, height - line - line / 3);
  p.restore();
}

void PaintLines(QPainter& p, const TReportBlock& block, const TMeasured& m, const TMeasure& measure,
                const TFonts& fonts, const TPagePiece& piece, int width) {
  const int pad = measure.Pad();
  int top = piece.Top;
  const bool title = block.Kind == TBlockKind::Title;
  if (title && piece.FirstRow == 0) {
    p.setFont(fonts.Title);
    p.drawText(QRect(0, top, width, m.Flow.Head), Qt::AlignLeft | Qt::AlignVCenter, ToQString(block.Text));
  }
  top += m.Flow.Head;
  for (int r = piece.FirstRow; r < piece.FirstRow + piece.Rows; ++r) {
    const auto& [label, text] = m.Lines[static_cast<std::size_t>(r)];
    const QRect row(0, top, width, m.Flow.Row);
    if (title) {
      if (!label.isEmpty() && r > piece.FirstRow) {
        p.setPen(QPen(kRule, PenWidth(measure)));
        p.drawLine(row.left(), row.top(), row.right(), row.top());
      }
      p.fillRect(QRect(0, top, m.LabelWidth, m.Flow.Row), kShade);
    }
    p.setPen(Qt::black);
    p.setFont(m.BoldFont);
    p.drawText(row.adjusted(2 * pad, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label);
    p.setFont(m.Font);
    p.drawText(row.adjusted(m.LabelWidth + 2 * pad, 0, -2 * pad, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    top += m.Flow.Row;
  }
  if (title) {
    p.setPen(QPen(Qt::black, PenWidth(measure)));
    p.setBrush(Qt::NoBrush);
    const int frameTop = piece.Top + m.Flow.Head;
    p.drawRect(QRect(0, frameTop, width, top - frameTop));
    p.drawLine(m.LabelWidth, frameTop, m.LabelWidth, top);
  }
}

void PaintTable(QPainter& p, const TReportTable& table, const TMeasured& m, const TMeasure& measure,
                const TPagePiece& piece) {
  const int pad = measure.Pad();
  const int pen = PenWidth(measure);
  std::vector<int> lefts = {0};
  for (const int w : m.ColumnWidths) lefts.push_back(lefts.back() + w);
  const int right = lefts.back();
  const int top = piece.Top;
  const int headBottom = top + m.Flow.Head;
  const int bottom = headBottom + piece.Rows * m.Flow.Row;
  p.save();
  p.fillRect(QRect(0, top, right, m.Flow.Head), kHeaderShade);
  p.setPen(Qt::black);
  p.setFont(m.BoldFont);
  // Group headings over their columns.
  for (std::size_t c = 0; c < table.Columns.size();) {
    std::size_t end = c + 1;
    while (end < table.Columns.size() && table.Columns[end].Group == table.Columns[c].Group) ++end;
    if (!table.Columns[c].Group.empty()) {
      const QRect cell(lefts[c], top, lefts[end] - lefts[c], m.GroupRow);
      p.drawText(cell, Qt::AlignCenter, ToQString(table.Columns[c].Group));
      p.setPen(QPen(kRule, pen));
      p.drawLine(cell.left() + pad, cell.bottom(), cell.right() - pad, cell.bottom());
      p.setPen(Qt::black);
    }
    c = end;
  }
  for (std::size_t c = 0; c < table.Columns.size(); ++c) {
    const QRect cell(lefts[c] + pad, top + m.GroupRow, m.ColumnWidths[c] - 2 * pad, m.Flow.Head - m.GroupRow);
    p.drawText(cell, Qt::AlignCenter, ToQString(table.Columns[c].Header));
  }
  p.setFont(m.Font);
  for (int r = 0; r < piece.Rows; ++r) {
    const int rowTop = headBottom + r * m.Flow.Row;
    const int index = piece.FirstRow + r;
    if (index % 2 == 1) p.fillRect(QRect(0, rowTop, right, m.Flow.Row), kShade);
    const std::vector<std::string>& cells = table.Rows[static_cast<std::size_t>(index)];
    for (std::size_t c = 0; c < table.Columns.size() && c < cells.size(); ++c) {
      const QRect cell(lefts[c] + CellInset(pad), rowTop, m.ColumnWidths[c] - 2 * CellInset(pad), m.Flow.Row);
      p.drawText(cell, (table.Columns[c].Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                 ToQString(cells[c]));
    }
  }
  // Column rules between the groups and around the table.
  p.setPen(QPen(kRule, pen));
  for (std::size_t c = 1; c < table.Columns.size(); ++c) {
    if (table.Columns[c].Group != table.Columns[c - 1].Group || table.Columns[c].Group.empty())
      p.drawLine(lefts[c], top, lefts[c], bottom);
  }
  p.setPen(QPen(Qt::black, pen));
  p.setBrush(Qt::NoBrush);
  p.drawLine(0, headBottom, right, headBottom);
  p.drawRect(QRect(0, top, right, bottom - top));
  p.restore();
}

void PaintPlot(QPainter& p, const TResults& results, const TReportBlock& block, const QRect& box,
               const TMeasure& measure, const TFonts& fonts) {
  // The plot as a new plot window shows it: the component's settings, its first curves listed.
  TPlotData data;
  FillPlot(data, *results.Plots()[static_cast<std::size_t>(block.Plot)]);
  data.Title = block.Text;
  data.ListForWindow();
  if (!RenderPlot(p, data, box)) {
    p.setFont(fonts.Body);
    p.drawText(QRect(box.left(), box.top(), box.width(), measure.LineHeight(fonts.Heading) * 2), Qt::AlignLeft,
               ToQString(block.Text + ": the plot has no values to scale."));
  }
}

}  // namespace

TReportLayout LayOutCalculationReport(const TProject& project, const TResults& results, const TReportInfo& info) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  SetUpWriter(writer, project.Data.Units);
  std::vector<TMeasured> measured;
  int contentHeight = 0;
  return LayOut(writer, project, results, info, measured, contentHeight);
}

TReportInfo ReportInfoToday(const TProject& project) {
  return {ResultOwnerOf(project).Program, QDate::currentDate().toString(Qt::ISODate).toStdString()};
}

void WriteCalculationReport(const std::filesystem::path& file, const TProject& project, const TResults& results,
                            const TReportInfo& info) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    SetUpWriter(writer, project.Data.Units);
    writer.setTitle(QLatin1String(kReportName) + QStringLiteral(" – ") + ToQString(project.Data.Title));
    writer.setCreator(ToQString(info.Program));
    std::vector<TMeasured> measured;
    int contentHeight = 0;
    const TReportLayout layout = LayOut(writer, project, results, info, measured, contentHeight);
    const TFonts fonts;
    const TMeasure measure(writer);
    const int width = writer.width();
    const int contentTop = measure.LineHeight(fonts.Frame) * 2;
    const int pages = static_cast<int>(layout.Pages.size());
    QPainter painter;
    const auto fail = [&file](const std::string& why) {
      throw EReportError("Cannot write " + file.string() + ": " + why);
    };
    if (!painter.begin(&writer)) fail("the PDF pages could not be drawn");
    for (int page = 0; page < pages; ++page) {
      if (page > 0 && !writer.newPage()) fail("a new PDF page could not be started");
      PaintFrame(painter, measure, fonts, project, info, page + 1, pages, width, writer.height());
      painter.save();
      painter.translate(0, contentTop);
      for (const TPagePiece& piece : layout.Pages[static_cast<std::size_t>(page)]) {
        const TReportBlock& block = layout.Blocks[static_cast<std::size_t>(piece.Item)];
        const TMeasured& m = measured[static_cast<std::size_t>(piece.Item)];
        painter.setPen(Qt::black);
        switch (block.Kind) {
          case TBlockKind::Title:
          case TBlockKind::Fields: PaintLines(painter, block, m, measure, fonts, piece, width); break;
          case TBlockKind::Heading:
            painter.setFont(m.Font);
            painter.drawText(QRect(0, piece.Top, width, m.Flow.Head), Qt::AlignLeft | Qt::AlignBottom,
                             ToQString(block.Text));
            break;
          case TBlockKind::Table: PaintTable(painter, block.Table, m, measure, piece); break;
          case TBlockKind::Plot:
            PaintPlot(painter, results, block, QRect(0, 0, width, contentHeight), measure, fonts);
            break;
        }
      }
      painter.restore();
    }
    if (!painter.end()) fail("the PDF could not be finished");
  }
  try {
    writeFileAtomically(file, std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.size())));
  } catch (const ETextFileError& e) {
    throw EReportError(e.what());
  }
}

QString StandardReportFile(QWidget* parent, const QString& proposed) {
  return AskSaveFile(parent, QStringLiteral("Export Calculation Report"), QStringLiteral("PDF document (*.pdf)"),
                     QStringLiteral("pdf"), proposed);
}

bool ExportCalculationReport(QWidget* parent, const TProject& project, IMessages& messages,
                             const TAskReportFile& askFile) {
  if (project.IsModified()) {
    messages.Information(kReportNeedsRunMessage);
    return false;
  }
  const std::filesystem::path projectFile(project.Data.FileName);
  TResults results;
  try {
    results = LoadResults(PlotFileName(projectFile), ResultProjectOf(project));
  } catch (const std::exception& e) {
    messages.Warning(e.what());
    return false;
  }
  const QString file = askFile(parent, ToQString(std::filesystem::path(projectFile).replace_extension(".pdf").string()));
  if (file.isEmpty()) return false;
  try {
    WriteCalculationReport(std::filesystem::path(file.toStdString()), project, results, ReportInfoToday(project));
  } catch (const EReportError& e) {
    messages.Warning(e.what());
    return false;
  }
  messages.Information(std::string(kReportWrittenMessage) + "\n" + QDir::toNativeSeparators(file).toStdString());
  return true;
}

}  // namespace torva::frontend
