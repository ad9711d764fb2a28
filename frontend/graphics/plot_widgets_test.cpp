// The plot window driven as the user drives it: opening, coordinate read-out, rubber-band zoom and zoom
// out, legend drag and double-click, the Plot menu, the option dialogs, printing to PDF with its title
// block, saving to PNG, SVG and BMP; the result plots of an example run through the engine (titles per
// project, legend names, curves clear of the frame); plus screenshots for a look by eye.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "controls/data_edit.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_form.h"
#include "graphics/plot_options.h"
#include "model/project_file.h"
#include "model/run_pipeline.h"
#include "testing/recording_messages.h"
#include "testing/temp_dir.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// Test doubles and helpers

// Answers the file and print dialogs: a fixed file name, and the printer turned to a PDF file; keeps
// the print file the window proposed.
class ScriptedDialogs : public IPlotDialogs {
 public:
  QString SaveFileName(QWidget*) override { return saveFile; }
  bool PrintSetup(QWidget*, QPrinter& printer) override {
    proposedPrint = printer.outputFileName();
    if (pdfFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    return true;
  }
  bool PageSetup(QWidget*, QPrinter&) override { return false; }
  QString saveFile;
  QString pdfFile;
  QString proposedPrint;
};

// Runs `act` on the modal dialog that the next call opens.
void WhenModal(std::function<void(QDialog*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
    } else if (++*tries > 300) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

QPushButton* Button(QWidget* parent, const QString& text) {
  for (QPushButton* b : parent->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

void Move(QWidget* widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
  SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

// A capacity-versus-depth plot as result loading fills it: four methods, 101 depths to 100 ft, the
// capacity growing with depth, and four soil layers.
void FillCapacity(TPlotData& data) {
  data.Caption = "Total Capacity vs Depth";
  data.XCaption = "Total Capacity ";
  data.XUnits = "F1";
  data.YCaption = "Depth ";
  data.YUnits = "L2";
  data.XOnTop = true;
  data.SetUnits(1);
  const char* names[] = {"FHWA", "USACE", "Lambda", "API"};
  const double factors[] = {1.0, 0.85, 1.1, 0.95};
  data.SetCurveCount(4);
  data.SetPointCount(101);
  for (int i = 0; i < 4; ++i) {
    data.Curve(i).Name = names[i];
    for (int j = 0; j <= 100; ++j) {
      const double z = j;
      data.Point(i, j) = {factors[i] * (2.0 * z + 0.09 * z * z), z};
    }
  }
  const struct {
    const char* name;
    double code, bottom;
  } layers[] = {{" CLAY ", 1, 22}, {" SAND ", 7, 45}, {"LAYER 3", 0, 58}, {" SAND ", 7, 100}};
  data.SetLayerCount(4);
  data.SetLayerPointCount(1);
  for (int i = 0; i < 4; ++i) {
    data.Layer(i).Name = layers[i].name;
    data.LayerPoint(i, 0) = {layers[i].code, layers[i].bottom};
  }
  data.ShowLayers = true;
}

// The load-settlement curve of a compression pile: ten points from the origin to a plunging load.
void FillLoadSettlement(TPlotData& data) {
  data.Caption = "Axial Load vs Settlement";
  data.XCaption = "Axial Load ";
  data.XUnits = "F1";
  data.YCaption = "Settlement, in.";
  data.XOnTop = true;
  data.SetUnits(1);
  data.SetCurveCount(1);
  data.SetPointCount(10);
  data.Curve(0).Name = "API";
  const double loads[] = {0, 180, 350, 500, 630, 740, 820, 870, 895, 905};
  const double settlements[] = {0, 0.05, 0.11, 0.18, 0.27, 0.39, 0.56, 0.8, 1.15, 1.6};
  for (int k = 0; k < 10; ++k) data.Point(0, k) = {loads[k], settlements[k]};
}

// Nine t-z curves of ten points, one per depth, the peak transfer growing with depth.
void FillTz(TPlotData& data, int curves = 9) {
  data.Caption = "Internally-Generated t-z Curves";
  data.XCaption = "Displacement, z";
  data.XUnits = "L";
  data.YCaption = "Unit Load Transfer, t";
  data.YUnits = "F/L^2";
  data.XOnTop = false;
  data.SetUnits(1);
  data.SetCurveCount(curves);
  data.SetPointCount(10);
  const double ratios[] = {0, 0.16, 0.31, 0.57, 0.8, 1.0, 1.0, 0.9, 0.9, 0.9};
  const double moves[] = {0, 0.02, 0.04, 0.08, 0.13, 0.2, 0.3, 0.4, 0.6, 0.8};
  for (int i = 0; i < curves; ++i) {
    data.Curve(i).Name = std::to_string(5 * (i + 1)) + " ft";
    const double peak = 1.5 + 1.2 * i;
    for (int k = 0; k < 10; ++k) data.Point(i, k) = {moves[k], peak * ratios[k]};
  }
}

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
  }
  return count;
}

// ---------------------------------------------------------------------------------------------------
// Fixture: a capacity plot's window, open at 900 x 700.

class PlotWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    plot.SetMessages(&messages);
    plot.SetDialogs(&dialogs);
    Fill(plot.Data());
    ASSERT_TRUE(plot.Show());
    form = plot.Window();
    ASSERT_NE(form, nullptr);
    form->resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    canvas = form->Canvas();
  }
  virtual void Fill(TPlotData& data) { FillCapacity(data); }

  // Declared before the plot so that they outlive its window.
  RecordingMessages messages;
  ScriptedDialogs dialogs;
  QTemporaryDir folder;
  TGraphPlot plot;
  TPlotForm* form = nullptr;
  QWidget* canvas = nullptr;
};

// An axis range within a millionth of its span.
testing::AssertionResult IsRange(const TAxisRange& range, long double min, long double max) {
  const double tolerance = 1e-6 * static_cast<double>(max - min);
  if (std::fabs(static_cast<double>(range.Min - min)) <= tolerance &&
      std::fabs(static_cast<double>(range.Max - max)) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << static_cast<double>(range.Min) << ".." << static_cast<double>(range.Max)
                                     << ", expected " << static_cast<double>(min) << ".." << static_cast<double>(max);
}

TEST_F(PlotWindowTest, OpensScaledOnceAndAfreshAfterClosing) {
  EXPECT_EQ(form->windowTitle(), "Total Capacity vs Depth");
  // the capacity reaches 1.1 * (200 + 900) = 1210 kips at 100 ft: 0..1300 by 0..100, with 3 % margins
  EXPECT_TRUE(IsRange(form->FullRange().X, -39, 1339));
  EXPECT_TRUE(IsRange(form->FullRange().Y, -3, 103));
  EXPECT_EQ(form->View(), form->FullRange());
  ASSERT_TRUE(plot.Show());
  EXPECT_EQ(plot.Window(), form);  // the same window again
  QSignalSpy closed(&plot, &TGraphPlot::WindowClosed);
  plot.CloseWindow();
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(plot.WindowExists());
  EXPECT_EQ(closed.count(), 1);
  plot.Data().Point(0, 100).x = 2500;  // the new window scales to the changed data
  ASSERT_TRUE(plot.Show());
  EXPECT_TRUE(IsRange(plot.Window()->FullRange().X, -75, 2575));
}

TEST_F(PlotWindowTest, MouseMoveReadsOutTheCoordinatesBelowTheGraph) {
  const TPlotMapping map = form->Mapping();
  const TPixelRect area = map.Area();
  const QPoint inside(area.Left + area.Width() / 3, area.Top + area.Height() / 2);
  Move(canvas, inside);
  EXPECT_EQ(form->Readout()->text().toStdString(),
            CoordinateReadout("Total Capacity (kips)", map.X(inside.x()), "Depth (ft)", map.Y(inside.y())));
  EXPECT_GT(form->Readout()->geometry().top(), canvas->geometry().top());  // under the graph
  EXPECT_EQ(form->windowTitle(), "Total Capacity vs Depth");  // the caption stays the plot's name
  // left of the plot area the read-out holds at its edge
  Move(canvas, QPoint(area.Left - 20, area.Top + area.Height() / 2));
  EXPECT_EQ(form->Readout()->text().toStdString(),
            CoordinateReadout("Total Capacity (kips)", form->View().X.Min, "Depth (ft)", map.Y(area.Top + area.Height() / 2)));
}

TEST_F(PlotWindowTest, RubberBandZoomsInAndRightClickZoomsOut) {
  const TPlotMapping map = form->Mapping();
  const TPixelRect area = map.Area();
  const QPoint from(area.Left + area.Width() / 4, area.Top + area.Height() / 5);
  const QPoint to(area.Left + area.Width() / 2, area.Top + area.Height() / 2);
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  Move(canvas, to, Qt::LeftButton);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
  const TPlotRanges zoomed = form->View();
  EXPECT_NEAR(static_cast<double>(zoomed.X.Min), static_cast<double>(map.X(from.x())), 1e-9);
  EXPECT_NEAR(static_cast<double>(zoomed.X.Max), static_cast<double>(map.X(to.x())), 1e-9);
  EXPECT_NEAR(static_cast<double>(zoomed.Y.Min), static_cast<double>(map.Y(from.y())), 1e-9);
  EXPECT_NEAR(static_cast<double>(zoomed.Y.Max), static_cast<double>(map.Y(to.y())), 1e-9);
  // a click without a box leaves the view alone
  QTest::mouseClick(canvas, Qt::LeftButton, {}, to);
  EXPECT_EQ(form->View(), zoomed);
  // right click: twice the span around the clicked value, kept inside the full range
  const TPlotMapping zoomedMap = form->Mapping();
  const QPoint centre(area.Left + area.Width() / 2, area.Top + area.Height() / 2);
  QTest::mouseClick(canvas, Qt::RightButton, {}, centre);
  EXPECT_NEAR(static_cast<double>(form->View().X.Span()), 2 * static_cast<double>(zoomed.X.Span()), 1e-9);
  EXPECT_NEAR(static_cast<double>((form->View().X.Min + form->View().X.Max) / 2),
              static_cast<double>(zoomedMap.X(centre.x())), 1e-9);
  for (int k = 0; k < 3; ++k) QTest::mouseClick(canvas, Qt::RightButton, {}, centre);
  EXPECT_EQ(form->View(), form->FullRange());
  QTest::mouseClick(canvas, Qt::RightButton, {}, centre);  // at full range it stays there
  EXPECT_EQ(form->View(), form->FullRange());
}

TEST_F(PlotWindowTest, TinyZoomBoxWidensToATwentieth) {
  const TPixelRect area = form->Layout().Area;
  const QPoint from(area.Left + 200, area.Top + 200);
  const QPoint to(from.x() + 3, from.y() + 2);
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  Move(canvas, to, Qt::LeftButton);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
  EXPECT_NEAR(static_cast<double>(form->View().X.Span()), 1378.0 / 20, 1e-9);
  EXPECT_NEAR(static_cast<double>(form->View().Y.Span()), 106.0 / 20, 1e-9);
}

TEST_F(PlotWindowTest, LegendDoubleClickTogglesACurveAndDragKeepsItInside) {
  ASSERT_TRUE(form->LegendShown());
  const QRect legend = form->LegendRect();
  const int item = PlotFonts(plot.Data(), *canvas).LegendItemHeight;
  const QPoint second(legend.center().x(), legend.top() + kLegendBorder + item + item / 2);
  QTest::mouseDClick(canvas, Qt::LeftButton, {}, second);
  EXPECT_FALSE(plot.Data().Curve(1).Active);
  EXPECT_TRUE(plot.Data().Curve(0).Active);
  EXPECT_FALSE(form->CurveActions()[1]->isChecked());
  QTest::mouseDClick(canvas, Qt::LeftButton, {}, second);
  EXPECT_TRUE(plot.Data().Curve(1).Active);

  // dragged far beyond the lower right corner it stops at the client area's edge
  const QPoint grip = legend.center();
  QTest::mousePress(canvas, Qt::LeftButton, {}, grip);
  Move(canvas, grip + QPoint(2000, 2000), Qt::LeftButton);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, grip + QPoint(2000, 2000));
  const QRect moved = form->LegendRect();
  EXPECT_EQ(moved.x() + moved.width(), canvas->width());
  EXPECT_EQ(moved.y() + moved.height(), canvas->height());
  EXPECT_EQ(form->View(), form->FullRange());  // dragging the legend is not a zoom box
  // hiding it from the menu
  form->MenuAction("Show &Legend")->trigger();
  EXPECT_FALSE(plot.Data().ShowLegend);
  EXPECT_FALSE(form->LegendShown());
}

TEST_F(PlotWindowTest, MenuFollowsThePlot) {
  form->SyncMenu();
  ASSERT_NE(form->MenuAction("Show &Soil Layer"), nullptr);
  EXPECT_TRUE(form->MenuAction("Show &Soil Layer")->isVisible());  // the plot has layer lines
  EXPECT_TRUE(form->MenuAction("Show &Soil Layer")->isChecked());
  EXPECT_TRUE(form->MenuAction("Every &Increment")->isChecked());
  for (const char* spelled : {"Every &2 Increments", "Every &3 Increments", "Every &5 Increments", "Every &10 Increments"}) {
    EXPECT_NE(form->MenuAction(QLatin1String(spelled)), nullptr) << spelled;
  }
  EXPECT_EQ(form->MenuAction("Every &3 Incrments"), nullptr);
  EXPECT_EQ(form->MenuAction("Every &10 Incements"), nullptr);
  EXPECT_TRUE(form->MenuAction("&Font Size")->isVisible());
  ASSERT_EQ(form->CurveActions().size(), 4);
  EXPECT_EQ(form->CurveActions()[2]->text(), "Lambda");

  form->MenuAction("Every &5 Increments")->trigger();
  EXPECT_EQ(plot.Data().Markers, 5);
  form->MenuAction("2.5 * Default")->trigger();
  EXPECT_EQ(plot.Data().SizeFont, 25);
  form->MenuAction("6 * Default")->trigger();
  EXPECT_EQ(plot.Data().WidthLine, 6);
  form->CurveActions()[3]->trigger();
  EXPECT_FALSE(plot.Data().Curve(3).Active);
  const int areaRight = form->Layout().Area.Right;
  form->MenuAction("Show &Soil Layer")->trigger();  // the column goes and the plot area widens by an inch
  EXPECT_FALSE(plot.Data().ShowLayers);
  EXPECT_EQ(form->Layout().Area.Right, areaRight + canvas->logicalDpiX());

  plot.Data().ShowFontWidth = false;
  plot.Data().SetLayerCount(0);
  form->SyncMenu();
  EXPECT_FALSE(form->MenuAction("&Font Size")->isVisible());
  EXPECT_FALSE(form->MenuAction("&Line Width")->isVisible());
  EXPECT_FALSE(form->MenuAction("Show &Soil Layer")->isVisible());
  EXPECT_TRUE(form->MenuAction("Every &5 Increments")->isChecked());
}

TEST_F(PlotWindowTest, GraphTitleIsStoredHoweverTheDialogCloses) {
  const int top = form->Layout().Area.Top;
  WhenModal([](QDialog* dialog) {
    auto* title = dynamic_cast<TGraphTitleDialog*>(dialog);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->windowTitle(), "Graph Caption");
    title->TitleEdit()->setText("Pile P-1, 36 in. pipe");
    title->TopButton()->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);  // closed without OK: still stored
  });
  form->MenuAction("&Graph Title")->trigger();
  EXPECT_EQ(plot.Data().Title, "Pile P-1, 36 in. pipe");
  EXPECT_TRUE(plot.Data().TitleOnTop);
  const int th = PlotFonts(plot.Data(), *canvas).TextHeight;
  EXPECT_EQ(form->Layout().Area.Top, top + th / 8 + th);

  WhenModal([](QDialog* dialog) {
    auto* title = dynamic_cast<TGraphTitleDialog*>(dialog);
    ASSERT_NE(title, nullptr);
    title->BottomButton()->setChecked(true);
    Button(dialog, "&OK")->click();
  });
  form->MenuAction("&Graph Title")->trigger();
  EXPECT_FALSE(plot.Data().TitleOnTop);
  EXPECT_EQ(form->Layout().Area.Top, top);
}

