// Windows destroyed by another program, as `xdotool windowclose` does, on a
// desktop with a window manager (openbox): the program itself (build/tavex)
// with its document viewer, which, modal, gone from the screen but not from
// Qt's view, left the whole program answering nothing, Exit included; the
// main window, which ends the program as its close box does, the viewer
// asking first about its changes; and the formula editor, which its close
// box only hides. Their own CTest entry runs them under
// scripts/with_openbox.sh.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "formulas/ui/formula_editor_window.h"
#include "platform/file_io.h"
#include "shell/ui/display_support.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "support/ui/http_test_server.h"
#include "support/ui/xdotool.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::Xdo;

// A minute: only a fault takes that long.
constexpr int kWaitMs = 60'000;

// The main window's name with its Standings window (and their Help menu);
// the splash window before it bears the program's caption alone.
constexpr char kMainWindow[] = "^Tavex [0-9]+ - \\[";

// The first window on the screen whose name matches a pattern, or an empty
// text; waits for one (or for none, `gone`) a minute at most, or `wait_ms`.
QString WaitForWindow(const QString& pattern, bool gone = false, int wait_ms = kWaitMs) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < wait_ms) {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
    search.waitForFinished(kWaitMs);
    const QString found = QString::fromUtf8(search.readAllStandardOutput()).section('\n', 0, 0);
    if (found.isEmpty() == gone) return found;
    QThread::msleep(100);
  }
  return gone ? "still there" : "";
}

// Keys typed into the window, made active first.
void KeysTo(const QString& window, const QStringList& keys) {
  Xdo({"windowactivate", "--sync", window});
  for (const QString& key : keys)
    Xdo({"key", "--delay", "100", key});
}

class ViewerOnTheDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    if (!testing::XdotoolFound()) GTEST_SKIP() << "needs xdotool";
    // The program folder with two seasons, a settings store whose version
    // file is on a server of the test: Help, Check for Update shows the
    // outcome in the viewer.
    const fs::path home = folder.path() / "home";
    const fs::path site = folder.path() / "site";
    const fs::path settings = folder.path() / "config" / "Tavex";
    for (const fs::path& made : {home, site, settings})
      fs::create_directories(made);
    testing::CopySeasons(home, {2000, 2001});
    fs::copy_file(testing::SeasonDataFolder() / "default.fla", home / "default.fla");
    std::ofstream(site / "version.txt", std::ios::binary)
        << "Version = 1.0.0\nDownloadURL = http://www.tavex.example/setup.exe\n"
           "CustomData = {\\rtf1 Tavex\\par\n--end--\nOtherData = Thank you.}\n--end--\n";
    server = std::make_unique<testing::HttpTestServer>(site);
    std::ofstream(settings / "Tavex.ini")
        << "[Settings]\nVersionFileURL=" << server->Url("version.txt").toStdString() << "\n";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TAVEX_HOME", QString::fromStdString(home.string()));
    environment.insert("XDG_CONFIG_HOME",
                       QString::fromStdString((folder.path() / "config").string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString(TAVEX_BUILD_DIR) + "/tavex", {});
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    main = WaitForWindow(kMainWindow);
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    update = home / "update.rtf";
  }
  void TearDown() override {
    if (program.state() == QProcess::NotRunning) return;
    program.kill();
    program.waitForFinished(kWaitMs);
  }
  // Help, Check for Update: the viewer over the main window. The keys are
  // typed again until it shows (a minute at most): the menus rest while the
  // program loads its first season.
  QString ShowTheViewer() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWaitMs) {
      KeysTo(main, {"Escape", "alt+h", "c"});
      if (const QString viewer = WaitForWindow("^Editing ", false, 5'000); !viewer.isEmpty())
        return viewer;
    }
    return "";
  }
  // The viewer's question about its change, answered with a key.
  void AnswerTheQuestion(const QString& key) {
    const QString question = WaitForWindow("^Tavex$");
    ASSERT_FALSE(question.isEmpty()) << "no question about the change";
    KeysTo(question, {key});
  }
  // The viewer closed by Escape, its change dropped (No): gone, the file as
  // it was.
  void DropTheChange(const QString& viewer, const std::optional<std::string>& written) {
    KeysTo(viewer, {"Escape"});
    ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion("n"));
    EXPECT_TRUE(WaitForWindow("^Editing ", true).isEmpty()) << "the viewer stayed";
    EXPECT_EQ(ReadFileBytes(update), written);
  }
  // The program has ended, and well.
  void ExpectEndedWell() {
    ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
  }

  testing::TempFolder folder;
  std::unique_ptr<testing::HttpTestServer> server;
  QProcess program;
  QString main;
  fs::path update;
};

