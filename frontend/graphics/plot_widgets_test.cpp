// The plot window driven as the user drives it: opening, coordinate read-out, rubber-band zoom and zoom
// out, legend drag and double-click, the Plot menu, the option dialogs, printing to PDF, saving to PNG
// and BMP; plus screenshots of the three kinds of result plot for a look by eye.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/data_edit.h"
#include "graphics/graph_plot.h"
#include "graphics/plot_form.h"
#include "graphics/plot_options.h"

namespace torva::frontend {
namespace {

// ---------------------------------------------------------------------------------------------------
// Test doubles and helpers

class RecordingMessages : public IMessages {
 public:
  void Information(const std::string& text) override { shown.push_back(QString::fromStdString(text)); }
  void Warning(const std::string& text) override { shown.push_back(QString::fromStdString(text)); }
  std::vector<QString> shown;
};

// Answers the file and print dialogs: a fixed file name, and the printer turned to a PDF file.
class ScriptedDialogs : public IPlotDialogs {
 public:
  QString SaveFileName(QWidget*) override { return saveFile; }
  bool PrintSetup(QWidget*, QPrinter& printer) override {
    if (pdfFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    return true;
  }
  bool PageSetup(QWidget*, QPrinter&) override { return false; }
  QString saveFile;
  QString pdfFile;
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

QString ScreenshotPath(const char* name) {
  QDir().mkpath(QStringLiteral(TORVA_SCREENSHOTS));
  return QStringLiteral(TORVA_SCREENSHOTS) + QLatin1Char('/') + QLatin1String(name);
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

TEST_F(PlotWindowTest, OpensScaledOnceAndAfreshAfterClosing) {
  EXPECT_EQ(form->windowTitle(), "PlotForm");
  // the capacity reaches 1.1 * (200 + 900) = 1210 kips at 100 ft: 0..1300 by 0..100
  EXPECT_EQ(form->FullRange().X, (TAxisRange{0, 1300}));
  EXPECT_EQ(form->FullRange().Y, (TAxisRange{0, 100}));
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
  EXPECT_EQ(plot.Window()->FullRange().X, (TAxisRange{0, 2500}));
}

TEST_F(PlotWindowTest, MouseMoveReadsOutTheCoordinates) {
  const TPlotMapping map = form->Mapping();
  const TPixelRect area = map.Area();
  const QPoint inside(area.Left + area.Width() / 3, area.Top + area.Height() / 2);
  Move(canvas, inside);
  EXPECT_EQ(form->windowTitle().toStdString(),
            CoordinateReadout("Total Capacity vs Depth", map.X(inside.x()), map.Y(inside.y())));
  // left of the plot area the read-out holds at its edge
  Move(canvas, QPoint(area.Left - 20, area.Top + area.Height() / 2));
  EXPECT_EQ(form->windowTitle().toStdString(),
            CoordinateReadout("Total Capacity vs Depth", 0, map.Y(area.Top + area.Height() / 2)));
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
  EXPECT_NEAR(static_cast<double>(form->View().X.Span()), 1300.0 / 20, 1e-9);
  EXPECT_NEAR(static_cast<double>(form->View().Y.Span()), 100.0 / 20, 1e-9);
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

  // through the menu: the print dialog (answered here) turns the window's printer to a file
  dialogs.pdfFile = folder.filePath("menu.pdf");
  form->MenuAction("&Print...")->trigger();
  EXPECT_GT(QFileInfo(dialogs.pdfFile).size(), 5000);
}

TEST_F(PlotWindowTest, SavesPngAndBmpOfTheChosenSize) {
  const QString png = folder.filePath("plot.png");
  ASSERT_TRUE(form->SaveToFile(png, 6, 4, 100));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(600, 400));
  EXPECT_GT(CountPixels(image, qRgb(0, 0, 255)), 50);   // the second curve, blue
  EXPECT_GT(CountPixels(image, qRgb(0, 0, 0)), 1000);   // frame, text and the first curve

  // "Save To Disk...": the file dialog, then the save attributes dialog: 5 in by 3 in at 100 per inch
  dialogs.saveFile = folder.filePath("plot.bmp");
  WhenModal([](QDialog* dialog) {
    auto* attributes = dynamic_cast<TSaveAttributesDialog*>(dialog);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(attributes->Colours(), TColourDepth::Colours16);
    attributes->WidthEdit()->SetNumber(5);
    attributes->HeightEdit()->SetNumber(3);
    attributes->PixelsEdit()->SetNumber(100);
    attributes->OkButton()->click();
  });
  form->MenuAction("&Save To Disk...")->trigger();
  const QImage bmp(dialogs.saveFile, "BMP");
  ASSERT_FALSE(bmp.isNull());
  EXPECT_EQ(bmp.size(), QSize(500, 300));
  EXPECT_GT(CountPixels(bmp, qRgb(255, 0, 0)), 30);  // the third curve keeps its red in 16 colours
  EXPECT_TRUE(messages.shown.empty());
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
  TSaveAttributesDialog dialog(&messages);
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
  Move(form->Canvas(), QPoint(size.width() / 2, size.height() / 2));  // the caption shows the read-out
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

}  // namespace
}  // namespace torva::frontend

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