TEST_F(PlotWindowTest, EditLegendRenamesOnOkOnly) {
  WhenModal([](QDialog* dialog) {
    auto* legend = dynamic_cast<TEditLegendDialog*>(dialog);
    ASSERT_NE(legend, nullptr);
    legend->Names()->setCurrentRow(1);
    EXPECT_EQ(legend->NameEdit()->text(), "USACE");
    // the edit takes the curve's colour (blue for the second listed curve)
    EXPECT_EQ(legend->NameEdit()->palette().color(QPalette::Text), QColor(0, 0, 255));
    legend->NameEdit()->setText("Design");
    QTest::keyClick(legend->NameEdit(), Qt::Key_Return);
    EXPECT_EQ(legend->Names()->item(1)->text(), "Design");
    Button(dialog, "&Cancel")->click();
  });
  form->MenuAction("&Edit Legend")->trigger();
  EXPECT_EQ(plot.Data().DisplayName(1), "USACE");

  plot.Data().Curve(2).Name.clear();  // shown by its default name "Curve #3"
  WhenModal([](QDialog* dialog) {
    auto* legend = dynamic_cast<TEditLegendDialog*>(dialog);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Names()->item(2)->text(), "Curve #3");
    legend->Names()->setCurrentRow(0);
    legend->NameEdit()->clear();
    QTest::keyClick(legend->NameEdit(), Qt::Key_Return);  // refused: the old name comes back
    EXPECT_EQ(legend->NameEdit()->text(), "FHWA");
    legend->Names()->setCurrentRow(1);
    legend->NameEdit()->setText("Design");
    QTest::keyClick(legend->NameEdit(), Qt::Key_Return);
    Button(dialog, "&OK")->click();
  });
  form->MenuAction("&Edit Legend")->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "The line must have a name!");
  EXPECT_EQ(plot.Data().Curve(0).Name, "FHWA");
  EXPECT_EQ(plot.Data().Curve(1).Name, "Design");
  EXPECT_EQ(plot.Data().Curve(2).Name, "Curve #3");  // OK gives every curve its listed name
  EXPECT_EQ(form->CurveActions()[1]->text(), "Design");
}

