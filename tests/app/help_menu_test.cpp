// Every registered window with a Help menu shows it last, at the right end of
// the main window's menu bar, captioned "&Help" so that Alt+H opens it, and it
// opens the help page at that window's section.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTextBrowser>

#include "shell/help_file.h"
#include "shell/ui/help_viewer.h"
#include "shell/ui/shell_fixture.h"

namespace tavex {
namespace {

// The windows that have no menus of their own.
const QStringList kWithoutMenus = {"INJURIES"};

TEST(HelpMenu, EveryRegisteredWindowsHelpStandsLastAtTheRightEndOfTheMenuBar) {
  testing::ShellFixture shell({2000, 2001});
  ASSERT_TRUE(shell.Start());
  MainWindow& main = *shell.main;
  QMenuBar* bar = main.menuBar();
  int with_help = 0;
  for (const ChildWindowTraits& traits : shell.windows.Children()) {
    SCOPED_TRACE(traits.name);
    ChildWindow* window = main.SwitchTo(traits.name);
    ASSERT_NE(window, nullptr);
    testing::Settle();
    const QList<QAction*> items = bar->actions();
    ASSERT_FALSE(items.isEmpty());
    if (kWithoutMenus.contains(traits.name)) {
      EXPECT_EQ(window->helpMenu(), nullptr);
      for (QAction* item : items)
        EXPECT_NE(QString(item->text()).remove('&'), "Help");
      continue;
    }
    ++with_help;
    ASSERT_NE(window->helpMenu(), nullptr) << "a window without a Help menu";
    // Last, after the separator that starts the bar's right end.
    QAction* help = items.back();
    EXPECT_EQ(help->text(), "&Help");
    ASSERT_GE(items.size(), 3);
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    // At the right end: its right edge by the bar's (or by the maximised
    // child's buttons in the bar's corner), every other menu in the bar's left half.
    const QRect at = bar->actionGeometry(help);
    const QWidget* corner = bar->cornerWidget(Qt::TopRightCorner);
    const int end = corner && corner->isVisible() ? corner->x() : bar->width();
    EXPECT_GE(at.right(), end - 12) << at.right() << " of " << end;
    for (QAction* item : items.mid(0, items.size() - 2))
      EXPECT_LT(bar->actionGeometry(item).right(), bar->width() / 2) << item->text().toStdString();
    // It opens the help page at this window's section: a command of the bar
    // itself, or its "Help" item.
    CloseHelp();
    if (help->menu() && !help->menu()->isEmpty())
      help->menu()->actions().front()->trigger();
    else
      help->trigger();
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_TRUE(HelpViewer()->isVisible());
    auto* page = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->source().fragment().toStdString(), HelpAnchor(traits.title));
    // Alt+H, typed wherever the window has the focus, opens the menu, or the
    // page where the menu is a command of the bar.
    CloseHelp();
    QApplication::setActiveWindow(&main);
    QWidget* typing = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(typing, Qt::Key_H, Qt::AltModifier);
    if (help->menu() && !help->menu()->isEmpty()) {
      EXPECT_TRUE(
          testing::WaitFor("the Help menu shown by Alt+H in " + typing->objectName().toStdString(),
                           [&] { return help->menu()->isVisible(); }));
      help->menu()->close();
    } else {
      EXPECT_TRUE(HelpViewer() && HelpViewer()->isVisible())
          << "Alt+H in " << typing->objectName().toStdString();
    }
  }
  EXPECT_EQ(with_help, static_cast<int>(shell.windows.Children().size()) - kWithoutMenus.size());
  CloseHelp();
}

}  // namespace
}  // namespace tavex
