#include "entry/ui/input_stats_window.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTextBrowser>

#include "entry/ui/entry_window_fixture.h"
#include "platform/numbers.h"
#include "season/team_tables.h"
#include "shell/ui/help_viewer.h"

namespace tavex {
namespace {

// Boxes used below.
constexpr int kAwayScore = 3;
constexpr int kAwayFirstDowns = 4;
constexpr int kAwayRushYards = 6;
constexpr int kAwayTopMin = 18;

class InputStatsTest : public testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    SelectWeek("Wk 2 of 2001");
    PressToolbarButton("Input Stats");
  }
  InputStatsWindow& window() {
    auto* w = dynamic_cast<InputStatsWindow*>(shell.main->activeChild());
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // The record the window shows.
  int ShownRecord() { return window().game() ? window().game()->record : 0; }
  // Types into a control as the user does: the focus in, the old text selected.
  void Type(QWidget* control, const QString& keys) {
    control->setFocus(Qt::MouseFocusReason);
    testing::Settle();
    if (auto* combo = qobject_cast<QComboBox*>(control)) control = combo->lineEdit();
    if (auto* text = qobject_cast<QLineEdit*>(control)) text->selectAll();
    QTest::keyClicks(control, keys);
  }
  void Key(QWidget* control, Qt::Key key) {
    QTest::keyClick(control, key);
    testing::Settle();
  }
};

TEST_F(InputStatsTest, OpensFromItsToolbarButtonWithMenusAndTheTabOrderOfTheGame) {
  InputStatsWindow& w = window();
  EXPECT_EQ(w.windowName(), "FORM2");
  EXPECT_EQ(shell.main->windowTitle(), "Tavex 2001 - [Input Stats]");
  // The first game of the week: record 16, Wk 2 of 2001.
  EXPECT_EQ(ShownRecord(), 16);
  const GameRecord r = Record(2001, 16);
  EXPECT_EQ(w.cboAway()->currentText().toStdString(), TeamNameOf(r.AwayTeam, 2001, true));
  EXPECT_EQ(w.cboHome()->currentText().toStdString(), TeamNameOf(r.HomeTeam, 2001, true));
  EXPECT_EQ(w.cboAway()->count(), 31);
  EXPECT_EQ(w.cboAway()->itemData(w.cboAway()->currentIndex()).toInt(), r.AwayTeam);
  EXPECT_EQ(w.cboSurface()->count(), 4);
  EXPECT_EQ(w.txtData(kAwayScore)->text().toStdString(), std::to_string(r.AwayScore));

  // The menus the main window shows for it.
  QStringList menus;
  for (QAction* menu : shell.main->menuBar()->actions())
    menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Navigate", "", "&Help"}));
  QStringList navigate;
  for (QAction* item : w.menus()[1]->actions())
    navigate << item->text();
  EXPECT_EQ(navigate, (QStringList{"&First Game", "&Previous Game", "&Next Game", "&Last Game"}));
  EXPECT_EQ(w.mnuPrint()->text(), "&Print");

  // Tab runs through the clubs, the date, the surface, the line and total, the box scores.
  QStringList expected = {"cboAway", "cboHome", "txtData0", "cboSurface", "txtData1", "txtData2"};
  for (int box = 3; box < kEntryBoxes; ++box)
    expected << QString("txtData%1").arg(box);
  w.cboAway()->setFocus(Qt::TabFocusReason);
  testing::Settle();
  QStringList order;
  for (int i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty() && focus->parentWidget())
      focus = focus->parentWidget();  // a club box's own edit field
    order << (focus ? focus->objectName() : "(none)");
    Key(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(order, expected);
  // Moving through the untouched game saved nothing.
  EXPECT_EQ(Bytes(2001), ReadFileBytes(testing::SeasonDataFolder() / "2001.nfl").value_or(""));

  // Help opens the page at the window's section.
  w.menus().back()->actions().front()->trigger();
  ASSERT_NE(HelpViewer(), nullptr);
  auto* browser = HelpViewer()->findChild<QTextBrowser*>("helpBrowser");
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().fragment(), "input-stats");
  EXPECT_TRUE(browser->toPlainText().contains("Date must be in the format MM/DD/YYYY"));
  CloseHelp();
}

TEST_F(InputStatsTest, NavigationStaysWithinTheWeekAndNeverSaves) {
  const std::string before = Bytes(2001);
  const struct {
    const char* week;
    int first, last;
  } weeks[] = {{"Wk 2 of 2001", 16, 29}, {"Wk 21 of 2001", 259, 259}};
  for (const auto& c : weeks) {
    SCOPED_TRACE(c.week);
    SelectWeek(c.week);
    InputStatsWindow& w = window();
    EXPECT_EQ(ShownRecord(), c.first);
    w.cmdPrev()->click();
    EXPECT_EQ(ShownRecord(), c.first);
    for (int i = 0; i < 20; ++i)
      w.cmdNext()->click();
    EXPECT_EQ(ShownRecord(), c.last);
    EXPECT_EQ(session().Records.CurrentGame, c.last - c.first);
    w.cmdFirst()->click();
    EXPECT_EQ(ShownRecord(), c.first);
    w.cmdLast()->click();
    EXPECT_EQ(ShownRecord(), c.last);
    // The menu commands press the buttons.
    w.mnuFirst()->trigger();
    EXPECT_EQ(ShownRecord(), c.first);
    w.mnuNext()->trigger();
    EXPECT_EQ(ShownRecord(), std::min(c.first + 1, c.last));
    w.mnuLast()->trigger();
    EXPECT_EQ(ShownRecord(), c.last);
    w.mnuPrev()->trigger();
    EXPECT_EQ(ShownRecord(), std::max(c.last - 1, c.first));
  }
  // Another week starts at its first game.
  SelectWeek("Wk 2 of 2001");
  EXPECT_EQ(ShownRecord(), 16);
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(InputStatsTest, EnterKeepsTheTextMovesOnAndSaves) {
  InputStatsWindow& w = window();
  QLineEdit* score = w.txtData(kAwayScore);
  Type(score, "2a4");
  EXPECT_EQ(score->text(), "24");
  const std::vector<int16_t> before = session().Arrays.GameData;
  Key(score, Qt::Key_Return);
  EXPECT_EQ(score->text(), "24");
  EXPECT_TRUE(w.txtData(kAwayFirstDowns)->hasFocus());
  EXPECT_EQ(Record(2001, 16).AwayScore, 24);
  const int slot = Slot(2001, 2, 0);
  EXPECT_EQ(session().Arrays.GameData[slot + SlotAwayScore], 24);
  std::vector<int16_t> expected = before;
  expected[slot + SlotAwayScore] = 24;
  EXPECT_EQ(session().Arrays.GameData, expected);

  // The key filter: digits, "-" and "." everywhere, "/" in the date box only.
  const struct {
    int box;
    const char* typed;
    const char* kept;
  } keys[] = {{kAwayFirstDowns, "1/2x-.", "12-."}, {kDateBox, "9/1x/2001", "9/1/2001"}};
  for (const auto& c : keys) {
    QLineEdit* box = w.txtData(c.box);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->text(), c.kept) << c.typed;
  }
  EXPECT_TRUE(shell.host.messages.empty());

  // A game of the older season goes to its own file and its own week.
  const std::string season_2000 = Bytes(2000);
  w.txtData(kAwayFirstDowns)->setText("12");
  SelectWeek("Wk 5 of 2000");
  ASSERT_EQ(w.game()->year, 2000);
  Type(w.txtData(kAwayScore), "3");
  Key(w.txtData(kAwayScore), Qt::Key_Return);
  EXPECT_EQ(Record(2000, w.game()->record).AwayScore, 3);
  EXPECT_EQ(session().Arrays.GameData[Slot(2000, 5, 0) + SlotAwayScore], 3);
  EXPECT_NE(Bytes(2000), season_2000);
}

// A click on another box before Enter's move has run: the move does not
// take the focus from the box clicked, and the keys typed next land there.
TEST_F(InputStatsTest, ABoxClickedRightAfterEnterKeepsTheKeysTypedNext) {
  InputStatsWindow& w = window();
  QLineEdit* score = w.txtData(kAwayScore);
  QLineEdit* rush = w.txtData(kAwayRushYards);
  const GameRecord stored = Record(2001, 16);
  Type(score, "24");
  QTest::keyClick(score, Qt::Key_Return);  // its move not run yet
  QTest::mouseClick(rush, Qt::LeftButton);
  testing::Settle();
  EXPECT_TRUE(rush->hasFocus());
  rush->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), "131");
  Key(QApplication::focusWidget(), Qt::Key_Tab);
  const GameRecord saved = Record(2001, 16);
  EXPECT_EQ(saved.AwayScore, 24);
  EXPECT_EQ(saved.AwayRushYards, 131);
  EXPECT_EQ(saved.AwayPassYards, stored.AwayPassYards);
  EXPECT_EQ(w.txtData(kAwayRushYards + 1)->text().toStdString(),
            std::to_string(stored.AwayPassYards));
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(InputStatsTest, ARefusedValueIsNamedKeepsItsTextAndGetsTheFocusBack) {
  InputStatsWindow& w = window();
  const std::string file = Bytes(2001);
  const std::vector<int16_t> data = session().Arrays.GameData;
  const std::vector<float> lines = session().Arrays.GameLines;
  const struct {
    QWidget* control;
    const char* typed;
    Qt::Key leave;
    std::string message;
  } cases[] = {
      {w.txtData(kAwayScore), "256", Qt::Key_Return,
       "Away Score must be a whole number from 0 to 255, not \"256\"."},
      {w.txtData(kAwayScore), "-1", Qt::Key_Tab,
       "Away Score must be a whole number from 0 to 255, not \"-1\"."},
      {w.txtData(kAwayRushYards), "40000", Qt::Key_Return,
       "Away Rushing Yards must be a whole number from -32768 to 32767, not \"40000\"."},
      {w.txtData(kDateBox), "13/45", Qt::Key_Return, "Date must be in the format MM/DD/YYYY"},
      {w.txtData(kDateBox), "13/45/2001", Qt::Key_Tab,
       "Date \"13/45/2001\" does not exist: there is no month 13; the format is MM/DD/YYYY."},
      {w.txtData(kDateBox), "2/29/2002", Qt::Key_Return,
       "Date \"2/29/2002\" does not exist: February 2002 has 28 days."},
      // Lines and totals the stat file's import would refuse.
      {w.txtData(kLineBox), "99999", Qt::Key_Return,
       "Line must be a number from -100 to 100, not \"99999\"."},
      {w.txtData(kTotalBox), "250", Qt::Key_Tab,
       "Total must be a number from 0 to 200, not \"250\"."},
      {w.cboAway(), "Boston", Qt::Key_Tab,
       "Away Team \"Boston\" names no team of 2001; pick one from the list."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* combo = qobject_cast<QComboBox*>(c.control);
    auto text = [&] {
      return combo ? combo->currentText() : qobject_cast<QLineEdit*>(c.control)->text();
    };
    const QString shown = text();
    Type(c.control, c.typed);
    Key(QApplication::focusWidget(), c.leave);
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(text(), c.typed);
    EXPECT_TRUE(c.control->hasFocus());
    EXPECT_EQ(Bytes(2001), file);
    EXPECT_EQ(session().Arrays.GameData, data);
    EXPECT_EQ(session().Arrays.GameLines, lines);
    // Navigation does not lose the text either.
    shell.host.messages.clear();
    w.cmdNext()->click();
    testing::Settle();
    EXPECT_EQ(ShownRecord(), 16);
    EXPECT_EQ(text(), c.typed);
    EXPECT_EQ(shell.host.messages.size(), 1u);
    // Put back, it saves nothing and says nothing.
    if (combo)
      combo->setEditText(shown);
    else
      qobject_cast<QLineEdit*>(c.control)->setText(shown);
    shell.host.messages.clear();
    w.cboSurface()->setFocus();
    testing::Settle();
    EXPECT_TRUE(shell.host.messages.empty());
  }

  // A game of a team against itself: the away team picked as the home team,
  // or typed there. The box is named and nothing is written.
  const GameRecord shown = Record(2001, 16);
  const std::string away = TeamNameOf(shown.AwayTeam, 2001, true);
  const std::string refusal =
      "Home Team \"" + away + "\" is the away team too: a team cannot play itself.";
  const int self = w.cboHome()->findData(shown.AwayTeam);
  ASSERT_GE(self, 0);
  shell.host.messages.clear();
  w.cboHome()->setFocus(Qt::MouseFocusReason);
  w.cboHome()->setCurrentIndex(self);
  emit w.cboHome()->activated(self);
  testing::Settle();
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
  EXPECT_TRUE(w.cboHome()->hasFocus());
  EXPECT_EQ(Bytes(2001), file);
  EXPECT_EQ(session().Arrays.GameData, data);
  w.cboHome()->setCurrentIndex(w.cboHome()->findData(shown.HomeTeam));
  shell.host.messages.clear();
  Type(w.cboHome(), QString::fromStdString(away));
  Key(w.cboHome()->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
  EXPECT_EQ(Bytes(2001), file);
  EXPECT_EQ(session().Arrays.GameData, data);
  EXPECT_EQ(Record(2001, 16).HomeTeam, shown.HomeTeam);
  w.cboHome()->setCurrentIndex(w.cboHome()->findData(shown.HomeTeam));
  w.cboSurface()->setFocus();
  testing::Settle();
  shell.host.messages.clear();

  // A club picked while the date box holds no date: the date is named.
  w.txtData(kDateBox)->setText("13/45/2001");
  const int index = w.cboHome()->findText("Dallas");
  w.cboHome()->setCurrentIndex(index);
  emit w.cboHome()->activated(index);
  testing::Settle();
  EXPECT_EQ(shell.host.messages,
            std::vector<std::string>{"Date \"13/45/2001\" does not exist: there is no month 13; "
                                     "the format is MM/DD/YYYY."});
  EXPECT_TRUE(w.txtData(kDateBox)->hasFocus());
  EXPECT_EQ(w.txtData(kDateBox)->text(), "13/45/2001");
  EXPECT_EQ(Bytes(2001), file);
  EXPECT_EQ(session().Arrays.GameData, data);
}

TEST_F(InputStatsTest, APickedClubIsSavedAtOnce) {
  InputStatsWindow& w = window();
  const int index = w.cboHome()->findText("Dallas");
  w.cboHome()->setCurrentIndex(index);
  emit w.cboHome()->activated(index);
  const int dallas = TeamIndexFromNameOf("Dallas", 2001);
  EXPECT_EQ(Record(2001, 16).HomeTeam, dallas);
  EXPECT_EQ(session().Arrays.GameData[Slot(2001, 2, 0) + SlotHomeTeam], dallas);
}

TEST_F(InputStatsTest, ClosingSavesAnEditTheFocusHasNotLeft) {
  InputStatsWindow& w = window();
  Type(w.txtData(kAwayTopMin), "31");
  shell.main->SwitchTo("Form1");
  testing::Settle();
  EXPECT_EQ(Record(2001, 16).AwayTopMin, 31);
  EXPECT_TRUE(shell.host.messages.empty());

  // A value that cannot be stored is named at close, and nothing is written.
  PressToolbarButton("Input Stats");
  const std::string file = Bytes(2001);
  Type(window().txtData(kAwayScore), "300");
  shell.main->SwitchTo("Form1");
  testing::Settle();
  EXPECT_EQ(
      shell.host.messages,
      std::vector<std::string>{"Away Score must be a whole number from 0 to 255, not \"300\"."});
  EXPECT_EQ(Bytes(2001), file);
}

TEST_F(InputStatsTest, AWeekWithoutGamesShowsEmptyBoxesThatTakeNothing) {
  // The spare week after the last one of 2001 has no record.
  session().Formula.FormulaParams[fpCurrentWeek] =
      static_cast<float>(session().Arrays.WeeksLoaded + 1);
  InputStatsWindow& w = window();
  w.refresh();
  EXPECT_FALSE(w.game().has_value());
  EXPECT_EQ(w.week().first_record, 0);
  EXPECT_FALSE(w.txtData(kAwayScore)->isEnabled());
  EXPECT_TRUE(w.txtData(kAwayScore)->text().isEmpty());
  EXPECT_FALSE(w.cboAway()->isEnabled());
  EXPECT_TRUE(w.cboAway()->currentText().isEmpty());
  w.cmdNext()->click();
  w.cmdLast()->click();
  EXPECT_FALSE(w.game().has_value());
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(InputStatsTest, ASeasonFileOutOfReachIsReportedAndChangesNothing) {
  InputStatsWindow& w = window();
  const std::vector<int16_t> data = session().Arrays.GameData;
  ReplaceFileByFolder(2001);
  Type(w.txtData(kAwayScore), "24");
  Key(w.txtData(kAwayScore), Qt::Key_Return);
  ASSERT_EQ(shell.host.messages.size(), 1u);
  EXPECT_NE(shell.host.messages[0].find("is a folder"), std::string::npos)
      << shell.host.messages[0];
  EXPECT_EQ(session().Arrays.GameData, data);
  // Shown again, the week cannot be read: no game, no edit.
  shell.host.messages.clear();
  w.refresh();
  testing::Settle();
  ASSERT_FALSE(shell.host.messages.empty());
  EXPECT_NE(shell.host.messages.back().find("is a folder"), std::string::npos);
  EXPECT_FALSE(w.game().has_value());
  EXPECT_FALSE(w.txtData(kAwayScore)->isEnabled());
  EXPECT_EQ(session().Arrays.GameData, data);
}

// A season file the user made read-only (chmod 0444) is left as it is,
// although the folder would let a new file take its place and the tests run
// as root: the save is refused with a message naming the file, and the boxes
// show the game as stored again, not the values that were not saved.
TEST_F(InputStatsTest, AReadOnlySeasonFileIsLeftAsItIsAndTheBoxesShowTheStoredGame) {
  InputStatsWindow& w = window();
  const std::vector<int16_t> data = session().Arrays.GameData;
  const std::vector<float> lines = session().Arrays.GameLines;
  const std::string before = Bytes(2001);
  const std::filesystem::path file = File(2001);
  const GameRecord stored = Record(2001, 16);
  MakeReadOnly(2001);
  const std::string refusal =
      file.string() + " is read-only, so it was left as it is: nothing was written.";
  const struct {
    int box;
    const char* typed;
    Qt::Key leave;
    std::string shown;  // the stored value
  } cases[] = {
      {kAwayScore, "18", Qt::Key_Return, std::to_string(stored.AwayScore)},
      {kTotalBox, "15", Qt::Key_Tab, LineText(stored.Total)},
      {kAwayTopMin, "31", Qt::Key_Return, rt::Format(stored.AwayTopMin, "00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    shell.host.messages.clear();
    Type(w.txtData(c.box), c.typed);
    Key(w.txtData(c.box), c.leave);
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{refusal});
    EXPECT_EQ(w.txtData(c.box)->text().toStdString(), c.shown);
    // The focus moved on; leaving the next box has nothing more to save.
    EXPECT_NE(QApplication::focusWidget(), w.txtData(c.box));
    shell.host.messages.clear();
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(shell.host.messages.empty());
  }
  EXPECT_EQ(Bytes(2001), before);
  EXPECT_EQ(session().Arrays.GameData, data);
  EXPECT_EQ(session().Arrays.GameLines, lines);
  // Navigation and a refresh neither repeat the message nor lose the game.
  w.cmdNext()->click();
  w.cmdPrev()->click();
  w.refresh();
  testing::Settle();
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_EQ(w.txtData(kAwayScore)->text().toStdString(), std::to_string(stored.AwayScore));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);

  // A value refused by its checks still keeps its text to be mended.
  Type(w.txtData(kAwayScore), "300");
  Key(w.txtData(kAwayScore), Qt::Key_Return);
  EXPECT_EQ(
      shell.host.messages,
      std::vector<std::string>{"Away Score must be a whole number from 0 to 255, not \"300\"."});
  EXPECT_EQ(w.txtData(kAwayScore)->text(), "300");
  EXPECT_TRUE(w.txtData(kAwayScore)->hasFocus());
}

}  // namespace
}  // namespace tavex