TEST_F(PlotWindowTest, ActiveCurvesListsExactlyTheChosenCurves) {
  WhenModal([](QDialog* dialog) {
    auto* active = dynamic_cast<TActiveCurvesDialog*>(dialog);
    ASSERT_NE(active, nullptr);
    QStringList labels;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) labels.append(label->text());
    EXPECT_TRUE(labels.contains("Select Curve to Activate/Deactivate")) << labels.join('|').toStdString();
    EXPECT_EQ(active->Entries()->item(0)->text(), " yes :    FHWA");
    Button(dialog, "Deactivate All")->click();
    EXPECT_EQ(active->Entries()->item(3)->text(), " no  :    API");
    Button(dialog, "&OK")->click();
  });
  form->MenuAction("&Active Curves")->trigger();
  EXPECT_TRUE(plot.Data().ListedCurves().empty());
  EXPECT_TRUE(form->CurveActions().isEmpty());
  EXPECT_EQ(form->LegendRect().height(), 2 * kLegendBorder);  // an empty legend

  WhenModal([](QDialog* dialog) {
    auto* active = dynamic_cast<TActiveCurvesDialog*>(dialog);
    ASSERT_NE(active, nullptr);
    active->Entries()->item(1)->setSelected(true);
    active->Entries()->item(3)->setSelected(true);
    Button(dialog, "Activate/Deactivate Selected")->click();
    Button(dialog, "&OK")->click();
  });
  form->MenuAction("&Active Curves")->trigger();
  EXPECT_EQ(plot.Data().ListedCurves(), (std::vector<int>{1, 3}));
  ASSERT_EQ(form->CurveActions().size(), 2);
  EXPECT_EQ(form->CurveActions()[1]->text(), "API");
  // the curves keep their colours with the first one hidden: USACE stays blue, API green, and no curve
  // takes the first one's black
  QImage shown(800, 600, QImage::Format_RGB32);
  shown.fill(Qt::white);
  form->PaintPicture(shown);
  EXPECT_GT(CountPixels(shown, qRgb(0, 0, 255)), 100);
  EXPECT_GT(CountPixels(shown, qRgb(0, 128, 0)), 100);

  WhenModal([](QDialog* dialog) {
    Button(dialog, "Activate All")->click();
    Button(dialog, "&Cancel")->click();  // cancelled: nothing changes
  });
  form->MenuAction("&Active Curves")->trigger();
  EXPECT_EQ(plot.Data().ListedCurves(), (std::vector<int>{1, 3}));
}

