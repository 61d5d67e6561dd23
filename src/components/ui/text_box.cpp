/*
 * An event filter on the attached line edit drives the numeric field. Gaining focus strips the
 * text to its number, and key presses are passed or swallowed one by one. Losing focus checks the
 * limits first and formats the text only if no handler cancels.
 */
#include "components/ui/text_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "components/text_box_filter.h"
#include "platform/ui/decimal_separator.h"

namespace tavex {

cTextBox::cTextBox(QObject* parent) : QObject(parent), separator_(SystemDecimalSeparator()) {}

void cTextBox::SetTextBox(QLineEdit* box) {
  if (box_) box_->removeEventFilter(this);
  box_ = box;
  if (box_) box_->installEventFilter(this);
}

bool cTextBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      FocusGained();
      break;
    case QEvent::FocusOut:
      FocusLost();
      break;
    case QEvent::KeyPress: {
      const QString text = static_cast<QKeyEvent*>(event)->text();
      // Keys without text (arrows, Home, ...) are not characters: they pass.
      if (text.isEmpty()) return false;
      const QChar key = text.front();
      // Narrowing alone could turn a foreign character into a digit: U+0131 would become '1'.
      const char c = key.unicode() < 128 ? static_cast<char>(key.unicode()) : '\x7f';
      // Returning true swallows the key before the box sees it.
      return !TextKeyPasses(c, allow_decimal_, separator_);
    }
    default:
      break;
  }
  return false;
}

void cTextBox::FocusGained() {
  box_->setText(QString::fromStdString(FilterNumber(box_->text().toStdString(), true, separator_)));
  // Selected after the focus change, which would otherwise clear the selection.
  QTimer::singleShot(0, box_, [box = box_] {
    if (box) box->selectAll();
  });
}

void cTextBox::FocusLost() {
  if (!Validate()) {
    // Focus returns once the current focus change is over; the text stays unformatted.
    QTimer::singleShot(0, box_, [box = box_] {
      if (box) box->setFocus();
    });
    return;
  }
  box_->setText(
      QString::fromStdString(DisplayText(box_->text().toStdString(), display_format_, separator_)));
}

bool cTextBox::Validate() {
  if (!box_ || !BreaksLimits(box_->text().toStdString(), min_value_, max_value_, separator_))
    return true;
  // Handlers answer through this reference, so they must be connected directly, not queued. With
  // no handler it stays false and a value outside the limits is accepted.
  bool cancel = false;
  emit ValidateError(cancel);
  return !cancel;
}

}  // namespace tavex
