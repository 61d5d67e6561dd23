// A dialog object's ShowHelp on the program's help page.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <cerrno>
#include <cstring>

#include "components/common_dialog.h"
#include "components/help_engine.h"
#include "shell/ui/help_viewer.h"
#include "support/temp_folder.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

// Sets a dialog object's help properties, calls ShowHelp and checks where the shared help viewer
// ends up, or which error is raised. The fixture points the owner window at a temporary folder for
// its help file and makes that window the dialog's owner. Each test then goes through Shown(),
// which lets pending events finish before it reads the viewer. The viewer is reached through
// HelpViewer() rather than held here, so the destructor has to close it.
class DialogHelp : public ::testing::Test {
 protected:
  DialogHelp() {
    owner.resize(400, 300);
    SetHelpFile(owner, folder.path().string());
    dialog.SetHwnd(&owner);
  }
  ~DialogHelp() override {
    CloseHelp();
    QTest::qWait(20);  // the closed viewer deleted, as any wait's end deletes what is due
    InstallHelpEngine(nullptr);
  }

  // The section the help viewer shows; "closed" when it is not open.
  std::string Shown() {
    testing::Settle();
    if (!HelpViewer() || !HelpViewer()->isVisible()) return "closed";
    auto* page = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(page->source().fileName(), "Tavex.html");
    return page->source().fragment().toStdString();
  }

  // Members are destroyed in reverse order, so the dialog goes before the owner it points to, and
  // the folder goes last.
  testing::TempFolder folder;
  QWidget owner;
  cCommonDialog dialog;
};

TEST_F(DialogHelp, ContextsKeysAndContentsOpenTheHelpPageThere) {
  const struct {
    int32_t command;
    const char* context;
    const char* key;
    const char* shown;
  } cases[] = {
      {1, "Test Formula", "", "test-formula"},
      {8, "Enter Lines", "", "enter-lines"},
      {1, "No Such Window", "", ""},  // the start of the page
      {257, "", "strength", "power-ratings-strength-of-schedule"},
      {261, "", "Consensus", "predictions"},
      {3, "Statistics", "strength", ""},
      {4, "", "", "help"},
      {2, "", "", "closed"},
  };
  // One dialog serves all rows, so each row sets all three properties again. Row order matters
  // too: command 4 leaves the page open at "help", and command 2 must then close it.
  for (const auto& c : cases) {
    dialog.SetHelpCommand(c.command);
    dialog.SetHelpContext(c.context);
    dialog.SetHelpKey(c.key);
    dialog.ShowHelp();
    EXPECT_EQ(Shown(), c.shown) << c.command << " " << c.context << c.key;
  }
}

TEST_F(DialogHelp, InvalidCommandsAndMissingFilesRaise) {
  const struct {
    int32_t command;
    const char* file;
    int number;
    // A std::string keeps its own copy, since a later strerror call may overwrite the text
    // returned earlier.
    std::string description;
  } cases[] = {
      {515, "", kErrInvalidHelpCommand, "Invalid WinHelp Command Passed to ShowHelp function."},
      {513, "", kErrInvalidHelpCommand, "Invalid WinHelp Command Passed to ShowHelp function."},
      {3, "Other.html", ENOENT, std::strerror(ENOENT)},
      {99, "", EINVAL, std::strerror(EINVAL)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    dialog.SetHelpCommand(c.command);
    dialog.SetHelpFile(c.file);
    try {
      dialog.ShowHelp();
      // Reached only when ShowHelp returns without throwing; the failure is not fatal, so the
      // remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), c.number);
      EXPECT_EQ(error.description(), c.description);
      EXPECT_EQ(error.source(), "Tavex.cCommonDialog");
    }
    EXPECT_EQ(Shown(), "closed");
  }
}

TEST_F(DialogHelp, SetHelpPositionPlacesTheHelpWindow) {
  // The right half of the work area, its whole height.
  dialog.SetHelpPosition(512, 0, 512, 1024, 1);
  dialog.SetHelpCommand(3);
  dialog.ShowHelp();
  // Fatal on purpose: "closed" would mean there may be no viewer to dereference below.
  ASSERT_EQ(Shown(), "");
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect placed = HelpViewer()->geometry();
  // Positions count in 1024ths of the work area: with a width of 1280, 512 gives 640. The
  // tolerance of 1 absorbs rounding.
  EXPECT_NEAR(placed.left(), area.left() + area.width() / 2, 1);
  EXPECT_NEAR(placed.width(), area.width() / 2, 1);
  EXPECT_NEAR(placed.height(), area.height(), 1);
  // An open window moves at once.
  dialog.SetHelpPosition(0, 0, 256, 256, 1);
  testing::Settle();
  EXPECT_NEAR(HelpViewer()->geometry().width(), area.width() / 4, 1);
}

}  // namespace
}  // namespace tavex
