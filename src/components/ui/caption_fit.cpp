#include "components/ui/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>

#include "components/ui/scaled_indicator_style.h"

namespace tavex {

namespace {

constexpr double kSmallestCaption = 6;  // points
constexpr char kLayoutFontSize[] = "tavexLayoutFontSize";
constexpr char kFittedFontSize[] = "tavexFittedFontSize";
// A text box keeps this many pixels free either side of its text.
constexpr int kTextBoxMargin = 2;

// The controls whose caption is text: check boxes, option and command
// buttons, labels, combo boxes and text boxes.
bool HasCaption(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return !button->text().isEmpty();
  if (auto* label = qobject_cast<QLabel*>(control))
    return !label->text().isEmpty() && label->pixmap().isNull();
  // Not a combo box's own field, nor an editor put away until it is used.
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    return !qobject_cast<QComboBox*>(edit->parentWidget()) && !edit->isHidden();
  return qobject_cast<QComboBox*>(control) != nullptr;
}

bool TextFits(const QFont& font, const QString& text, const QRect& room) {
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

}  // namespace

bool CaptionFits(QWidget* control) {
  if (!HasCaption(control)) return true;
  QStyle* style = control->style();
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field =
        style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return TextFits(combo->font(), combo->currentText(), field);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect field = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return TextFits(edit->font(), edit->text(),
                    field.adjusted(kTextBoxMargin, 0, -kTextBoxMargin, 0));
  }
  if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap())
    return label->heightForWidth(label->width()) <= label->height();
  // A command button's caption stands within its frame; the size the style
  // proposes for a button (at least 80 pixels wide with some styles) would
  // take every caption of a small button down to the smallest font.
  if (auto* push = qobject_cast<QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(push);
    QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    if (!push->icon().isNull()) room.setLeft(room.left() + push->iconSize().width() + 4);
    return TextFits(push->font(), push->text().remove('&'), room);
  }
  const QSize needed = control->sizeHint();
  return needed.width() <= control->width() && needed.height() <= control->height();
}

void FitCaption(QWidget* control) {
  if (!HasCaption(control)) return;
  QFont font = control->font();
  if (font.pointSizeF() <= 0) return;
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

void FitCaptions(QWidget* window) {
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->isWindow()) continue;
    // Indicators grow with their box's font, with a caption or without.
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
      if (control->style() != ScaledIndicatorStyle::Shared())
        control->setStyle(ScaledIndicatorStyle::Shared());
    FitCaption(control);
  }
}

}  // namespace tavex
