#include "graphics/side_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "graphics/plot_form.h"
#include "model/project_file.h"
#include "model/soil_layers.h"
#include "testing/recording_messages.h"
#include "testing/widget_steps.h"

namespace torva::frontend {
namespace {

// Answers the print dialog: the printer turned to a PDF file, or Cancel when there is none.
class ScriptedPrintDialogs : public IPlotDialogs {
 public:
  QString SaveFileName(QWidget*) override { return {}; }
  bool PrintSetup(QWidget*, QPrinter& printer) override {
    ++asked;
    if (pdfFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    return true;
  }
  bool PageSetup(QWidget*, QPrinter&) override { return false; }
  QString pdfFile;
  int asked = 0;
};

// The offshore example (60 m pile, 5 m above the mudline, 1524 mm wide) with its third layer, the stiff
// clay from 20 to 32 m, turned into silt.
class SideViewTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadProject(project, std::filesystem::path(TORVA_EXAMPLES) / "offshore-cpt.tv7d", 1).Ok);
    ChangeSoilType(project, 2, SoilType::Silt);
    view = std::make_unique<TElevationView>(project, &messages, &dialogs);
  }
  void Show() {
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }

  TProject project;
  RecordingMessages messages;
  ScriptedPrintDialogs dialogs;
  std::unique_ptr<TElevationView> view;
};

TEST_F(SideViewTest, DrawsThePileToScaleAgainstTheLayers) {
  Show();
  EXPECT_EQ(view->windowTitle(), "Elevation View");
  EXPECT_EQ(view->GeometryLabel()->text(), "Pile Geometry");
  EXPECT_EQ(view->size(), QSize(kSideViewWidth, kSideViewHeight));
  ASSERT_TRUE(view->Outline().has_value());
  EXPECT_EQ((*view->Outline())[0], (TWorldPoint{-0.762, -5}));
  EXPECT_EQ((*view->Outline())[3], (TWorldPoint{0.762, 55}));
  ASSERT_TRUE(view->View().has_value());

  const QImage shot = view->grab().toImage();
  shot.save(ScreenshotPath("elevation_view.png"));
  // Inside the pile (on its axis at 30 m) the window-text colour; beside it the background.
  const QImage canvas = view->Canvas()->grab().toImage();
  const TElevationMapping map = view->Mapping();
  const TPixelPoint axis = map.ToPixel(0, 30);
  const TPixelPoint aside = map.ToPixel(-8, 30);
  EXPECT_EQ(canvas.pixelColor(axis.X, axis.Y), view->palette().color(QPalette::WindowText));
  EXPECT_EQ(canvas.pixelColor(aside.X, aside.Y), view->palette().color(QPalette::Window));
}

TEST_F(SideViewTest, ResizingKeepsOneScaleBothWays) {
  Show();
  for (const QSize size : {QSize(900, 300), QSize(300, 900)}) {
    view->resize(size);
    QApplication::processEvents();
    const TElevationMapping map = view->Mapping();
    EXPECT_NEAR(map.Width / (map.Window.XMax - map.Window.XMin), map.Height / (map.Window.YMax - map.Window.YMin), 1e-9)
        << size.width() << " by " << size.height();
  }
}

TEST_F(SideViewTest, CaptionReadsTheDepthUnderTheMouse) {
  Show();
  const TElevationMapping map = view->Mapping();
  const int row = map.Row(20);
  QMouseEvent move(QEvent::MouseMove, QPointF(50, row), view->Canvas()->mapToGlobal(QPointF(50, row)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->Canvas(), &move);
  EXPECT_EQ(view->windowTitle().toStdString(), DepthReadout(map.DepthAt(row)));
  const double pixelDepth = (map.Window.YMax - map.Window.YMin) / map.Height;
  EXPECT_NEAR(view->windowTitle().mid(9).toDouble(), 20, pixelDepth + 0.05);  // 20 m, to a pixel and a decimal
}

TEST_F(SideViewTest, PrintsALandscapePageOfTheProfile) {
  Show();
  dialogs.pdfFile = ScreenshotPath("elevation_print.pdf");
  QFile::remove(dialogs.pdfFile);
  view->PrintButton()->click();
  EXPECT_EQ(dialogs.asked, 1);
  QFile pdf(dialogs.pdfFile);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_GT(pdf.size(), 1000);
  EXPECT_TRUE(messages.informations.empty());
}

TEST_F(SideViewTest, PrintingWithoutSoilLayersIsRefusedAndSaysWhy) {
  project.SoilLayers().SetRowCount(0);
  Show();
  EXPECT_FALSE(view->Outline().has_value());
  dialogs.pdfFile = ScreenshotPath("never.pdf");
  view->PrintCommand();
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_EQ(messages.informations, (std::vector<std::string>{"The soil profile cannot be printed: the project has no soil layers."}));
}

TEST_F(SideViewTest, PrintingAPileWithoutLengthIsRefused) {
  project.Data.TotalLength = 0;
  Show();
  view->PrintCommand();
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_EQ(messages.informations, (std::vector<std::string>{"The soil profile cannot be printed: the pile's total length is zero."}));
}

TEST_F(SideViewTest, AnOverflowingScaleSaysWhyTheresNoPicture) {
  project.Data.TotalLength = 1.75e308L;  // enlarged by 5 % it is beyond the largest number
  Show();
  EXPECT_FALSE(view->View().has_value());
  // The reason is written where the picture would be, and the read-out stays quiet.
  const QImage canvas = view->Canvas()->grab().toImage();
  int text = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) text += canvas.pixelColor(x, y) != view->palette().color(QPalette::Window);
  EXPECT_GT(text, 100);
  QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), view->Canvas()->mapToGlobal(QPointF(50, 50)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->Canvas(), &move);
  EXPECT_EQ(view->windowTitle(), "Elevation View");
  // A sensible length brings the picture back at the next activation.
  project.Data.TotalLength = 60;
  view->Activate();
  EXPECT_TRUE(view->View().has_value());
}

TEST(SideViewMdi, RebuildsFromTheProjectWhenItsWindowBecomesActive) {
  TProject project;
  project.Data.TotalLength = 40;
  QMdiArea area;
  area.resize(900, 700);
  auto* view = new TElevationView(project, nullptr, nullptr);
  QMdiSubWindow* viewWindow = area.addSubWindow(view);
  QMdiSubWindow* other = area.addSubWindow(new QLabel(QStringLiteral("another window")));
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  viewWindow->show();
  other->show();
  area.setActiveSubWindow(viewWindow);
  ASSERT_TRUE(view->Outline().has_value());
  EXPECT_EQ((*view->Outline())[2].Depth, 40);

  area.setActiveSubWindow(other);
  project.Data.TotalLength = 75;
  area.setActiveSubWindow(viewWindow);
  EXPECT_EQ((*view->Outline())[2].Depth, 75);
}

}  // namespace
}  // namespace torva::frontend
