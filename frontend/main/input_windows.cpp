#include "main/input_windows.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "model/program_data.h"

namespace torva::frontend {

TInputWindows::TInputWindows(QMdiArea& area, TProject& project, IMessages& messages, TEditorCommand editor,
                             TGraphPlot& cptProfile, QObject* parent)
    : QObject(parent),
      area_(area),
      project_(project),
      messages_(messages),
      editor_(std::move(editor)),
      cptProfile_(cptProfile) {}

template <class Window, class Make>
Window* TInputWindows::Show(QPointer<Window>& slot, const char* name, Make make) {
  if (!slot) {
    Window* window = make();
    window->setObjectName(QLatin1String(name));
    QMdiSubWindow* child = area_.addSubWindow(window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->resize(child->sizeHint());
    connect(window, &Window::CloseRequested, child, &QWidget::close);
    if constexpr (requires { &Window::returnRequested; }) {
      // A refused entry keeps the window in front once the activation has moved on.
      connect(window, &Window::returnRequested, child, [this, child] {
        refused_ = true;
        QTimer::singleShot(0, child, [this, child] { area_.setActiveSubWindow(child); });
      });
    }
    slot = window;
  }
  Activate(*slot);
  return slot;
}

void TInputWindows::Activate(QWidget& window) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  if (frame == nullptr) return;
  if (frame->isMinimized()) frame->showNormal();
  frame->show();
  area_.setActiveSubWindow(frame);
  if (auto* input = dynamic_cast<IProjectWindow*>(&window)) input->FillFromProject();
}

bool TInputWindows::CommitActive() {
  refused_ = false;
  if (QMdiSubWindow* active = area_.activeSubWindow()) {
    if (auto* window = dynamic_cast<IProjectWindow*>(active->widget())) window->WriteToProject();
  }
  return !refused_;
}

void TInputWindows::ShowTitle() {
  Show(title_, "TitleDialog", [this] { return new TTitleDialog(project_); })->TitleEdit()->setFocus();
}

void TInputWindows::ShowSoilLayers() {
  Show(soilLayers_, "SoilLayersDialog", [this] { return new TSoilLayersWindow(project_, nullptr, &messages_); });
}

void TInputWindows::ShowCptData() {
  Show(cptData_, "CptDataDialog", [this] {
    auto* window = new TCptDataWindow(project_, nullptr, &messages_);
    window->SetProfilePlot(&cptProfile_);
    window->SetEditFile(editor_.Start);
    return window;
  });
}

void TInputWindows::ShowMethods() {
  Show(methods_, "MethodsDialog", [this] {
    auto* window = new TMethodsWindow(project_, nullptr, &messages_);
    // The taper angle that the material window shows depends on the design method.
    connect(window, &TMethodsWindow::designMethodWritten, this, [this] {
      if (material_) material_->FillFromProject();
    });
    return window;
  });
}

void TInputWindows::ShowMaterial() {
  Show(material_, "MaterialDialog", [this] {
    auto* window = new TPileMaterialWindow(project_, nullptr, &messages_);
    connect(window, &TPileMaterialWindow::sectionKindChanged, this, [this] {
      CloseOtherSection();
      emit sectionKindChanged();
    });
    return window;
  });
}

void TInputWindows::ShowCircularSection() {
  if (!project_.Data.Circular) return;
  Show(circular_, "CircularSectionDialog", [this] { return new TCircularSectionWindow(project_, nullptr, &messages_); });
}

void TInputWindows::ShowNoncircularSection() {
  if (project_.Data.Circular) return;
  Show(noncircular_, "NoncircularSectionDialog", [this] { return new TNoncircularSectionWindow(project_, nullptr, &messages_); });
}

void TInputWindows::CloseOtherSection() {
  QWidget* other = project_.Data.Circular ? static_cast<QWidget*>(noncircular_.data())
                                          : static_cast<QWidget*>(circular_.data());
  if (other != nullptr && other->parentWidget() != nullptr) other->parentWidget()->close();
}

void TInputWindows::ShowControlOptions() {
  Show(options_, "ControlOptionsDialog",
       [this] { return new TControlOptionsWindow(project_, editor_.Get, editor_.Set, nullptr, &messages_); });
}

void TInputWindows::ShowCriticalDepth() {
  Show(criticalDepth_, "CriticalDepthDialog", [this] { return new TCriticalDepthWindow(project_, nullptr, &messages_); });
}

void TInputWindows::ShowExtraTz() {
  Show(extraTz_, "ExtraTzDialog", [this] { return new TTzPrintOptionsWindow(project_, nullptr, &messages_); });
}

}  // namespace torva::frontend
