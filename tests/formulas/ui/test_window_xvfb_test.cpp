#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolBar>

#include "formulas/ui/test_window_fixture.h"
#include "support/ui/screenshots.h"
#include "support/ui/users_decimal.h"

namespace tavex {
namespace {

// The screen a moment after the last change, for people to look at: no
// check reads it.
void SaveScreen(const QString& name) {
  QTest::qWait(200);
  testing::KeepScreen(name);
}

// Clicks a box and types over its text as a user does, then Tab.
void TypeOver(QLineEdit* box, const QString& keys) {
  QTest::mouseClick(box, Qt::LeftButton);
  ASSERT_TRUE(testing::WaitFor("the box's focus", [box] { return box->hasFocus(); }));
  testing::Settle();  // the events of the Tab out of the box before
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, keys);
  QTest::keyClick(box, Qt::Key_Tab);
}

// The real program on an X display (the StartupUnderXvfb entry of CTest):
// the Test Formula window opened from the toolbar, a small test typed in and
// run with the mouse, each page photographed.
TEST(StartupUnderXvfb, TheTestFormulaWindowRunsASmallTestAsAUserSeesIt) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::TestWindowHarness harness;
  Setting<std::string>("Formula", "Current", "").set("bench.fla");
  testing::ShellFixture& shell = harness.shell;
  ASSERT_TRUE(shell.Start(90000));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.main.get(), testing::kWaitMs));
  shell.main->cboWeek()->setCurrentIndex(shell.main->cboWeek()->findText("Wk 17 of 2001"));
  QToolBar* toolbar = shell.main->cToolbar1();
  QTest::mouseClick(toolbar->widgetForAction(toolbar->actions().at(8)), Qt::LeftButton);
  auto* w = dynamic_cast<TestWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(testing::WaitFor("Test Formula activated", [w] { return w->activated(); }));
  SaveScreen("test-formula-opened.png");
  // The window fills the main window's area; its captions stand left of their boxes.
  auto* caption = w->findChild<QLabel*>("ctlLabel1");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), " Rolling Average");
  EXPECT_LT(caption->geometry().right(), w->txtrola(0)->x());
  EXPECT_GE(caption->x(), 0);

  // Weeks 3 to 17, the multiplier from 0.8 to 1.2 and rolling averages 3 to 5,
  // ranked on win %, with the weekly breakdown.
  w->CboStartWeek()->setCurrentIndex(w->CboStartWeek()->findText("Wk 3 of 2001"));
  TypeOver(w->txtrola(0), "3");
  TypeOver(w->txtrola(1), "5");
  TypeOver(w->Text1(9), testing::UsersDecimal("0.8"));
  TypeOver(w->Text2(9), testing::UsersDecimal("1.2"));
  QTest::mouseClick(w->SortByW(), Qt::LeftButton, {}, QPoint(5, w->SortByW()->height() / 2));
  QTest::mouseClick(w->chkFast(), Qt::LeftButton, {}, QPoint(5, w->chkFast()->height() / 2));
  EXPECT_TRUE(w->SortByW()->isChecked());
  EXPECT_TRUE(w->chkFast()->isChecked());
  QTest::mouseClick(w->cmdStart(), Qt::LeftButton);
  ASSERT_TRUE(testing::WaitFor("the test run to end",
                               [w] { return !w->Running() && !w->m_Timer()->isActive(); }));
  EXPECT_EQ(w->KvPredict1().FormulaCount, 15);

  // Each page as the tab strip shows it.
  QTabBar* tabs = w->Tab1()->bar();
  const char* names[4] = {"options", "save", "best-worst", "breakdown"};
  for (int tab = 3; tab >= 0; --tab) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    SaveScreen(QString("test-formula-%1.png").arg(names[tab]));
  }
  EXPECT_TRUE(w->picTab(0)->isVisible());
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
  EXPECT_TRUE(w->picTab(2)->isVisible());
  EXPECT_FALSE(w->best(9)->text().isEmpty());
  EXPECT_EQ(w->txtBest(0)->text(), w->best(9)->text());
  EXPECT_TRUE(w->vbaRE()->toPlainText().contains("17 of 2001"));

  // Without a theme the window is navy and its own captions white; the
  // pages keep dark text on their own light background. Looked at as it is
  // waited for.
  shell.main->ThemeMenuChoice(MainWindow::kThemeNone);
  QImage plain;
  auto has_pixel = [&plain](const QRect& area, auto test) {
    for (int x = area.left(); x <= area.right(); ++x)
      for (int y = area.top(); y <= area.bottom(); ++y)
        if (test(plain.pixelColor(x, y))) return true;
    return false;
  };
  auto has_white_text = [&](const QRect& area) {
    return has_pixel(area,
                     [](QColor c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; });
  };
  auto has_dark_text = [&](const QRect& area) {
    return has_pixel(area,
                     [](QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; });
  };
  auto* page_caption = w->picTab(2)->findChild<QLabel*>();
  ASSERT_NE(page_caption, nullptr);
  const QRect on_window(page_caption->mapTo(w, QPoint(0, 0)), page_caption->size());
  QStringList faults;
  EXPECT_TRUE(testing::WaitUntilNoneFound(
      "white captions and dark text on the pages",
      [&] {
        QStringList found;
        plain = w->grab().toImage();
        if (!has_white_text(caption->geometry())) found << "the caption not white";
        if (!has_white_text(w->sortbyu()->geometry())) found << "sortbyu not white";
        if (!has_dark_text(on_window)) found << "the page's caption not dark";
        return found;
      },
      faults))
      << faults.join(", ").toStdString();
  SaveScreen("test-formula-no-theme.png");
  EXPECT_EQ(w->chkFast()->palette().color(QPalette::WindowText),
            QApplication::palette().color(QPalette::WindowText));
  shell.main.reset();
}

}  // namespace
}  // namespace tavex