TEST_F(PlotWindowTest, PrintsToAPdfFile) {
  const QString file = folder.filePath("plot.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  ASSERT_TRUE(form->Print(printer));
  EXPECT_EQ(printer.docName(), "Total Capacity vs Depth");
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 5000);

  // through the menu: the print dialog (answered here) turns the window's printer to a file; without
  // a project file the proposed file is named after the plot in the current folder
  dialogs.pdfFile = folder.filePath("menu.pdf");
  form->MenuAction("&Print...")->trigger();
  EXPECT_EQ(dialogs.proposedPrint, QDir::current().absoluteFilePath("Total Capacity vs Depth.pdf"));
  EXPECT_GT(QFileInfo(dialogs.pdfFile).size(), 5000);
}

TEST_F(PlotWindowTest, PrintedPageEndsInATitleBlock) {
  // A page of 6.5 by 9 in at 100 pixels per inch: the graph above, the framed title block at the foot.
  QImage page(650, 900, QImage::Format_RGB32);
  page.setDotsPerMeterX(qRound(100 / 0.0254));
  page.setDotsPerMeterY(qRound(100 / 0.0254));
  page.fill(Qt::white);
  ASSERT_TRUE(form->PaintPage(page));
  const int block = TitleBlockHeight(PlotFonts(plot.Data(), page));
  ASSERT_GT(block, 30);
  const QImage foot = page.copy(0, page.height() - block, page.width(), block);
  const QImage above = page.copy(0, page.height() - block - 12, page.width(), 10);
  EXPECT_GT(CountPixels(foot, qRgb(0, 0, 0)), 2 * page.width());  // its frame, rules and texts
  EXPECT_EQ(CountPixels(above, qRgb(255, 255, 255)), above.width() * above.height());  // clear of the graph
  EXPECT_GT(CountPixels(page, qRgb(0, 0, 255)), 30);  // and the graph is there
  page.save(ScreenshotPath("plot_printed_page.png"));
}

