/*
 * Throws std::bad_alloc out of timers, clicks, key presses and menu commands, and checks that the
 * program goes on and shows one message about the work that was ended. Each test sets up work that
 * throws, has Qt deliver the event, then reads the recorded text. The text depends on the
 * command's caption, the window's title and the number of files written before the throw. Tests
 * that cause several failures clear the messages before each one.
 */
#include "shell/ui/program_application.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/temp_folder.h"
#include "support/ui/out_of_memory_messages.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

// The program's application object with the messages it shows recorded.
class ProgramApplicationTest : public ::testing::Test {
 protected:
  testing::OutOfMemoryMessages recorded;
  // Refers to the recorder's own list, so it must stay declared after `recorded`, and clearing it
  // clears the recorder.
  std::vector<std::string>& messages = recorded.said;
};

TEST_F(ProgramApplicationTest, MemoryThatRunsOutEndsThePieceOfWorkNotTheProgram) {
  // A handler that cannot have the memory it asks for, then one that can.
  bool before = false, after = false;
  QTimer::singleShot(0, [&] {
    before = true;
    throw std::bad_alloc();
  });
  // Started after the throwing timer; that it still fires shows the event loop outlived the
  // exception.
  QTimer::singleShot(0, [&] { after = true; });
  EXPECT_TRUE(testing::WaitFor("the events after it", [&] { return after; }));
  EXPECT_TRUE(before);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "There was not enough memory to finish what was being done, so it was ended. "
            "Nothing was written.");
}

// A window of the program's kind: a title, a button and a menu.
struct TitledWindow {
  explicit TitledWindow(const char* title) {
    window.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&window);
    // The ampersand marks the shortcut key. The expected messages have the caption without it:
    // "&Import" becomes "Import".
    button = new QPushButton("&Import", &window);
    layout->addWidget(button);
    menu = new QMenu("&File", &window);
    window.show();
  }
  // Owns the button and the menu as child widgets, so the raw pointers below are valid only as
  // long as the window.
  QWidget window;
  QPushButton* button;
  QMenu* menu;
};

TEST_F(ProgramApplicationTest, TheMessageNamesTheCommandAndItsWindow) {
  const std::string ended = ", so it was ended. Nothing was written.";
  const struct {
    const char* how;
    // Ties `work` to one kind of event and then causes that event, so the exception leaves through
    // Qt's own delivery and not through a direct call.
    std::function<void(TitledWindow&, const std::function<void()>& work)> start;
    std::string message;
  } cases[] = {
      {"a button clicked",
       [](TitledWindow& w, const std::function<void()>& work) {
         QObject::connect(w.button, &QPushButton::clicked, work);
         QTest::mouseClick(w.button, Qt::LeftButton);
       },
       "There was not enough memory to finish \"Import\" in the Input Stats window" + ended},
      {"a button pressed with the keyboard",
       [](TitledWindow& w, const std::function<void()>& work) {
         QObject::connect(w.button, &QPushButton::clicked, work);
         QTest::keyClick(w.button, Qt::Key_Space);
       },
       "There was not enough memory to finish \"Import\" in the Input Stats window" + ended},
      {"a menu command chosen",
       [](TitledWindow& w, const std::function<void()>& work) {
         // Both the ampersand and the trailing dots must go: "&Print..." is reported as "Print".
         QAction* print = w.menu->addAction("&Print...", work);
         w.menu->popup(w.window.mapToGlobal(QPoint(0, 0)));
         ASSERT_TRUE(QTest::qWaitForWindowExposed(w.menu));
         // Return triggers the menu's current action, so one has to be made current first.
         w.menu->setActiveAction(print);
         QTest::keyClick(w.menu, Qt::Key_Return);
       },
       "There was not enough memory to finish \"Print\" in the Input Stats window" + ended},
      {"a timer of the window",
       [](TitledWindow& w, const std::function<void()>& work) {
         // A timer has no caption to quote, so the message falls back to the window's title.
         // Making the window its parent is what links the two.
         auto* timer = new QTimer(&w.window);
         timer->setSingleShot(true);
         QObject::connect(timer, &QTimer::timeout, work);
         timer->start(0);
         ASSERT_TRUE(testing::WaitFor("the timer", [timer] { return !timer->isActive(); }));
       },
       "There was not enough memory to finish the work of the Input Stats window" + ended},
  };
  for (const auto& c : cases) {
    messages.clear();
    // A new window for each case, so work connected in an earlier case cannot run again.
    TitledWindow w("Input Stats");
    bool ran = false;
    c.start(w, [&] {
      ran = true;
      throw std::bad_alloc();
    });
    // Clicks and key presses have already run the work inside `start`, so this wait then ends at
    // once.
    EXPECT_TRUE(testing::WaitFor("the work to run", [&] { return ran; })) << c.how;
    ASSERT_EQ(messages.size(), 1u) << c.how;
    EXPECT_EQ(messages[0], c.message) << c.how;
  }
}

TEST_F(ProgramApplicationTest, TheMessageSaysWhatWasWrittenBeforeMemoryRanOut) {
  testing::TempFolder folder;
  TitledWindow w("Predictions");
  w.button->setText("Con&sensus");
  // Captured by reference: the handler is connected once, and each round below changes how many
  // files it writes.
  int writes = 0;
  QObject::connect(w.button, &QPushButton::clicked, [&] {
    // With 3 this writes r0.htm, r1.htm and r2.htm. The round before has already written r0.htm,
    // yet the message must say 3 and not 4: the count covers just the command that was ended.
    for (int i = 0; i < writes; ++i)
      ASSERT_EQ(WriteFileAtomically(folder.path() / ('r' + std::to_string(i) + ".htm"), "r"), "");
    throw std::bad_alloc();
  });
  const std::string ended =
      "There was not enough memory to finish \"Consensus\" in the Predictions window, so it was "
      "ended. ";
  for (const auto& [files, said] :
       std::vector<std::pair<int, std::string>>{{0, "Nothing was written."},
                                                {1, "It had written 1 file before then."},
                                                {3, "It had written 3 files before then."}}) {
    messages.clear();
    writes = files;
    QTest::mouseClick(w.button, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u) << files;
    EXPECT_EQ(messages[0], ended + said);
  }
}

}  // namespace
}  // namespace tavex
