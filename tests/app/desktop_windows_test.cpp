// The program on a desktop with a window manager (openbox), at the screen
// size of its CTest entry: the main window's frame, every registered window
// and the message boxes as a person sees them. Screenshots go to
// build/screenshots/<window>-<size>.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "platform/ui/message_host.h"
#include "shell/ui/display_support.h"
#include "support/ui/caption_check.h"
#include "support/ui/caption_contrast.h"

namespace tavex {
namespace {

using testing::CaptionCheck;
using testing::FrameOf;
using testing::ScreenshotFolder;

QString ScreenSize() {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  return QString("%1x%2").arg(screen.width()).arg(screen.height());
}

// The picture is for people to look at; no check reads it. The window
// manager redraws a title bar in its own time, with nothing to wait for: a
// moment lets the picture show the new title.
void KeepScreenshot(const QString& name) {
  QTest::qWait(100);
  QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(ScreenshotFolder() + "/" + name +
                                                                 "-" + ScreenSize() + ".png");
}

// Runs `open`, which shows a modal window and returns when it closes; once
// the window is on the screen and framed, `inspect` looks at it and the
// window closes.
void WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
  EXPECT_TRUE(testing::WhileModal<QWidget>(open, [&](QWidget* modal) {
    EXPECT_TRUE(testing::WaitForFrame(modal));
    QApplication::processEvents();  // painted
    inspect(modal);
    modal->close();
  })) << "no modal window showed";
}

class DesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    ASSERT_TRUE(testing::StartOnTheDisplay(shell_, host_));
  }
  void TearDown() override { shell_.main.reset(); }

  testing::ShellFixture shell_{{2000, 2001}};
  testing::TestShellHost host_;
};

TEST_F(DesktopWindows, MainWindowFrameWithItsTitleBarLiesInsideTheAvailableArea) {
  MainWindow& main = *shell_.main;
  const QRect available = main.screen()->availableGeometry();
  // The window manager has framed the window: a title bar above the client area.
  ASSERT_TRUE(testing::WaitFor("a title bar",
                               [&] { return main.geometry().top() > FrameOf(&main).top(); }));
  ASSERT_TRUE(testing::WaitFor("the frame inside the available area",
                               [&] { return available.contains(FrameOf(&main)); }))
      << "frame " << FrameOf(&main).x() << "," << FrameOf(&main).y() << " "
      << FrameOf(&main).width() << "x" << FrameOf(&main).height() << " in " << available.width()
      << "x" << available.height();
  // As wide as the screen leaves room for, its title bar at the top of the area.
  EXPECT_EQ(FrameOf(&main).top(), available.top());
  EXPECT_EQ(FrameOf(&main).width(), available.width());
  // Width / 1.33 high; maximised where the area leaves less room than that.
  const int wanted = static_cast<int>(main.screen()->geometry().width() / 1.33);
  const int frame_height = FrameOf(&main).height() - main.height();
  if (wanted >= available.height() - frame_height) {
    EXPECT_TRUE(main.isMaximized());
    EXPECT_EQ(FrameOf(&main).height(), available.height());
  } else {
    EXPECT_FALSE(main.isMaximized());
    EXPECT_EQ(main.height(), wanted);
  }
  KeepScreenshot("main-window");
}

// The "Formula" button shows the editor, a window of its own: once the
// editor is in front, the button looks as it did before the mouse came.
TEST_F(DesktopWindows, TheFormulaButtonDoesNotStayHighlightedWhileTheEditorIsActive) {
  MainWindow& main = *shell_.main;
  QToolBar* toolbar = main.cToolbar1();
  auto* formula = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbar->actions()[12]));
  ASSERT_NE(formula, nullptr);
  ASSERT_EQ(formula->text(), "Formula");
  QCursor::setPos(main.mapToGlobal(QPoint(main.width() / 2, main.height() - 20)));
  ASSERT_TRUE(
      testing::WaitFor("the pointer away from the button", [&] { return !formula->underMouse(); }));
  QApplication::processEvents();
  const QImage plain = formula->grab().toImage();
  // The pointer over the button, as a person moves it there, then a click.
  QCursor::setPos(formula->mapToGlobal(formula->rect().center()));
  ASSERT_TRUE(
      testing::WaitFor("the pointer over the button", [&] { return formula->underMouse(); }));
  ASSERT_TRUE(testing::WaitFor("the highlight under the pointer",
                               [&] { return formula->grab().toImage() != plain; }));
  QTest::mouseClick(formula, Qt::LeftButton);
  QWidget* editor = main.FormulaEditor(false);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(testing::WaitFor("the editor active", [&] { return editor->isActiveWindow(); }));
  // The button goes back to its look once the editor has taken the focus;
  // a highlight that stays is the fault.
  EXPECT_TRUE(testing::WaitFor("the button as it looked before",
                               [&] { return formula->grab().toImage() == plain; }));
  KeepScreenshot("formula-button");
  editor->hide();
  QCursor::setPos(main.mapToGlobal(QPoint(main.width() / 2, main.height() - 20)));
}

