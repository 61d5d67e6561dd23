#include "shell/ui/child_window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "components/gradient.h"
#include "platform/files.h"
#include "platform/ui/qt_colors.h"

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

void ChildWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitCaptions();
  TryActivate();
}

namespace {

constexpr double kSmallestCaption = 6;  // points
constexpr char kLayoutFontSize[] = "tavexLayoutFontSize";
constexpr char kFittedFontSize[] = "tavexFittedFontSize";

// Whether a control's caption fits it at its present font.
bool CaptionFits(QWidget* control) {
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics(combo->font());
    return metrics.horizontalAdvance(combo->currentText()) <= field.width() &&
           metrics.height() <= field.height();
  }
  const QSize needed = control->sizeHint();
  return needed.width() <= control->width() && needed.height() <= control->height();
}

// The controls whose caption is a line of text: check boxes, option and
// command buttons, labels and combo boxes.
bool HasCaption(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return !button->text().isEmpty();
  if (auto* label = qobject_cast<QLabel*>(control))
    return !label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull();
  return qobject_cast<QComboBox*>(control) != nullptr;
}

}  // namespace

void ChildWindow::FitCaptions() {
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->isWindow() || !HasCaption(control)) continue;
    QFont font = control->font();
    if (font.pointSizeF() <= 0) continue;
    // Start from the size the layout gave the font, unless it still has the
    // size fitted last time; then take points off until the caption fits.
    const QVariant fitted = control->property(kFittedFontSize);
    if (!fitted.isValid() || fitted.toDouble() != font.pointSizeF())
      control->setProperty(kLayoutFontSize, font.pointSizeF());
    double size = control->property(kLayoutFontSize).toDouble();
    font.setPointSizeF(size);
    control->setFont(font);
    while (size > kSmallestCaption && !CaptionFits(control)) {
      size = std::max(kSmallestCaption, size - 0.5);
      font.setPointSizeF(size);
      control->setFont(font);
    }
    control->setProperty(kFittedFontSize, control->font().pointSizeF());
  }
}

bool ChildWindow::AtFullSize() const {
  const auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!frame || !frame->mdiArea()) return true;
  return frame->isMaximized() && frame->size() == frame->mdiArea()->viewport()->size();
}

void ChildWindow::TryActivate() {
  // What Form_Activate lays out depends on the window's size: wait until it is
  // shown, maximised over the whole of the main window's area.
  if (!activation_pending_ || !isVisible() || !AtFullSize()) return;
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
}

void ChildWindow::ApplyTheme(const ThemeState& theme) {
  if (!traits_.takesTheme) return;
  themed_ = !theme.ThemeName.empty();
  // What an earlier theme changed goes back first.
  UndoThemeBrushes();
  // The gradient, or the plain colour without a theme, painted under the
  // controls: the controls keep their own colours.
  const uint32_t top = themed_ ? theme.ThemeColor1 : theme.ThemeColor2;
  background_.GradientForm(this, top, theme.ThemeColor2, kGradientVertical, true);
  // The picture under the grid, when its file exists. A grid paints its cells
  // over its viewport's base; other controls over their window colour.
  QWidget* target = themePictureTarget();
  if (target && FileExists(theme.ThemePictureFile)) {
    const QPixmap picture(QString::fromStdString(theme.ThemePictureFile));
    if (!picture.isNull()) {
      const bool grid = qobject_cast<QAbstractScrollArea*>(target) != nullptr;
      SetThemeBrush(target, grid ? QPalette::Base : QPalette::Window, QBrush(picture));
      if (!grid) target->setAutoFillBackground(true);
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
}

}  // namespace tavex
