#include "shell/ui/child_window.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>

#include "components/gradient.h"
#include "platform/files.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

void SetColour(QWidget* widget, QPalette::ColorRole role, uint32_t colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, ToQColor(colour));
  widget->setPalette(palette);
}

}  // namespace

bool operator==(const ChildWindowTraits& a, const ChildWindowTraits& b) {
  return QString::fromUtf8(a.name) == QString::fromUtf8(b.name) &&
         QString::fromUtf8(a.title) == QString::fromUtf8(b.title) &&
         a.refreshOnlyWhenForced == b.refreshOnlyWhenForced && a.takesTheme == b.takesTheme &&
         a.unloadPosition == b.unloadPosition;
}

ChildWindow::ChildWindow(ChildContext& context, const ChildWindowTraits& traits)
    : context_(context), traits_(traits) {
  setObjectName(traits.name);
  setWindowTitle(traits.title);
  setAttribute(Qt::WA_DeleteOnClose);
}

ChildWindow::~ChildWindow() = default;

void ChildWindow::BecameActive() {
  if (activated_ || unloaded_) return;
  activation_pending_ = true;
  TryActivate();
}

void ChildWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  TryActivate();
}

void ChildWindow::TryActivate() {
  // What Form_Activate lays out depends on the window's size: wait until it is shown.
  if (!activation_pending_ || !isVisible()) return;
  activation_pending_ = false;
  activated_ = true;
  Form_Activate();
}

void ChildWindow::RunUnloadWork() {
  if (unloaded_) return;
  unloaded_ = true;
  Form_Unload();
}

void ChildWindow::Unload() {
  RunUnloadWork();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}

void ChildWindow::closeEvent(QCloseEvent* event) {
  // The close box and Ctrl+W close the frame, which closes the window first.
  RunUnloadWork();
  event->accept();
}

void ChildWindow::SaveColours(QWidget* widget) {
  for (const SavedColours& saved : saved_colours_)
    if (saved.widget == widget) return;
  saved_colours_.push_back({widget, widget->palette(), widget->autoFillBackground()});
}

void ChildWindow::RestoreColours() {
  for (const SavedColours& saved : saved_colours_) {
    if (!saved.widget) continue;
    saved.widget->setPalette(saved.palette);
    saved.widget->setAutoFillBackground(saved.autoFill);
  }
}

void ChildWindow::ApplyTheme(const ThemeState& theme) {
  if (!traits_.takesTheme) return;
  themed_ = !theme.ThemeName.empty();
  // What an earlier theme changed goes back first.
  SaveColours(this);
  QWidget* target = themePictureTarget();
  if (target) SaveColours(target);
  const QList<QLabel*> labels = findChildren<QLabel*>();
  for (QLabel* label : labels)
    SaveColours(label);
  RestoreColours();
  // The gradient, or the plain colour without a theme.
  if (themed_) {
    background_.GradientForm(this, theme.ThemeColor1, theme.ThemeColor2, kGradientVertical, true);
  } else {
    background_.GradientForm(nullptr, 0, 0, 0, false);
    SetColour(this, QPalette::Window, theme.ThemeColor2);
    setAutoFillBackground(true);
  }
  // The picture under the grid, when its file exists.
  if (target && FileExists(theme.ThemePictureFile)) {
    const QPixmap picture(QString::fromStdString(theme.ThemePictureFile));
    if (!picture.isNull()) SetThemePicture(target, picture);
  }
  // White captions on the plain colour.
  if (!themed_) {
    for (QLabel* label : labels)
      SetColour(label, QPalette::WindowText, kWhite);
    SetColour(this, QPalette::WindowText, kWhite);
  }
  ThemeApplied();
}

void ChildWindow::SetThemePicture(QWidget* target, const QPixmap& picture) {
  // A grid paints its cells over its viewport's base; other controls over their window colour.
  QPalette palette = target->palette();
  if (qobject_cast<QAbstractScrollArea*>(target)) {
    palette.setBrush(QPalette::Base, QBrush(picture));
  } else {
    palette.setBrush(QPalette::Window, QBrush(picture));
    target->setAutoFillBackground(true);
  }
  target->setPalette(palette);
}

}  // namespace tavex