// Opens each registered window as the toolbars do, keeps its screenshot and
// checks that every caption fits its control and reads over the background.
TEST_F(DesktopWindows, EveryRegisteredWindowShowsEveryCaptionWhole) {
  MainWindow& main = *shell_.main;
  QStringList faults;
  auto check = [&](const QString& name, QWidget* window) {
    KeepScreenshot(name);
    CaptionCheck check;
    check.Window(window);
    for (Grid* grid : window->findChildren<Grid*>())
      if (grid->isVisible()) check.Grid(*grid);
    for (const QString& fault : check.faults)
      faults << name + ": " + fault;
    // And readable over the theme at this size.
    for (const QString& fault : testing::UnreadableCaptions(window))
      faults << name + ": " + fault;
    // Check and option boxes draw their indicators as large as their captions' letters.
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
      const bool check = qobject_cast<QCheckBox*>(box) != nullptr;
      if (!box->isVisible() || !(check || qobject_cast<QRadioButton*>(box))) continue;
      QStyleOptionButton option;
      option.initFrom(box);
      const int indicator = box->style()
                                ->subElementRect(check ? QStyle::SE_CheckBoxIndicator
                                                       : QStyle::SE_RadioButtonIndicator,
                                                 &option, box)
                                .height();
      const int letters = QFontMetrics(box->font()).height();
      if (indicator < letters * 6 / 10)
        faults << QString("%1: %2 \"%3\": indicator %4 high beside letters %5 high")
                      .arg(name, box->objectName(), box->text())
                      .arg(indicator)
                      .arg(letters);
    }
  };
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    SCOPED_TRACE(traits.name);
    ChildWindow* window = main.SwitchTo(traits.name);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testing::WaitFor("the window activated", [&] { return window->activated(); }));
    QApplication::processEvents();  // painted
    check(traits.name, window);
    if (QString(traits.name) == "frmTest") {
      // Its ranking's option captions as large as the caption beside them.
      const QLabel* rank = nullptr;
      for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->text().trimmed() == "Rank on:") rank = label;
      ASSERT_NE(rank, nullptr);
      for (const char* option : {"SortByW", "sortbyu"}) {
        auto* box = window->findChild<QRadioButton*>(option);
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->font().pointSizeF(), rank->font().pointSizeF() * 0.8) << option;
      }
    }
  }
  // The windows of the main window's own, each by its toolbar button.
  const struct {
    const char* name;
    int toolbar;
    int button;
    bool modal;
  } owned[] = {
      {"frmFormula", 1, 12, false},
      {"Singleg", 2, 6, true},
      {"frmDownload", 2, 0, true},
  };
  QStringList opened;
  for (const auto& window : owned) {
    SCOPED_TRACE(window.name);
    opened << window.name;
    auto press = [&] {
      if (window.toolbar == 1)
        main.cToolbar1_ButtonClick(window.button);
      else
        main.cToolbar2_ButtonClick(window.button);
    };
    if (window.modal) {
      WhileModal(press, [&](QWidget* shown) {
        EXPECT_EQ(shown->objectName(), window.name);
        check(window.name, shown);
      });
      continue;
    }
    press();
    QWidget* shown = main.FormulaEditor(false);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(testing::WaitForFrame(shown));
    QApplication::processEvents();  // painted
    check(window.name, shown);
    shown->hide();
  }
  EXPECT_EQ(opened, shell_.windows.OwnedWindows()) << "a registered window the test does not open";
  EXPECT_TRUE(faults.isEmpty()) << ScreenSize().toStdString() << "\n"
                                << faults.join("\n").toStdString();
}

// The program's message boxes and its input box: as wide as their titles
// need beside the buttons of the title bar, and every caption whole.
void CheckTitleAndCaptions(QWidget* shown) {
  KeepScreenshot(QString("message-%1").arg(shown->windowTitle().remove(' ').remove('!')));
  // The title bar's text, in the bold font window managers give it, beside
  // its icon and its three buttons, each about as wide as the bar is high.
  const QRect frame = FrameOf(shown);
  const int bar = shown->geometry().top() - frame.top();
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int title = QFontMetrics(bold).horizontalAdvance(shown->windowTitle());
  EXPECT_GE(frame.width(), title + 6 * bar)
      << shown->windowTitle().toStdString() << ": " << title << " in " << frame.width();
  CaptionCheck check;
  check.Window(shown);
  EXPECT_TRUE(check.faults.isEmpty()) << check.faults.join("\n").toStdString();
}

TEST_F(DesktopWindows, MessageBoxesShowTheirTitlesWhole) {
  MessageHost messages(shell_.main.get());
  const struct {
    const char* text;
    const char* title;
  } boxes[] = {
      {"File saved", "File saved"},
      {"Import Complete!", "Import Complete!"},
      {"Please Enter a Date", "Dates"},
      {"That name is not valid.", "Select Formula Template"},
      {"There is currently no log. It will be created when you run a test with the log option "
       "turned on.",
       "No Log Yet"},
      {"OK", ""},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.title);
    WhileModal([&] { messages.ShowMessage(box.text, box.title, MsgIcon::Exclamation); },
               CheckTitleAndCaptions);
  }
  SCOPED_TRACE("input box");
  WhileModal([&] { messages.InputBox("Please enter a filename", "Filename", "File1"); },
             CheckTitleAndCaptions);
}

}  // namespace
}  // namespace tavex
