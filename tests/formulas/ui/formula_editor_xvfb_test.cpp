/*
 * Starts the whole program on an X display, clicks a real toolbar button and checks the formula
 * editor twice: as it opens, and again once the theme is taken away. The formula file goes into
 * the program folder before the start, and each window is waited for until exposed, since clicks
 * and screen pictures depend on that. Pictures are saved along the way.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include "formulas/ui/formula_editor_window.h"
#include "shell/ui/shell_fixture.h"
#include "support/ui/screenshots.h"

namespace tavex {
namespace {

// The real program on an X display (the StartupUnderXvfb entry of CTest):
// the toolbar's "Formula" button opens the editor over the main window.
TEST(StartupUnderXvfb, TheFormulaButtonShowsTheEditorOverTheMainWindow) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  testing::ShellFixture shell({2000, 2001});
  std::filesystem::copy_file(testing::SeasonDataFolder() / "default.fla",
                             shell.folder.path() / "default.fla");
  ASSERT_TRUE(shell.Start());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.main.get(), testing::kWaitMs));
  QToolBar* toolbar = shell.main->cToolbar1();
  // An action is no widget, so the button that draws it is looked up and clicked in its middle, as
  // a user would.
  QTest::mouseClick(toolbar->widgetForAction(toolbar->actions().at(12)), Qt::LeftButton);
  auto* editor = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, testing::kWaitMs));
  editor->repaint();  // drawn at once, for the pictures
  const QImage screen = testing::ScreenPicture();
  screen.save(testing::ScreenshotFolder() + "/formula-editor-over-main.png");
  editor->grab().toImage().save(testing::ScreenshotFolder() + "/formula-editor.png");

  EXPECT_EQ(editor->windowTitle(), "Formula");
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->size(), QSize(517, 247));
  EXPECT_EQ(editor->Combo2()->currentText(), "default.fla");
  EXPECT_EQ(editor->txtFla(2)->text(), "10");
  EXPECT_EQ(shell.main->formulaNameLabel()->text(), "default");
  EXPECT_TRUE(shell.main->formulaNameLabel()->isVisible());

  // Without a theme the window is navy; its frames and captions stay grey
  // under black text. Looked at as it is waited for.
  auto* caption = editor->findChild<QLabel*>("ctlLabel1");  // "H.F.A."
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), " H.F.A.");
  shell.main->ThemeMenuChoice(MainWindow::kThemeNone);
  const QColor navy(0, 0, 128);
  const auto light = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
  QImage plain;
  QStringList faults;
  EXPECT_TRUE(testing::WaitUntilNoneFound(
      "the editor navy, its frames and captions light",
      [&] {
        // Each try grabs a fresh picture and lists what is still wrong, so plain ends up holding
        // the last one looked at, which is saved below.
        QStringList found;
        plain = editor->grab().toImage();
        // In a window of 517 by 247 this is the pixel at (514, 244), clear of the frames.
        if (plain.pixelColor(editor->width() - 3, editor->height() - 3) != navy)
          found << "not navy";
        for (QGroupBox* frame : {editor->fraDatabase(), editor->fraOptions()}) {
          // geometry() is in the parent's coordinates, which fit the grab for frames lying
          // directly on the editor.
          const QPoint inside = frame->geometry().center();
          if (!light(plain.pixelColor(inside.x(), frame->geometry().bottom() - 3)))
            found << frame->objectName() + " not light";
        }
        if (!light(plain.pixelColor(caption->geometry().topLeft() + QPoint(1, 1))))
          found << "the caption not light";
        return found;
      },
      faults))
      << faults.join(", ").toStdString();
  plain.save(testing::ScreenshotFolder() + "/formula-editor-no-theme.png");
  // The main window goes while the rest of the fixture still exists.
  shell.main.reset();
}

}  // namespace
}  // namespace tavex
