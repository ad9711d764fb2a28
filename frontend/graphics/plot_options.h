// Dialogs: the small modal dialogs of a plot window's Plot menu: the graph title, the legend names, the
// curves that are listed, and the size of a picture saved to disk. Each works on the plot data of the
// window that opened it; the window refreshes its layout, legend and menu afterwards. They live with
// the plot window rather than among the input dialogs (frontend/dialogs), since they edit a plot and
// never the project.
#pragma once

#include <QDialog>
#include <QImage>

#include <string>

#include "graphics/plot_data.h"
#include "graphics/plot_layout.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace torva::frontend {

class IMessages;
class TDataEdit;

// "Graph Caption": the graph title and whether it is drawn at the top or the bottom. However the
// dialog is closed, the text and the Top choice are stored in the plot.
class TGraphTitleDialog : public QDialog {
  Q_OBJECT

 public:
  TGraphTitleDialog(TPlotData& data, QWidget* parent = nullptr);
  void done(int result) override;

  QLineEdit* TitleEdit() const { return title_; }
  QRadioButton* TopButton() const { return top_; }
  QRadioButton* BottomButton() const { return bottom_; }

 private:
  TPlotData& data_;
  QLineEdit* title_;
  QRadioButton* top_;
  QRadioButton* bottom_;
};

// Shown when a legend name is cleared.
inline constexpr const char* kLineNeedsNameMessage = "The line must have a name!";

// "Legend": the display names of all curves, one of which is edited at a time. Enter in the edit
// field, or leaving it, replaces the selected name; an empty text is refused with "The line must have
// a name!" and the name restored. OK gives every curve the name from the list.
class TEditLegendDialog : public QDialog {
  Q_OBJECT

 public:
  TEditLegendDialog(TPlotData& data, IMessages& messages, QWidget* parent = nullptr);
  void accept() override;

  QListWidget* Names() const { return names_; }
  QLineEdit* NameEdit() const { return edit_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Select(int row);
  void CommitEdit();

  TPlotData& data_;
  IMessages& messages_;
  QListWidget* names_;
  QLineEdit* edit_;
  int editedRow_ = -1;
};

// The text of one entry of the Active Curves list.
std::string ActiveCurveEntry(bool listed, const std::string& name);

// "Active Curves": which curves are listed (in the legend, drawn and in the Plot menu). OK sets each
// curve's listed flag from its entry.
class TActiveCurvesDialog : public QDialog {
  Q_OBJECT

 public:
  TActiveCurvesDialog(TPlotData& data, QWidget* parent = nullptr);
  void accept() override;

  QListWidget* Entries() const { return entries_; }
  // The entry states as shown now.
  const std::vector<bool>& States() const { return states_; }
  void SetAll(bool listed);
  void ToggleSelected();
  void Toggle(int row);

 private:
  void ShowEntry(int row);

  TPlotData& data_;
  QListWidget* entries_;
  std::vector<bool> states_;
};

// Colour depth of a saved bitmap, in the order of the dialog's Colors group.
enum class TColourDepth { BlackAndWhite, Colours256, HighColour, TrueColour, Colours16 };

// The pixel size of a bitmap width x height inches at ppi pixels per inch: round(width x ppi) by
// round(height x ppi).
TPixelSize BitmapSize(double widthInches, double heightInches, int pixelsPerInch);

// A white bitmap of the given size and pixels per inch (its fonts scale with it), or a null image when
// it cannot be had: a side beyond 32767 pixels, more than 1 GiB, or the allocation failing.
QImage AllocateBitmap(TPixelSize size, int pixelsPerInch);

// The painted bitmap in the chosen colour depth: 1 bit, 256 colours, 16-bit, 24-bit, or sixteen
// colours at most (white and every curve colour).
QImage ToColourDepth(const QImage& image, TColourDepth depth);

// The size of a saved picture for print: 6 in by 4 in at 300 pixels per inch.
inline constexpr double kPrintPictureWidth = 6;
inline constexpr double kPrintPictureHeight = 4;
inline constexpr int kPrintPicturePixelsPerInch = 300;

// "Save Attributes": the size of the saved picture in inches and its pixels per inch, and its colours.
// It opens at the plot window's size and pixels per inch, in true colour; "Wi&ndow Size" and "P&rint
// Size" set the window's size or the print size again. OK allocates the bitmap; when that fails the
// dialog ends with kOutOfMemory.
class TSaveAttributesDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kOutOfMemory = 2;

  // `window` is the plot's drawing surface in pixels, at `windowPixelsPerInch`.
  TSaveAttributesDialog(IMessages* messages, TPixelSize window, int windowPixelsPerInch, QWidget* parent = nullptr);
  void accept() override;

  TDataEdit* HeightEdit() const { return height_; }
  TDataEdit* WidthEdit() const { return width_; }
  TDataEdit* PixelsEdit() const { return pixels_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* WindowSizeButton() const { return windowSize_; }
  QPushButton* PrintSizeButton() const { return printSize_; }
  TColourDepth Colours() const;
  void SetColours(TColourDepth depth);
  // Puts a size into the three entries.
  void SetSize(double widthInches, double heightInches, int pixelsPerInch);
  // After OK: the allocated bitmap and its pixels per inch.
  const QImage& Bitmap() const { return bitmap_; }
  int PixelsPerInch() const { return ppi_; }

 private:
  TDataEdit* height_;
  TDataEdit* width_;
  TDataEdit* pixels_;
  QButtonGroup* colours_;
  QPushButton* windowSize_;
  QPushButton* printSize_;
  QPushButton* ok_;
  QImage bitmap_;
  int ppi_ = 72;
};

}  // namespace torva::frontend