TEST_F(PlotWindowTest, SavesPngSvgAndBmpOfTheChosenSize) {
  const QString png = folder.filePath("plot.png");
  ASSERT_TRUE(form->SaveToFile(png, 6, 4, 100));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(600, 400));
  EXPECT_GT(CountPixels(image, qRgb(0, 0, 255)), 50);   // the second curve, blue
  EXPECT_GT(CountPixels(image, qRgb(0, 0, 0)), 1000);   // frame, text and the first curve

  const QString svg = folder.filePath("plot.svg");
  ASSERT_TRUE(form->SaveToFile(svg, 6, 4, 100));
  QFile drawing(svg);
  ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
  const QByteArray text = drawing.readAll();
  EXPECT_TRUE(text.contains("<svg")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("viewBox=\"0 0 600 400\"")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("#0000ff"));  // the blue curve

  // "Save To Disk...": the file dialog, then the save attributes dialog: 5 in by 3 in at 100 per inch
  // in sixteen colours
  dialogs.saveFile = folder.filePath("plot.bmp");
  WhenModal([](QDialog* dialog) {
    auto* attributes = dynamic_cast<TSaveAttributesDialog*>(dialog);
    ASSERT_NE(attributes, nullptr);
    attributes->SetColours(TColourDepth::Colours16);
    attributes->WidthEdit()->SetNumber(5);
    attributes->HeightEdit()->SetNumber(3);
    attributes->PixelsEdit()->SetNumber(100);
    attributes->OkButton()->click();
  });
  form->MenuAction("&Save To Disk...")->trigger();
  const QImage bmp(dialogs.saveFile, "BMP");
  ASSERT_FALSE(bmp.isNull());
  EXPECT_EQ(bmp.size(), QSize(500, 300));
  EXPECT_GT(CountPixels(bmp, qRgb(200, 0, 0)), 30);  // the third curve keeps its red in 16 colours
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlotWindowTest, SaveToDiskDefaultsToAFullColourPngOfTheWindowsSize) {
  plot.Data().Owner.File = folder.filePath("pile.tv7d").toStdString();
  EXPECT_EQ(ProposedFileName(plot.Data(), "png"), folder.filePath("pile - Total Capacity vs Depth.png"));
  dialogs.saveFile = ProposedFileName(plot.Data(), "png");
  const int ppi = canvas->logicalDpiY();
  QSize chosen;
  WhenModal([&chosen, ppi](QDialog* dialog) {
    auto* attributes = dynamic_cast<TSaveAttributesDialog*>(dialog);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->Colours(), TColourDepth::TrueColour);
    EXPECT_EQ(attributes->PixelsEdit()->Number(), ppi);
    // the print size and back
    attributes->PrintSizeButton()->click();
    EXPECT_EQ(attributes->PixelsEdit()->Number(), 300);
    EXPECT_EQ(attributes->WidthEdit()->Number(), 6);
    attributes->WindowSizeButton()->click();
    chosen = QSize(qRound(static_cast<double>(attributes->WidthEdit()->Number() * ppi)),
                   qRound(static_cast<double>(attributes->HeightEdit()->Number() * ppi)));
    attributes->OkButton()->click();
  });
  form->MenuAction("&Save To Disk...")->trigger();
  EXPECT_EQ(chosen, canvas->size());
  QImageReader reader(dialogs.saveFile);
  EXPECT_EQ(reader.format(), "png");
  const QImage saved = reader.read();
  EXPECT_EQ(saved.size(), canvas->size());
  EXPECT_EQ(saved.colorCount(), 0);  // not a palette picture
  EXPECT_GT(CountPixels(saved, qRgb(0, 128, 0)), 100);  // the fourth curve in its own green
}

TEST_F(PlotWindowTest, BitmapTooLargeReportsNotEnoughMemory) {
  dialogs.saveFile = folder.filePath("huge.bmp");
  WhenModal([](QDialog* dialog) {
    auto* attributes = dynamic_cast<TSaveAttributesDialog*>(dialog);
    ASSERT_NE(attributes, nullptr);
    attributes->WidthEdit()->SetNumber(1000);
    attributes->HeightEdit()->SetNumber(1000);
    attributes->PixelsEdit()->SetNumber(1000);
    attributes->OkButton()->click();
  });
  form->MenuAction("&Save To Disk...")->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "There is not enough memory to complete this task.");
  EXPECT_FALSE(QFileInfo::exists(dialogs.saveFile));
}

