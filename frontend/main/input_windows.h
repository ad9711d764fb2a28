// The input windows of the main window: one child window of the work area per part of the project
// (title, soil layers, methods, pile material, the two pile sections, control options, critical depth,
// extra t-z depths), each created by its command on first use and brought forward on later uses. A
// window fills itself from the project when it becomes active and writes back when it stops being active
// or is closed; the main window asks the active one to write back before any command acts.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "dialogs/cpt_data_dialog.h"
#include "dialogs/methods_dialog.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/pile_material_dialog.h"
#include "dialogs/pile_section_dialogs.h"
#include "dialogs/soil_layers_dialog.h"
#include "dialogs/title_dialog.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace torva::frontend {

class IMessages;
class TProject;

class TInputWindows : public QObject {
  Q_OBJECT

 public:
  // The editor command that "Edit Input Text" uses, as the main window keeps it, and starting it on a
  // file (false when it could not be started).
  struct TEditorCommand {
    std::function<QString()> Get;
    std::function<void(const QString&)> Set;
    std::function<bool(const QString& file)> Start;
  };

  // Windows go into `area`; all of them edit `project` and report through `messages`; the CPT data
  // window draws the field record into `cptProfile` (none owned).
  TInputWindows(QMdiArea& area, TProject& project, IMessages& messages, TEditorCommand editor,
                TGraphPlot& cptProfile, QObject* parent = nullptr);

  void ShowTitle();
  void ShowSoilLayers();
  void ShowCptData();
  void ShowMethods();
  void ShowMaterial();
  // The section window that the pile's shape calls for (the other one is closed).
  void ShowCircularSection();
  void ShowNoncircularSection();
  void ShowControlOptions();
  void ShowCriticalDepth();
  void ShowExtraTz();

  // Closes the section window that does not fit the pile's shape any more.
  void CloseOtherSection();

  // Makes the active window write its fields back into the project; false when it refused an entry (it
  // has said why and stays in front).
  bool CommitActive();

  // The open windows; nullptr for one that is not open.
  TTitleDialog* Title() const { return title_; }
  TSoilLayersWindow* SoilLayers() const { return soilLayers_; }
  TCptDataWindow* CptData() const { return cptData_; }
  TMethodsWindow* Methods() const { return methods_; }
  TPileMaterialWindow* Material() const { return material_; }
  TCircularSectionWindow* CircularSection() const { return circular_; }
  TNoncircularSectionWindow* NoncircularSection() const { return noncircular_; }
  TControlOptionsWindow* ControlOptions() const { return options_; }
  TCriticalDepthWindow* CriticalDepth() const { return criticalDepth_; }
  TTzPrintOptionsWindow* ExtraTz() const { return extraTz_; }

 signals:
  // The pile's shape may have changed: the section commands follow it.
  void sectionKindChanged();

 private:
  // Shows the window held in `slot`, making it with `make` first when it is not open.
  template <class Window, class Make>
  Window* Show(QPointer<Window>& slot, const char* name, Make make);
  void Activate(QWidget& window);

  QMdiArea& area_;
  TProject& project_;
  IMessages& messages_;
  TEditorCommand editor_;
  TGraphPlot& cptProfile_;
  bool refused_ = false;  // a window asked to come back since the last CommitActive began
  QPointer<TTitleDialog> title_;
  QPointer<TSoilLayersWindow> soilLayers_;
  QPointer<TCptDataWindow> cptData_;
  QPointer<TMethodsWindow> methods_;
  QPointer<TPileMaterialWindow> material_;
  QPointer<TCircularSectionWindow> circular_;
  QPointer<TNoncircularSectionWindow> noncircular_;
  QPointer<TControlOptionsWindow> options_;
  QPointer<TCriticalDepthWindow> criticalDepth_;
  QPointer<TTzPrintOptionsWindow> extraTz_;
};

}  // namespace torva::frontend
