#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>

#include "display_support.h"
#include "standings/ui/standings_window.h"

namespace tavex {
namespace {

// Runs once for each screen size of its CTest entries (1024 x 768 and
// 2560 x 1440): the program as a person sees it.

// Where a caption needs more room than its widget gives it: one line a fault.
class CaptionCheck {
 public:
  void Text(const QString& where, const QFont& font, const QString& text, int room_width,
            int room_height) {
    if (text.trimmed().isEmpty()) return;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    if (width > room_width || metrics.height() > room_height)
      faults << QString("%1 \"%2\": %3x%4 in %5x%6")
                    .arg(where, text)
                    .arg(width)
                    .arg(metrics.height())
                    .arg(room_width)
                    .arg(room_height);
  }

  void Widget(QWidget* widget) {
    if (!widget->isVisible()) return;
    const QString name = widget->objectName();
    QStyle* style = widget->style();
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
      const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                            style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
      Text(name, box->font(), box->text(), box->width() - indicator, box->height());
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
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      Text(name, label->font(), label->text(), label->width(), label->height());
    }
  }

  void Grid(tavex::Grid& grid) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    for (int32_t row = 1; row <= grid.Rows(); ++row)
      for (int32_t column = 1; column <= grid.Columns(); ++column) {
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
};

TEST(ScreenSizesUnderXvfb, EveryCaptionOfTheMainWindowAndTheStandingsFits) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
  testing::ShellFixture shell({2000, 2001});
  testing::TestShellHost host;
  ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
  auto* standings = dynamic_cast<StandingsWindow*>(shell.main->activeChild());
  ASSERT_NE(standings, nullptr);
  // The filters checked, so that their red captions show too.
  standings->chkDog()->click();
  QTest::qWait(200);
  QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(testing::ScreenshotFolder() +
                                                                 "/main-window-" + size + ".png");
  CaptionCheck check;
  for (QWidget* widget : shell.main->findChildren<QWidget*>())
    check.Widget(widget);
  check.Grid(*standings->grdTeam());
  EXPECT_TRUE(check.faults.isEmpty()) << size.toStdString() << "\n"
                                      << check.faults.join("\n").toStdString();
  shell.main.reset();
}

}  // namespace
}  // namespace tavex
