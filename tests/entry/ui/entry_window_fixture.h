#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "season/season_file.h"
#include "shell/ui/shell_fixture.h"

namespace tavex::testing {

// The program started on copies of real seasons (2000 and 2001 unless told
// otherwise), its main window active, for the data-entry windows.
class EntryWindowTest : public ::testing::Test {
 protected:
  explicit EntryWindowTest(std::initializer_list<int> years = {2000, 2001}) : shell(years) {}

  void SetUp() override {
    ASSERT_TRUE(shell.Start());
    shell.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main.get(), kWaitMs));
  }

  // Chooses a week in the main window's week box.
  void SelectWeek(const QString& week) {
    ASSERT_TRUE(shell.SelectWeek(week)) << week.toStdString();
    Settle();
  }

  // Presses a toolbar button by its caption, as the user opens a window.
  void PressToolbarButton(const QString& caption) {
    for (QToolBar* toolbar : {shell.main->cToolbar1(), shell.main->cToolbar2()})
      for (QAction* action : toolbar->actions())
        if (action->iconText() == caption) {
          ASSERT_TRUE(action->isEnabled()) << caption.toStdString();
          action->trigger();
          Settle();
          return;
        }
    FAIL() << "no toolbar button " << caption.toStdString();
  }

  Session& session() { return shell.state.session; }
  std::filesystem::path File(int year) const { return SeasonFilePath(shell.folder.path(), year); }
  std::string Bytes(int year) const { return ReadFileBytes(File(year)).value_or(""); }
  GameRecord Record(int year, int n) const {
    GameRecord record;
    EXPECT_TRUE(ReadGameRecord(File(year), n, record)) << year << " record " << n;
    return record;
  }
  // The game slot of a game of a week, from 0.
  int Slot(int year, int week, int game) {
    return SeasonArrays::SlotIndex(WeekIndexOf(session().Arrays, year, week), game);
  }
  // Offsets where a season file now differs from `before`.
  std::vector<size_t> Changed(int year, const std::string& before) const {
    const std::string now = Bytes(year);
    std::vector<size_t> at;
    for (size_t i = 0; i < std::max(now.size(), before.size()); ++i)
      if (i >= now.size() || i >= before.size() || now[i] != before[i]) at.push_back(i);
    return at;
  }
  // The file offset of byte `offset` of record n (from 1).
  static size_t At(int record, size_t offset) {
    return (record - 1) * size_t{kGameRecordSize} + offset;
  }
  // Makes a season file read-only, as chmod a-w does.
  void MakeReadOnly(int year) {
    namespace fs = std::filesystem;
    fs::permissions(File(year),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  // Puts a season file out of reach: a folder in its place.
  void ReplaceFileByFolder(int year) {
    std::filesystem::remove(File(year));
    std::filesystem::create_directory(File(year));
  }

  ShellFixture shell;
};

}  // namespace tavex::testing
