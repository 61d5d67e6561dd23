/*
 * Measures where a label, check box or radio button draws its text, samples the colours under that
 * area and rewrites the caption's palette when its own colour would not read there. Update() walks
 * the window's children, Mend() decides for one widget and Show() sets the palette. captions_
 * keeps the colours from before mending, which later passes start from and Restore() brings back.
 * Events just start a zero-interval timer, so a burst of them ends in one pass.
 */
#include "components/ui/readable_captions.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

// Where a caption draws its text, in its own coordinates; empty for a
// control that is not a caption.
QRect TextRect(QWidget* widget) {
  QStyle* style = widget->style();
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
    const QRect room = label->contentsRect();
    // Wrapped and rich text is not measured: the whole contents rectangle stands for it, so points
    // beside the text may be sampled too.
    if (label->wordWrap() || Qt::mightBeRichText(label->text())) return room;
    return style->itemTextRect(label->fontMetrics(), room, label->alignment(), true, label->text())
        .intersected(room);
  }
  auto* button = qobject_cast<QAbstractButton*>(widget);
  const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
  if (!button || button->text().isEmpty() || !(check || qobject_cast<QRadioButton*>(widget)))
    return {};
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect room = style->subElementRect(
      check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
  return style
      ->itemTextRect(button->fontMetrics(), room, Qt::AlignLeft | Qt::AlignVCenter, true,
                     button->text())
      .intersected(room);
}

// The colour role a caption draws its text in.
QPalette::ColorRole TextRole(QWidget* widget) {
  return qobject_cast<QLabel*>(widget) ? widget->foregroundRole() : QPalette::WindowText;
}

// Colours of a brush over a rectangle of the widget that paints it.
void Sample(const QBrush& brush, const QRect& rect, std::vector<uint32_t>& colours) {
  const QImage texture = brush.textureImage().isNull() && !brush.texture().isNull()
                             ? brush.texture().toImage()
                             : brush.textureImage();
  constexpr int kColumns = 5;
  constexpr int kRows = 3;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // Takes the middle of each cell of a 5 by 3 grid: a rectangle at left 0, 100 wide, gives x =
      // 10, 30, 50, 70 and 90.
      const int x = rect.left() + (2 * column + 1) * rect.width() / (2 * kColumns);
      const int y = rect.top() + (2 * row + 1) * rect.height() / (2 * kRows);
      if (texture.isNull()) {
        colours.push_back(FromQColor(brush.color()));
      } else {
        // The texture repeats in both directions. The second modulo brings a negative position
        // into range: x = -5 in a texture 64 wide gives 59.
        const int tx = ((x % texture.width()) + texture.width()) % texture.width();
        const int ty = ((y % texture.height()) + texture.height()) % texture.height();
        colours.push_back(FromQColor(texture.pixelColor(tx, ty)));
      }
    }
}

}  // namespace

ReadableCaptions::ReadableCaptions(QWidget* window, std::function<QImage()> background)
    : QObject(window), window_(window), background_(std::move(background)) {
  later_.setSingleShot(true);
  later_.setInterval(0);
  connect(&later_, &QTimer::timeout, this, &ReadableCaptions::Update);
  window->installEventFilter(this);
}

std::vector<uint32_t> ReadableCaptions::ColoursUnder(QWidget* caption) const {
  std::vector<uint32_t> colours;
  const QRect text = TextRect(caption);
  if (text.isEmpty() || !window_) return colours;
  // The nearest control that fills its own background, up to the window.
  for (QWidget* under = caption; under && under != window_; under = under->parentWidget()) {
    if (!under->autoFillBackground()) continue;
    Sample(under->palette().brush(QPalette::Active, under->backgroundRole()),
           QRect(caption->mapTo(under, text.topLeft()), text.size()), colours);
    return colours;
  }
  const QRect onWindow(caption->mapTo(window_, text.topLeft()), text.size());
  // The callback runs anew for each caption that gets this far.
  const QImage picture = background_ ? background_() : QImage();
  if (picture.isNull())
    Sample(window_->palette().brush(QPalette::Active, window_->backgroundRole()), onWindow,
           colours);
  else
    Sample(QBrush(picture), onWindow, colours);
  return colours;
}

void ReadableCaptions::Update() {
  if (!window_) return;
  later_.stop();
  // A QPointer turns null once its widget is deleted; such entries go before widgets are looked up
  // by address.
  for (auto it = captions_.begin(); it != captions_.end();)
    it = it->widget ? std::next(it) : captions_.erase(it);
  for (QWidget* widget : window_->findChildren<QWidget*>())
    // A dialog of the window's has readable captions of its own.
    if (widget->window() == window_->window() && widget->isEnabled() && !TextRect(widget).isEmpty())
      Mend(widget);
}

void ReadableCaptions::Mend(QWidget* widget) {
  const QColor current = widget->palette().color(QPalette::Active, TextRole(widget));
  auto it = captions_.find(widget);
  // A colour it shows that is not the one this gave it is the window's own.
  if (it == captions_.end() || it->widget != widget || current != it->shown) {
    // This also replaces the entry of a deleted widget whose address a new one now has.
    it = captions_.insert(widget, Caption{widget, current, current, widget->palette(),
                                          widget->testAttribute(Qt::WA_SetPalette)});
    widget->installEventFilter(this);
  }
  const std::vector<uint32_t> under = ColoursUnder(widget);
  if (under.empty()) return;
  // Starts from own rather than shown, so a caption gets its own colour back where that reads,
  // instead of drifting from one mended colour to the next.
  const QColor readable = ToQColor(ReadableTextColour(FromQColor(it->own), under));
  if (readable != it->shown) Show(*it, readable);
}

void ReadableCaptions::Show(Caption& caption, const QColor& colour) {
  QWidget* widget = caption.widget;
  const QPalette::ColorRole role = TextRole(widget);
  // setPalette() sends PaletteChange before it returns; without this flag the event filter would
  // start another pass for it.
  mending_ = true;
  if (colour == caption.own && !caption.ownPalette) {
    widget->setPalette(QPalette());  // its parent's again
  } else {
    QPalette palette = widget->palette();
    // own holds just the Active colour, so the way back takes each group from before. The Disabled
    // group is left as it is.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, role,
                       colour == caption.own ? caption.before.color(group, role) : colour);
    widget->setPalette(palette);
  }
  mending_ = false;
  // Read back rather than copied from colour: an inherited palette may give another one, and
  // Mend() takes a difference from shown for a change by the window.
  caption.shown = widget->palette().color(QPalette::Active, role);
}

void ReadableCaptions::Restore() {
  // A pending pass would mend the captions again right after this.
  later_.stop();
  for (Caption& caption : captions_) {
    if (!caption.widget) continue;
    const QColor current =
        caption.widget->palette().color(QPalette::Active, TextRole(caption.widget));
    if (current == caption.shown && caption.shown != caption.own) Show(caption, caption.own);
  }
}

bool ReadableCaptions::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ChildAdded:
      // The pass has to wait: ChildAdded can arrive while the child is still being constructed.
      if (watched == window_) later_.start();
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      if (watched != window_ && !mending_) later_.start();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tavex