TEST(SaveAttributes, EntriesBelowTheirMinimumAreRefused) {
  RecordingMessages messages;
  TSaveAttributesDialog dialog(&messages, {900, 600}, 96);
  // it opens at the window's size: 900 by 600 pixels at 96 per inch
  EXPECT_EQ(dialog.WidthEdit()->Number(), 9.375L);
  EXPECT_EQ(dialog.HeightEdit()->Number(), 6.25L);
  EXPECT_EQ(dialog.PixelsEdit()->Number(), 96);
  // a window smaller than the smallest picture gives the smallest picture
  TSaveAttributesDialog small(&messages, {100, 300}, 96);
  EXPECT_EQ(small.WidthEdit()->Number(), 2);
  EXPECT_EQ(small.HeightEdit()->Number(), 3.125L);
  dialog.WidthEdit()->setText("1");
  dialog.accept();
  EXPECT_EQ(dialog.result(), 0);  // still open
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Entry must be greater than or equal to 2");
  dialog.PixelsEdit()->setText("72.5");
  dialog.WidthEdit()->setText("6");
  dialog.accept();
  EXPECT_EQ(messages.shown.back(), "Entry must be an integer.");
  dialog.PixelsEdit()->setText("100");
  dialog.WidthEdit()->setText("5");
  dialog.HeightEdit()->setText("3");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Bitmap().size(), QSize(500, 300));
  EXPECT_EQ(dialog.PixelsPerInch(), 100);
}

// ---------------------------------------------------------------------------------------------------
// Painting without a window

