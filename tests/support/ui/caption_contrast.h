#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <vector>

#include "components/text_contrast.h"
#include "platform/ui/qt_colors.h"

namespace tavex::testing {

// A caption's text as a window shows it: its colour, the colour under the
// centre of its text, and their contrast ratio.
struct CaptionContrast {
  QWidget* caption;
  QString text;
  QColor colour;
  QColor under;
  double ratio;
};

namespace detail {

// Where a caption draws its text (its own coordinates); empty for a control
// that is not a caption or shows none.
inline QRect CaptionTextRect(QWidget* widget, QString& text) {
  QStyle* style = widget->style();
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (!label->pixmap().isNull()) return {};
    text = label->text();
    const QRect room = label->contentsRect();
    if (label->wordWrap() || Qt::mightBeRichText(text)) return room;
    return style->itemTextRect(label->fontMetrics(), room, label->alignment(), true, text);
  }
  if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    auto* button = static_cast<QAbstractButton*>(widget);
    text = button->text();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QRect room =
        style->subElementRect(qobject_cast<QCheckBox*>(widget) ? QStyle::SE_CheckBoxContents
                                                               : QStyle::SE_RadioButtonContents,
                              &option, button);
    return style->itemTextRect(button->fontMetrics(), room, Qt::AlignLeft | Qt::AlignVCenter, true,
                               text);
  }
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
    text = frame->title();
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = text;
    option.textAlignment = frame->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (frame->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    return style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
  }
  return {};
}

inline QPalette::ColorRole TextRole(QWidget* widget) {
  return qobject_cast<QLabel*>(widget) ? widget->foregroundRole() : QPalette::WindowText;
}

}  // namespace detail

// Every label, check box, option box and frame title of a window that is
// shown, enabled and has a text: its text colour against what lies under the
// centre of its text in a grab() of the window made with every such text
// drawn in a transparent colour.
inline std::vector<CaptionContrast> MeasureCaptions(QWidget* window) {
  struct Entry {
    QWidget* caption;
    QString text;
    QRect rect;
    QPalette palette;
    bool ownPalette;  // not its parent's
  };
  std::vector<Entry> entries;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled()) continue;
    QString text;
    const QRect rect = detail::CaptionTextRect(widget, text);
    if (text.trimmed().isEmpty() || rect.isEmpty()) continue;
    entries.push_back(
        {widget, text, rect, widget->palette(), widget->testAttribute(Qt::WA_SetPalette)});
  }
  // The window without the captions' texts.
  for (Entry& entry : entries) {
    QPalette clear = entry.caption->palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
      clear.setColor(QPalette::ColorGroup(group), detail::TextRole(entry.caption), Qt::transparent);
    entry.caption->setPalette(clear);
  }
  const QImage background = window->grab().toImage();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    it->caption->setPalette(it->ownPalette ? it->palette : QPalette());

  std::vector<CaptionContrast> measured;
  for (const Entry& entry : entries) {
    const QPalette::ColorGroup group =
        entry.caption->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QColor colour = entry.caption->palette().color(group, detail::TextRole(entry.caption));
    const QPoint centre =
        entry.caption->mapTo(window, entry.rect.center()) * background.devicePixelRatio();
    const QColor under = background.pixelColor(centre);
    measured.push_back({entry.caption, entry.text, colour, under,
                        ContrastRatio(FromQColor(colour), FromQColor(under))});
  }
  return measured;
}

// The captions of a window under kReadableContrast, one line each.
inline QStringList UnreadableCaptions(QWidget* window) {
  QStringList faults;
  for (const CaptionContrast& c : MeasureCaptions(window))
    if (c.ratio < kReadableContrast)
      faults << QString("%1 \"%2\": %3 on %4, %5 : 1")
                    .arg(c.caption->objectName().isEmpty() ? c.caption->metaObject()->className()
                                                           : c.caption->objectName(),
                         c.text, c.colour.name(), c.under.name())
                    .arg(c.ratio, 0, 'f', 2);
  return faults;
}

}  // namespace tavex::testing