TEST_F(ViewerOnTheDesktop, AViewerDestroyedByAnotherProgramLeavesTheProgramAnswering) {
  // 1. The viewer destroyed: gone, and the main window answers at once,
  // showing the viewer again.
  QString viewer = ShowTheViewer();
  ASSERT_FALSE(viewer.isEmpty()) << "no viewer showed";
  Xdo({"windowclose", viewer});
  EXPECT_TRUE(WaitForWindow("^Editing ", true).isEmpty()) << "the viewer stayed";
  viewer = ShowTheViewer();
  ASSERT_FALSE(viewer.isEmpty()) << "the program did not answer";
  // 2. Destroyed with a change typed in it: its question, as the close box
  // asks it; answered Cancel, the viewer comes back, its change kept.
  const std::optional<std::string> written = ReadFileBytes(update);
  ASSERT_TRUE(written.has_value());
  KeysTo(viewer, {"ctrl+End", "x"});
  Xdo({"windowclose", viewer});
  ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion("Escape"));
  viewer = WaitForWindow("^Editing ");
  ASSERT_FALSE(viewer.isEmpty()) << "the viewer did not come back";
  // 3. Closed by Escape, its change dropped (No): the file as it was.
  ASSERT_NO_FATAL_FAILURE(DropTheChange(viewer, written));
  // 4. File, Exit: the program ends, and well.
  KeysTo(main, {"alt+f", "x"});
  ExpectEndedWell();
}

TEST_F(ViewerOnTheDesktop, TheMainWindowDestroyedByAnotherProgramEndsTheProgram) {
  // Nothing unsaved: the program ends as by the main window's close box, and well.
  Xdo({"windowclose", main});
  ExpectEndedWell();
}

TEST_F(ViewerOnTheDesktop, TheMainWindowDestroyedAsksAboutTheViewersChangeFirst) {
  // 1. The main window destroyed under the viewer with a change typed in it:
  // the viewer's question first; answered Cancel, the main window shows
  // again, the viewer over it with its change, and the program goes on.
  QString viewer = ShowTheViewer();
  ASSERT_FALSE(viewer.isEmpty()) << "no viewer showed";
  const std::optional<std::string> written = ReadFileBytes(update);
  ASSERT_TRUE(written.has_value());
  KeysTo(viewer, {"ctrl+End", "x"});
  Xdo({"windowclose", main});
  ASSERT_NO_FATAL_FAILURE(AnswerTheQuestion("Escape"));
  main = WaitForWindow(kMainWindow);
  ASSERT_FALSE(main.isEmpty()) << "the main window did not show again";
  ASSERT_EQ(program.state(), QProcess::Running);
  viewer = WaitForWindow("^Editing ");
  ASSERT_FALSE(viewer.isEmpty()) << "the viewer went";
  // 2. The viewer closed by Escape, its change dropped (No): the program
  // answers, the file as it was.
  ASSERT_NO_FATAL_FAILURE(DropTheChange(viewer, written));
  // 3. The main window shown again answers its keys: the viewer once more.
  viewer = ShowTheViewer();
  ASSERT_FALSE(viewer.isEmpty()) << "the program did not answer";
  // 4. Destroyed again under the viewer, nothing unsaved: the program ends,
  // and well.
  Xdo({"windowclose", main});
  ExpectEndedWell();
}

TEST(WindowsDestroyedOnTheDesktop, TheFormulaEditorDestroyedShowsAgainWhenOpened) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
  if (!testing::XdotoolFound()) GTEST_SKIP() << "needs xdotool";
  testing::ShellFixture shell{{2000, 2001}};
  testing::RealBoxesHost host;
  fs::copy_file(testing::SeasonDataFolder() / "default.fla", shell.folder.path() / "default.fla");
  ASSERT_TRUE(testing::StartOnTheDisplay(shell, host));
  // The editor, opened with the toolbar's button, then destroyed: hidden, as
  // by its close box, which keeps it.
  QToolBar* toolbar = shell.main->cToolbar1();
  QWidget* button = toolbar->widgetForAction(toolbar->actions().at(12));
  const QPoint formula = button->mapToGlobal(button->rect().center());
  FormulaEditorWindow* editor = nullptr;
  testing::ClickAt(formula);
  ASSERT_TRUE(testing::WaitFor("the editor", [&] {
    editor = dynamic_cast<FormulaEditorWindow*>(shell.main->FormulaEditor(false));
    return editor && editor->isVisible();
  }));
  ASSERT_TRUE(testing::WaitForFrame(editor));
  const QPointer<FormulaEditorWindow> kept = editor;
  Xdo({"windowclose", QString::number(editor->winId())});
  ASSERT_TRUE(testing::WaitFor("the editor hidden", [&] { return !kept || !kept->isVisible(); }));
  ASSERT_FALSE(kept.isNull()) << "the editor was unloaded";
  // Opened again: on the screen, in a window of its own, the main window
  // answering.
  testing::ClickAt(formula);
  ASSERT_TRUE(testing::WaitFor("the editor on the screen again", [&] {
    return editor->isVisible() && editor->windowHandle()->isExposed();
  }));
  ASSERT_FALSE(kept.isNull());  // kept, as by its close box, with what was typed in it
  EXPECT_EQ(kept, editor);
  EXPECT_FALSE(
      WaitForWindow("^" + QRegularExpression::escape(editor->windowTitle()) + "$").isEmpty());
  shell.main.reset();
  host.UnloadSplash();
}

}  // namespace
}  // namespace tavex