TEST(RenderPlot, NarrowerThanAnInchPaintsOnlyTheBackground) {
  TPlotData data;
  FillCapacity(data);
  QImage small(110, 400, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(RenderPlot(data, small));
  EXPECT_EQ(CountPixels(small, qRgb(255, 255, 255)), 110 * 400);
  QImage large(800, 600, QImage::Format_RGB32);
  ASSERT_TRUE(RenderPlot(data, large));
  EXPECT_GT(CountPixels(large, qRgb(0, 0, 255)), 100);
}

TEST(RenderPlot, IntoABoxPaintsThePlotThereAndNothingBeyond) {
  TPlotData data;
  FillCapacity(data);
  QImage page(1000, 900, QImage::Format_RGB32);
  page.fill(Qt::red);
  const QRect box(100, 150, 800, 600);
  {
    QPainter painter(&page);
    ASSERT_TRUE(RenderPlot(painter, data, box));
  }
  EXPECT_EQ(CountPixels(page, qRgb(255, 0, 0)), 1000 * 900 - 800 * 600);
  EXPECT_GT(CountPixels(page.copy(box), qRgb(0, 0, 255)), 100);
  // The same plot as painted on a device of the box's size.
  QImage alone(box.size(), QImage::Format_RGB32);
  ASSERT_TRUE(RenderPlot(data, alone));
  EXPECT_EQ(page.copy(box), alone);
}

TEST(RenderPlot, TwentyFiveCurvesListTwenty) {
  TGraphPlot plot;
  FillTz(plot.Data(), 25);
  ASSERT_TRUE(plot.Show());
  TPlotForm* form = plot.Window();
  EXPECT_EQ(form->CurveActions().size(), 20);
  EXPECT_FALSE(plot.Data().Curve(20).Listed);
  const int item = PlotFonts(plot.Data(), *form->Canvas()).LegendItemHeight;
  EXPECT_EQ(form->LegendRect().height(), 20 * item + 2 * kLegendBorder);
}

TEST(RenderPlot, DataThatCannotBeScaledOpensNoWindow) {
  TGraphPlot plot;
  FillLoadSettlement(plot.Data());
  plot.Data().Point(0, 3).x = std::numeric_limits<long double>::infinity();
  EXPECT_FALSE(plot.Show());
  EXPECT_FALSE(plot.WindowExists());
}

TEST(RenderPlot, OpensAsAMaximisedMdiChild) {
  QMdiArea area;
  area.resize(1000, 800);
  area.show();
  TGraphPlot plot;
  plot.SetMdiArea(&area);
  FillLoadSettlement(plot.Data());
  ASSERT_TRUE(plot.Show());
  auto* sub = qobject_cast<QMdiSubWindow*>(plot.Window()->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isMaximized());
  sub->showMinimized();
  ASSERT_TRUE(plot.Show());  // brought back from minimised
  EXPECT_FALSE(sub->isMinimized());
  sub->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(plot.WindowExists());
}

// ---------------------------------------------------------------------------------------------------
// Screenshots of the three kinds of result plot

void Screenshot(TGraphPlot& plot, const char* file, QSize size = {1000, 760}) {
  ASSERT_TRUE(plot.Show());
  TPlotForm* form = plot.Window();
  form->resize(size);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  QTest::qWait(20);
  Move(form->Canvas(), QPoint(size.width() / 2, size.height() / 2));  // the line below shows the read-out
  const QImage shot = form->grab().toImage();
  ASSERT_TRUE(shot.save(ScreenshotPath(file)));
  EXPECT_GT(CountPixels(shot, qRgb(0, 0, 0)), 1000);
}

TEST(Screenshots, CapacityVersusDepth) {
  TGraphPlot plot;
  FillCapacity(plot.Data());
  Screenshot(plot, "plot_capacity_depth.png");
}

TEST(Screenshots, LoadSettlement) {
  TGraphPlot plot;
  FillLoadSettlement(plot.Data());
  Screenshot(plot, "plot_load_settlement.png");
}

TEST(Screenshots, TzCurves) {
  TGraphPlot plot;
  FillTz(plot.Data());
  Screenshot(plot, "plot_tz_curves.png");
}

TEST(Screenshots, CapacityPrintedToPng) {
  TGraphPlot plot;
  FillCapacity(plot.Data());
  plot.Data().Title = "Pile P-1";
  ASSERT_TRUE(plot.Show());
  plot.Window()->resize(1000, 760);
  ASSERT_TRUE(plot.Window()->SaveToFile(ScreenshotPath("plot_capacity_saved.png"), 8, 6, 110));
}

// ---------------------------------------------------------------------------------------------------
// Real results: an example project run through the engine library, its plots filled as the main
// window fills them.

using Folder = engine::testing::TempDir;

struct QuietMessages : IMessages {
  void Information(const std::string&) override {}
  void Warning(const std::string&) override {}
};

// Copies the example's project and CPT files into `folder`, runs it and returns its results.
TResults RunExample(const Folder& folder, const std::string& example) {
  for (const char* ext : {".tv7d", ".cpt"}) {
    std::filesystem::copy_file(std::filesystem::path(TORVA_EXAMPLES) / (example + ext), folder / (example + ext));
  }
  TProject project;
  EXPECT_TRUE(LoadProject(project, folder / (example + ".tv7d"), 1).Ok);
  QuietMessages quiet;
  const TRunOutcome outcome = RunProjectFile(project, LibraryEngine(TORVA_ENGINE_LIBRARY), quiet);
  EXPECT_TRUE(outcome.Results.has_value()) << example;
  return outcome.Results.value_or(TResults{});
}

// The onshore example's results and those of the timber pile, each run once in its own folder for the
// tests below.
class ExampleResultsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    pipeFolder_ = new Folder;
    timberFolder_ = new Folder;
    pipe_ = new TResults(RunExample(*pipeFolder_, "pipe-clay-sand"));
    timber_ = new TResults(RunExample(*timberFolder_, "timber-taper"));
  }
  static void TearDownTestSuite() {
    delete pipe_;
    delete timber_;
    delete pipeFolder_;
    delete timberFolder_;
  }
  static const TResultPlot& Record(const TResults& results, TResultPlotId id) {
    return *results.Plots()[static_cast<std::size_t>(id)];
  }
  static const TResultPlot& Pipe(TResultPlotId id) { return Record(*pipe_, id); }

  void SetUp() override {
    plot.SetMessages(&messages);
    plot.SetDialogs(&dialogs);
  }
  // Fills the plot from a record as the main window does on every load, and opens its window.
  TPlotForm* Open(const TResultPlot& record) {
    plot.CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FillPlot(plot.Data(), record);
    EXPECT_TRUE(plot.Show());
    TPlotForm* form = plot.Window();
    form->resize(1000, 760);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    return form;
  }

  static Folder* pipeFolder_;
  static Folder* timberFolder_;
  static TResults* pipe_;
  static TResults* timber_;
  RecordingMessages messages;
  ScriptedDialogs dialogs;
  TGraphPlot plot;
};
Folder* ExampleResultsTest::pipeFolder_ = nullptr;
Folder* ExampleResultsTest::timberFolder_ = nullptr;
TResults* ExampleResultsTest::pipe_ = nullptr;
TResults* ExampleResultsTest::timber_ = nullptr;

constexpr const char* kPipeTitle =
    "Job EX-101: 24-in open-ended pipe pile, 80 ft, soft clay over sand and stiff clay";
constexpr const char* kTimberTitle =
    "Job EX-303: 14-in butt timber pile, 40 ft, loose to medium sand over soft clay";

TEST_F(ExampleResultsTest, AGraphTitleBelongsToItsProject) {
  TPlotForm* form = Open(Pipe(TResultPlotId::Total));
  EXPECT_EQ(plot.Data().Title, kPipeTitle);
  // The user types a title over the pipe pile's plot and sets a style.
  WhenModal([](QDialog* dialog) {
    auto* title = dynamic_cast<TGraphTitleDialog*>(dialog);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->TitleEdit()->text(), kPipeTitle);
    title->TitleEdit()->setText("Job EX-101, pile P-7: final design");
    title->BottomButton()->setChecked(true);
    Button(dialog, "&OK")->click();
  });
  form->MenuAction("&Graph Title")->trigger();
  form->MenuAction("Every &5 Increments")->trigger();
  form->MenuAction("2 * Default")->trigger();  // font size
  EXPECT_EQ(plot.Data().Title, "Job EX-101, pile P-7: final design");

  // Another project opened: its plot starts from its own title, at the top; the style carries over.
  Open(Record(*timber_, TResultPlotId::Total));
  EXPECT_EQ(plot.Data().Title, kTimberTitle);
  EXPECT_TRUE(plot.Data().TitleOnTop);
  EXPECT_EQ(plot.Data().Owner.JobNumber, "EX-303");
  EXPECT_EQ(plot.Data().Markers, 5);
  EXPECT_EQ(plot.Data().SizeFont, 20);

  // A new run of the first project starts from its own title again.
  Open(Pipe(TResultPlotId::Total));
  EXPECT_EQ(plot.Data().Title, kPipeTitle);
  EXPECT_EQ(plot.Data().Owner.JobNumber, "EX-101");
}

