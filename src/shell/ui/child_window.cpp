#include "shell/ui/child_window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "components/gradient.h"
#include "components/ui/caption_fit.h"
#include "platform/files.h"
#include "platform/ui/qt_colors.h"
#include "shell/ui/event_handlers.h"

namespace tavex {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace

bool operator==(const ChildWindowTraits& a, const ChildWindowTraits& b) {
  return QString::fromUtf8(a.name) == QString::fromUtf8(b.name) &&
         QString::fromUtf8(a.title) == QString::fromUtf8(b.title) &&
         a.refreshOnlyWhenForced == b.refreshOnlyWhenForced && a.takesTheme == b.takesTheme &&
         a.unloadPosition == b.unloadPosition;
}

ChildWindow::ChildWindow(ChildContext& context, const ChildWindowTraits& traits)
    : context_(context),
      traits_(traits),
      readable_(new ReadableCaptions(this, [this] { return background_.Picture(); })) {
  setObjectName(traits.name);
  setWindowTitle(traits.title);
  setAttribute(Qt::WA_DeleteOnClose);
}

QMenu* ChildWindow::helpMenu() {
  for (QMenu* menu : menus()) {
    QString title = menu->title();
    if (title.remove('&') == "Help") return menu;
  }
  return nullptr;
}

QMenu* ChildWindow::NewHelpMenu(QWidget* owner) {
  return new QMenu(QStringLiteral("&Help"), owner);
}

QList<QMenu*> ChildWindow::MenuBarMenus() {
  QList<QMenu*> bar = menus();
  if (QMenu* help = helpMenu()) {
    bar.removeAll(help);
    bar.push_back(help);
  }
  return bar;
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

void ChildWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitCaptions(this);
  readable_->Update();
  TryActivate();
}

bool ChildWindow::AtFullSize() const {
  const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!frame || !frame->mdiArea()) return true;
  return frame->isMaximized() && frame->size() == frame->mdiArea()->viewport()->size();
}

void ChildWindow::TryActivate() {
  // What Form_Activate lays out depends on the window's size: wait until it is
  // shown, maximised over the whole of the main window's area, and the main
  // window has the size the window manager gives it.
  if (!activation_pending_ || !isVisible() || !AtFullSize() || !context_.HasItsSize()) return;
  activation_pending_ = false;
  activated_ = true;
  Form_Activate();
  readable_->Update();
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
  // Both go once no handler runs: a close that comes while one of the
  // window's handlers lets events run (a run, a load, the wait cursor) leaves
  // that handler a window unloaded, not deleted.
  KeepWhileHandlersRun(this);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) KeepWhileHandlersRun(frame);
  event->accept();
}

void ChildWindow::SetThemeBrush(QWidget* widget, QPalette::ColorRole role, const QBrush& brush) {
  QPalette palette = widget->palette();
  ThemeBrush saved{widget, role, {}, brush, widget->autoFillBackground()};
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    saved.own[group] = palette.brush(QPalette::ColorGroup(group), role);
  theme_brushes_.push_back(saved);
  palette.setBrush(role, brush);
  widget->setPalette(palette);
}

void ChildWindow::UndoThemeBrushes() {
  // Newest first; a colour the window has changed since is its own and stays.
  for (auto it = theme_brushes_.rbegin(); it != theme_brushes_.rend(); ++it) {
    if (!it->widget || it->widget->palette().brush(it->role) != it->theme) continue;
    QPalette palette = it->widget->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
      palette.setBrush(QPalette::ColorGroup(group), it->role, it->own[group]);
    it->widget->setPalette(palette);
    it->widget->setAutoFillBackground(it->autoFill);
  }
  theme_brushes_.clear();
  if (picture_control_ && picture_taker_->Picture().cacheKey() == picture_key_)
    picture_taker_->SetPicture({});
  picture_control_ = nullptr;
  picture_taker_ = nullptr;
}

void ChildWindow::ApplyTheme(const ThemeState& theme) {
  if (!traits_.takesTheme) return;
  themed_ = !theme.ThemeName.empty();
  // What an earlier theme changed goes back first.
  readable_->Restore();
  UndoThemeBrushes();
  // The gradient, or the plain colour without a theme, painted under the
  // controls: the controls keep their own colours.
  const uint32_t top = themed_ ? theme.ThemeColor1 : theme.ThemeColor2;
  background_.GradientForm(this, top, theme.ThemeColor2, kGradientVertical, true);
  // The picture under the grid, when its file exists. A control that lays a
  // picture under its texts itself shows it through a veil; other controls
  // paint over their base or window colour.
  QWidget* target = themePictureTarget();
  if (target && FileExists(theme.ThemePictureFile)) {
    const QPixmap picture(QString::fromStdString(theme.ThemePictureFile));
    if (auto* taker = dynamic_cast<PictureUnderText*>(target); taker && !picture.isNull()) {
      // It keeps its picture through the colours its window gives it.
      taker->SetPicture(picture);
      picture_control_ = target;
      picture_taker_ = taker;
      picture_key_ = picture.cacheKey();
    } else if (!picture.isNull()) {
      const bool view = qobject_cast<QAbstractScrollArea*>(target) != nullptr;
      SetThemeBrush(target, view ? QPalette::Base : QPalette::Window, QBrush(picture));
      if (!view) target->setAutoFillBackground(true);
    }
  }
  // White captions on the plain colour.
  if (!themed_) {
    const QBrush white(ToQColor(kWhite));
    for (QLabel* label : findChildren<QLabel*>())
      SetThemeBrush(label, QPalette::WindowText, white);
    SetThemeBrush(this, QPalette::WindowText, white);
  }
  ThemeApplied();
  // Every caption readable over the new background.
  readable_->Update();
}

}  // namespace tavex
