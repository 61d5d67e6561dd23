#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>

#include "components/ui/grid.h"

namespace tavex::testing {

// Where a caption needs more room than its control gives it: one line a
// fault, naming the control, the text, what it needs and what it has.
class CaptionCheck {
 public:
  void Text(const QString& where, const QFont& font, const QString& text, int room_width,
            int room_height) {
    if (text.trimmed().isEmpty()) return;
    // A text of several lines needs its longest line's width and every line's height.
    const QSize needed = QFontMetrics(font).size(0, text);
    if (needed.width() > room_width || needed.height() > room_height)
      faults << QString("%1 \"%2\": %3x%4 in %5x%6")
                    .arg(where, text)
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(room_width)
                    .arg(room_height);
  }

  // One control: check and option boxes (beside their indicator), buttons,
  // combo and text boxes (in their field), labels (wrapped ones by the
  // height their lines need), frames (their title).
  void Widget(QWidget* widget) {
    if (!widget->isVisible()) return;
    const QString name = Name(widget);
    QStyle* style = widget->style();
    const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
    if (check || qobject_cast<QRadioButton*>(widget)) {
      auto* box = static_cast<QAbstractButton*>(widget);
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const QRect contents = style->subElementRect(
          check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, box);
      Text(name, box->font(), box->text(), contents.width(), contents.height());
    } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(push);
      const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
      Text(name, push->font(), push->text().remove('&'), contents.width(), contents.height());
    } else if (auto* button = qobject_cast<QToolButton*>(widget)) {
      if (button->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
      Text("button " + button->text(), button->font(), button->text(), button->width(),
           button->height() - button->iconSize().height());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      const QRect field =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
      Text(name, combo->font(), combo->currentText(), field.width(), field.height());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (qobject_cast<QComboBox*>(edit->parentWidget())) return;  // its combo box's field
      QStyleOptionFrame option;
      option.initFrom(edit);
      option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
      const QRect field = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
      // The text's own margins: a line edit keeps two pixels either side.
      Text(name, edit->font(), edit->text(), field.width() - 4, field.height());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (!label->pixmap().isNull() || label->text().isEmpty()) return;
      const QRect room = label->contentsRect();
      if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
          faults << QString("%1 \"%2\": %3 high in %4")
                        .arg(name, label->text())
                        .arg(needed)
                        .arg(label->height());
        return;
      }
      Text(name, label->font(), label->text(), room.width(), room.height());
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      // The title stands on the frame's top line, inside its corners.
      const int corner = style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, frame);
      Text(name, frame->font(), frame->title(), frame->width() - 2 * corner, frame->height());
    }
  }

  // Every control inside a window.
  void Window(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>())
      if (!widget->objectName().startsWith("qt_")) Widget(widget);
  }

  // Every shown cell of a grid, beside its picture.
  void Grid(tavex::Grid& grid) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (int32_t row = 1; row <= grid.Rows(); ++row)
      for (int32_t column = 1; column <= grid.Columns(); ++column) {
        if (!grid.RowVisible(row) || !grid.ColumnVisible(column)) continue;
        const GridFont cell = grid.CellFont(row, column);
        QFont font(QString::fromStdString(cell.name));
        font.setPointSizeF(cell.size);
        font.setBold(cell.bold);
        const int picture = grid.CellIcon(row, column) >= 0 ? grid.iconSize().width() + 4 : 0;
        Text(QString("%1 row %2 column %3").arg(grid.objectName()).arg(row).arg(column), font,
             QString::fromStdString(grid.CellText(row, column)),
             grid.columnWidth(column - 1) - 2 * margin - picture, grid.rowHeight(row - 1));
      }
  }

  QStringList faults;

 private:
  // A control by its name, or by its class and caption where it has none.
  static QString Name(QWidget* widget) {
    if (!widget->objectName().isEmpty()) return widget->objectName();
    return QString(widget->metaObject()->className());
  }
};

}  // namespace tavex::testing