TEST_F(ExampleResultsTest, LegendsNameWhatTheyShow) {
  const struct {
    TResultPlotId id;
    std::vector<std::string> legend;
    const char* xCaption;
  } plots[] = {
      {TResultPlotId::Load,
       {"Q = 11.9 kips", "Q = 60.9 kips", "Q = 121 kips", "Q = 497 kips", "Q = 619 kips", "Q = 756 kips",
        "Q = 832 kips", "Q = 914 kips"},
       "Axial Load (kips)"},
      {TResultPlotId::Qw, {"Tip resistance Q vs tip movement w (API)"}, "Tip Resistance, Q (kips)"},
      {TResultPlotId::Axial, {"Load vs settlement at the pile head (API)"}, "Axial Load (kips)"},
  };
  for (const auto& p : plots) {
    TPlotForm* form = Open(Pipe(p.id));
    std::vector<std::string> legend;
    std::vector<std::string> menu;
    for (const int i : plot.Data().ListedCurves()) legend.push_back(plot.Data().LegendName(i));
    for (const QAction* action : form->CurveActions()) menu.push_back(action->text().toStdString());
    EXPECT_EQ(legend, p.legend) << plot.Data().Caption;
    EXPECT_EQ(menu, p.legend) << plot.Data().Caption;
    EXPECT_EQ(plot.Data().XAxisCaption(), p.xCaption);
  }
}

TEST_F(ExampleResultsTest, EveryCurveIsDrawnClearOfTheFrame) {
  // On the load distribution, the capacity and the load-settlement plots every point of every curve
  // lies inside the plot area, at least a few pixels from each edge.
  for (const TResultPlotId id : {TResultPlotId::Load, TResultPlotId::Total, TResultPlotId::Axial, TResultPlotId::Qw}) {
    TPlotForm* form = Open(Pipe(id));
    const TPlotMapping map = form->Mapping();
    const TPixelRect& area = map.Area();
    int closest = std::numeric_limits<int>::max();
    for (const TLine& curve : plot.Data().Curves()) {
      for (const TFloatPoint& p : curve.Points) {
        const TPixelPoint px = map.ToPixel(p);
        closest = std::min({closest, px.X - area.Left, area.Right - px.X, px.Y - area.Top, area.Bottom - px.Y});
      }
    }
    EXPECT_GE(closest, 10) << plot.Data().Caption;
  }
}

TEST_F(ExampleResultsTest, WindowMenuNamesThePlotWhileTheMouseMoves) {
  QMdiArea area;
  area.resize(1000, 800);
  area.show();
  plot.SetMdiArea(&area);
  TPlotForm* form = Open(Pipe(TResultPlotId::Load));
  auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  ASSERT_NE(sub, nullptr);
  const TPixelRect inside = form->Layout().Area;
  Move(form->Canvas(), QPoint((inside.Left + inside.Right) / 2, (inside.Top + inside.Bottom) / 2));
  EXPECT_EQ(sub->windowTitle(), "Load Distribution");  // what the main window's Window menu lists
  EXPECT_TRUE(form->Readout()->text().startsWith("Axial Load (kips): ")) << form->Readout()->text().toStdString();
  plot.CloseWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ExampleResultsTest, PrintsBesideTheProjectWithATitleBlock) {
  TPlotForm* form = Open(Pipe(TResultPlotId::Total));
  const QString expected =
      QString::fromStdString((pipeFolder_->path() / "pipe-clay-sand - Total Capacity vs Depth.pdf").string());
  dialogs.pdfFile = expected;
  form->MenuAction("&Print...")->trigger();
  EXPECT_EQ(dialogs.proposedPrint, expected);
  EXPECT_GT(QFileInfo(expected).size(), 5000);
  // the title block names the project as its file has it
  std::vector<std::string> block;
  for (const std::vector<TTitleBlockField>& row : TitleBlockFields(plot.Data(), "2024-05-17")) {
    for (const TTitleBlockField& field : row) block.push_back(field.Value);
  }
  EXPECT_EQ(block, (std::vector<std::string>{"24-in open-ended pipe pile, 80 ft, soft clay over sand and stiff clay",
                                             "EX-101", "J. Harlow", "2024-05-17", "Total Capacity vs Depth",
                                             "TORVA 2015.7.4"}));
  // kept for a look by eye
  const QString kept = ScreenshotPath("result_total_capacity_print.pdf");
  QFile::remove(kept);
  EXPECT_TRUE(QFile::copy(expected, kept));
}

TEST_F(ExampleResultsTest, ScreenshotsOfTheResultPlots) {
  const struct {
    TResultPlotId id;
    const char* file;
  } shots[] = {{TResultPlotId::Load, "result_load_distribution.png"},
               {TResultPlotId::Qw, "result_qw.png"},
               {TResultPlotId::Axial, "result_load_settlement.png"},
               {TResultPlotId::Total, "result_total_capacity.png"}};
  for (const auto& shot : shots) {
    TGraphPlot shown;
    FillPlot(shown.Data(), Pipe(shot.id));
    Screenshot(shown, shot.file);
  }
}

}  // namespace
}  // namespace torva::frontend
