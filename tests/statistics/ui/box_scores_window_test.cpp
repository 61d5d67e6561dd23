/*
 * Checks the Statistics window's team popup, box scores and team totals by driving its menu items
 * and popups with the keyboard, then reading back the grid, heading, messages, exported page and
 * printed text. A popup handler has to be armed before the menu item is triggered, since it acts
 * on a popup that shows while it lives. The fixture class adds a week chooser, a pixel probe and
 * picture files in the program folder. The last test builds its own shell, because it needs other
 * seasons.
 */
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QRegularExpression>
#include <fstream>

#include "platform/file_io.h"
#include "platform/numbers.h"
#include "season/team_tables.h"
#include "statistics/box_scores.h"
#include "statistics_window_fixture.h"
#include "support/ui/control_pictures.h"
#include "support/ui/veiled_colour.h"

namespace tavex {
namespace {

using Cells = std::vector<std::string>;
using testing::ChooseTeamInPopup;
using testing::WhenShown;

// The number that New England's item carries as its data. ChooseTeamInPopup() matches on it, not
// on the caption, so it holds when captions switch from cities to names.
constexpr int kNewEngland = 18;

// A one-pixel GIF of one colour, red in its first byte of colour.
void WriteGif(const std::filesystem::path& file, uint8_t red, uint8_t green, uint8_t blue) {
  std::filesystem::create_directories(file.parent_path());
  const unsigned char gif[] = {
      'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,    red, green, blue,
      0,   0,   0,  // two colours, the first used
      ',', 0,   0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44, 1,   0,     ';'};
  // Binary mode keeps the bytes from being translated as text. The stream is a temporary, so the
  // file is closed and complete by the end of this statement, before a test redraws the window.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(gif), sizeof gif);
}

class StatisticsWindowBoxScores : public testing::StatisticsWindowTest {
 protected:
  // Chooses "Week n" in the week popup of Boxscores > Week.
  void ShowWeek(int n) {
    // The handler exists before the trigger below, so it can act when the popup shows. Week n is
    // item n - 1; the popup holds weeks 1 to 22, and another n would index outside the list.
    WhenShown<QMenu> user([n](QMenu* weeks) {
      weeks->setActiveAction(weeks->actions()[n - 1]);
      QTest::keyClick(weeks, Qt::Key_Return);
    });
    window().item("BXSW")->trigger();
    EXPECT_TRUE(user.Acted());
  }
  // The colour the grid shows in the middle of a cell.
  QColor Shown(int32_t row, int32_t column) {
    // The picture is of the viewport, and visualRect() answers in viewport coordinates, so no
    // offset is needed. Rows and columns count from 1 here and from 0 in the model. The sample
    // sits at the cell's horizontal centre but two pixels below its top. A row scrolled out of
    // sight has no pixel in the picture.
    const QImage picture = grid().viewport()->grab().toImage();
    const QRect cell = grid().visualRect(grid().model()->index(row - 1, column - 1));
    return picture.pixelColor(cell.center().x(), cell.top() + 2);
  }
  std::filesystem::path Images() const { return shell.folder.path() / "images"; }
  // A theme whose picture is a red pixel.
  void RedThemePicture() {
    shell.state.theme.ThemePictureFile = (Images() / "min.gif").string();
    WriteGif(shell.state.theme.ThemePictureFile, 255, 0, 0);
  }
};

// Walks the popup two levels deep: separators carry the division names, the other items a team
// number. Both conferences read in order must give the first 31 entries of TeamOrder.
TEST_F(StatisticsWindowBoxScores, TheTeamPopupListsConferencesDivisionsAndTeamsInOrder) {
  QMenu* popup = window().teamList();
  const QList<QAction*> conferences = popup->actions();
  ASSERT_EQ(conferences.size(), 2);
  EXPECT_EQ(conferences[0]->text(), "AFC");
  EXPECT_EQ(conferences[1]->text(), "NFC");
  std::vector<std::string> divisions;
  std::vector<int> teams;
  for (QAction* conference : conferences) {
    ASSERT_NE(conference->menu(), nullptr);
    EXPECT_FALSE(conference->icon().isNull());
    for (QAction* item : conference->menu()->actions()) {
      if (item->isSeparator()) {
        divisions.push_back(item->text().toStdString());
        continue;
      }
      const int team = item->data().toInt();
      teams.push_back(team);
      int16_t year = 0;
      EXPECT_EQ(item->text().toStdString(), TeamName(team, year, 3, shell.state.session));
      EXPECT_FALSE(item->icon().isNull()) << team;
    }
  }
  EXPECT_EQ(divisions, (std::vector<std::string>{"AFC East", "AFC Central", "AFC West", "NFC East",
                                                 "NFC Central", "NFC West"}));
  EXPECT_EQ(teams, std::vector<int>(TeamOrder.begin(), TeamOrder.begin() + 31));
  // Captions follow City / Name.
  shell.main->cToolbar2_ButtonClick(10);
  QStringList afc_east;
  for (QAction* item : window().teamList()->actions()[0]->menu()->actions())
    if (!item->isSeparator()) afc_east << item->text();
  EXPECT_EQ(afc_east.mid(0, 5), (QStringList{"Bills", "Colts", "Dolphins", "Patriots", "Jets"}));
}

TEST_F(StatisticsWindowBoxScores, ADismissedPopupChangesNothingWhereverItShows) {
  const std::vector<std::vector<std::string>> league = GridRows();
  const std::string heading = window().heading();
  const QPoint band = shell.main->mapToGlobal(shell.main->bandOrigin());
  const struct {
    const char* control;
    int offset;  // pixels right of the toolbar band
  } commands[] = {{"TTS", 80}, {"TAS", 120}, {"BXST", 187}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.control);
    // Armed anew on each pass, for the popup that shows next. It also resets popup_at to (-1, -1),
    // so a position left from the previous pass can't satisfy the checks.
    DismissPopup();
    window().item(c.control)->trigger();
    EXPECT_EQ(popup_at.x(), band.x() + c.offset);
    EXPECT_EQ(popup_at.y(), band.y());
    EXPECT_EQ(window().heading(), heading);
    EXPECT_EQ(GridRows(), league);
  }
  DismissPopup();
  window().item("BXSW")->trigger();
  // DismissPopup() leaves (-1, -1) until its handler runs, so this shows that a popup appeared.
  EXPECT_NE(popup_at, QPoint(-1, -1));
  EXPECT_EQ(GridRows(), league);
  EXPECT_TRUE(shell.host.messages.empty());
  // An item that names no team says so and changes nothing.
  QAction* stray = window().teamList()->addAction("Team List");
  // The added item sits beside the conferences, with neither a submenu nor data.
  // ChooseTeamInPopup() can't pick it, as that looks only inside submenus.
  WhenShown<QMenu> user([stray](QMenu* popup) {
    popup->setActiveAction(stray);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  window().item("BXST")->trigger();
  EXPECT_EQ(shell.host.messages, std::vector<std::string>{"No Stats Available"});
  EXPECT_EQ(GridRows(), league);
}

// Each game takes three rows, two teams and a blank one: 45 rows are 15 games, 42 are 14, and the
// single game of week 21 gives 3.
TEST_F(StatisticsWindowBoxScores, WeekPopupShowsTheWeeksOfTheSelectedSeason) {
  ShowWeek(1);
  testing::KeepPicture(window().grab().toImage(), "statistics-week-1-boxscores");
  EXPECT_EQ(window().heading(), "BOXSCORES FOR Wk 1 of 2001");
  EXPECT_EQ(Headers(),
            (Cells{"Team", "OU/PL", "Score", "RY", "RA", "PY", "PA", "PC", "INT", "FUMB", "SACK"}));
  EXPECT_EQ(grid().Rows(), 45);
  EXPECT_EQ(grid().width(), rt::CLng(0.8 * window().width()));
  // 45 rows fill 0.6 of the screen's height.
  const int screen = window().screen()->geometry().height();
  EXPECT_EQ(grid().height(), rt::CLng(0.6 * screen));
  ShowWeek(21);
  EXPECT_EQ(Row(1), (Cells{"St.Louis", "53", "17", "90", "22", "337", "44", "28", "2", "1", "3"}));
  EXPECT_EQ(Row(2),
            (Cells{"New England", "14", "20", "133", "25", "134", "27", "16", "0", "0", "2"}));
  EXPECT_EQ(Row(3), Cells(11, ""));
  // A row is a thirtieth of the screen's height. On a screen 900 pixels high that's 30 pixels, so
  // three rows and the least heading room of 400 twips need 90 + 26.67 pixels, while the 45 rows
  // of week 1 would need 1350 and get 540.
  EXPECT_EQ(grid().height(), rt::CLng((3 * (screen * 15.0 / 450) * 15 + HeadingRoom()) / 15));
  EXPECT_TRUE(AllRowsShown());
  // The spare week after the season: its heading and no rows.
  ShowWeek(22);
  EXPECT_EQ(window().heading(), "BOXSCORES FOR Wk 22 of 2001");
  EXPECT_EQ(grid().Rows(), 0);
  EXPECT_TRUE(shell.host.messages.empty());
  // A click on the box scores goes back to the league table.
  ShowWeek(2);
  EXPECT_EQ(grid().Rows(), 42);
  emit grid().clicked(grid().model()->index(0, 0));
  EXPECT_EQ(grid().Columns(), 16);
}

// Rows 1 and 2 are the first game, row 4 starts the second and row 7 the third. The picture file
// is first named but absent, then written, which separates the two ways of drawing.
TEST_F(StatisticsWindowBoxScores, GamesAlternateColoursThatVanishOverTheThemePicture) {
  shell.state.theme.ThemePictureFile = (Images() / "min.gif").string();  // not there
  ShowWeek(1);
  // The colour number holds red in its lowest byte, then green, then blue: 0x0000FF is pure red.
  const QColor theme = QColor::fromRgb(shell.state.theme.ThemeColor1 & 0xFF,
                                       (shell.state.theme.ThemeColor1 >> 8) & 0xFF,
                                       (shell.state.theme.ThemeColor1 >> 16) & 0xFF);
  EXPECT_EQ(Shown(1, 1), theme);
  EXPECT_EQ(Shown(2, 5), theme);
  EXPECT_EQ(Shown(4, 1), QColor(Qt::white));
  EXPECT_EQ(Shown(7, 11), theme);
  // Guards the checks above: with a white theme colour, alternating games would look alike and
  // prove nothing.
  EXPECT_NE(theme, QColor(Qt::white));
  // With the theme's picture there, every row shows the picture, through its veil.
  WriteGif(shell.state.theme.ThemePictureFile, 255, 0, 0);
  ShowWeek(1);
  testing::KeepPicture(grid().grab().toImage(), "statistics-boxscores-theme-picture");
  for (int32_t row : {1, 2, 4, 7})
    EXPECT_EQ(Shown(row, 1), testing::ThroughItsVeil(Qt::red)) << row;
  EXPECT_EQ(grid().CellBackColor(1, 1), kGridDefaultColor);
}

// A game takes four rows here: a week line, the away team, the home team and a blank one. So 128
// rows are 32 games over two seasons, newest first, and the last game starts at row 4 * 31 + 1 =
// 125.
TEST_F(StatisticsWindowBoxScores, ATeamsBoxScoresWithAThemePictureAndNoTeamPictures) {
  RedThemePicture();
  window().refresh();
  auto chosen = ChooseTeamInPopup(kNewEngland);
  window().item("BXST")->trigger();
  testing::KeepPicture(window().grab().toImage(), "statistics-team-boxscores");
  EXPECT_TRUE(shell.host.messages.empty());
  EXPECT_EQ(window().heading(), "New England BOXSCORES");
  ASSERT_EQ(grid().Rows(), 128);
  EXPECT_EQ(Row(1)[0], "Wk 17 of 2001");
  EXPECT_EQ(Row(2)[0], "New England");
  EXPECT_EQ(Row(2)[2], "38");
  EXPECT_EQ(Row(3)[0], "Carolina");
  EXPECT_EQ(Row(3)[2], "6");
  EXPECT_EQ(Row(125)[0], "Wk 1 of 2000");
  EXPECT_EQ(Row(126)[0], "Tampa Bay");
  EXPECT_EQ(Row(126)[2], "21");
  EXPECT_EQ(Row(127)[2], "16");
  // The theme's picture stays under the grid.
  EXPECT_EQ(Shown(1, 1), testing::ThroughItsVeil(Qt::red));
  // With the team's picture there, it lies under the grid instead.
  WriteGif(Images() / "ne.gif", 0, 0, 255);  // named as the team's theme names its picture
  chosen = ChooseTeamInPopup(kNewEngland);
  window().item("BXST")->trigger();
  EXPECT_EQ(grid().Rows(), 128);
  EXPECT_EQ(Shown(1, 1), testing::ThroughItsVeil(Qt::blue));
  // The league table brings the theme's picture back.
  window().refresh();
  EXPECT_EQ(Shown(1, 1), testing::ThroughItsVeil(Qt::red));
}

TEST_F(StatisticsWindowBoxScores, TotalsAndAveragesOfAChosenTeam) {
  auto chosen = ChooseTeamInPopup(kNewEngland);
  window().item("TTS")->trigger();
  EXPECT_EQ(window().heading(), "Stats for New England for the season.");
  EXPECT_EQ(Headers(), (Cells{"Total Stats", "Offense", "Defense"}));
  ASSERT_EQ(grid().Rows(), 8);
  EXPECT_EQ(Row(1), (Cells{"Points", "371", "272"}));
  EXPECT_EQ(Row(8), (Cells{"Fumbles", "13", "13"}));
  EXPECT_EQ(grid().width(), rt::CLng(0.5 * window().width()));
  chosen = ChooseTeamInPopup(kNewEngland);
  window().item("TAS")->trigger();
  EXPECT_EQ(Headers(), (Cells{"Average Stats", "Offense", "Defense"}));
  // Over 16 games the totals above give 371 / 16 = 23.19 and 272 / 16 = 17.0, shown to one
  // decimal.
  EXPECT_EQ(Row(1), (Cells{"Points", "23.2", "17.0"}));
  EXPECT_EQ(Row(6), (Cells{"Yards / Point", "13.2", "19.7"}));
  const int screen = window().screen()->geometry().height();
  EXPECT_EQ(grid().height(), rt::CLng((8 * (screen * 15.0 / 450) * 15 + HeadingRoom()) / 15));
  EXPECT_TRUE(AllRowsShown());
  // A team without counted games in the window: headed columns and no rows.
  SelectWeek("Wk 1 of 2001");
  chosen = ChooseTeamInPopup(kNewEngland);
  window().item("TTS")->trigger();
  EXPECT_EQ(window().heading(), "Stats for New England for the season.");
  EXPECT_EQ(Headers(), (Cells{"Total Stats", "Offense", "Defense"}));
  EXPECT_EQ(grid().Rows(), 0);
  // Its box scores list the games of the season before.
  chosen = ChooseTeamInPopup(kNewEngland);
  window().item("BXST")->trigger();
  EXPECT_EQ(Row(1)[0], "Wk 17 of 2000");
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(StatisticsWindowBoxScores, ExportAndPrintOfTheBoxScores) {
  ShowWeek(21);
  window().item("Html")->trigger();
  const std::filesystem::path page = shell.folder.path() / "TavexStats.htm";
  ASSERT_EQ(opened, std::vector<std::string>{page.string()});
  const std::string html = ReadFileBytes(page).value_or("");
  EXPECT_NE(html.find(">BOXSCORES FOR Wk 21 of 2001</P>"), std::string::npos);
  EXPECT_NE(html.find(">Tavex 2001 Stats</FONT>"), std::string::npos);
  // Takes cells whose tag has no attributes and whose text ends on the same line. The list comes
  // out flat, eleven cells a row: 0 to 10 are the headings, 11 starts the first team and 22 the
  // second. A total of 44 leaves no room for the page's title.
  const QRegularExpression cell("<TD>[^\\n]*?SIZE=\"\\d+\">(.*?)</FONT></TD>");
  std::vector<std::string> cells;
  for (const auto& match : cell.globalMatch(QString::fromStdString(html)))
    cells.push_back(match.captured(1).toStdString());
  ASSERT_EQ(cells.size(), 4u * 11u);  // the headings and three rows
  EXPECT_EQ(cells[10], "SACK");
  EXPECT_EQ(cells[11], "St.Louis");
  EXPECT_EQ(cells[12], "53");
  EXPECT_EQ(cells[22], "New England");
  EXPECT_NE(html.find("These Statistics are being brought to you by: "), std::string::npos);

  const std::string printed = PrintToPdf("boxscores.pdf");
  EXPECT_NE(printed.find("BOXSCORES FOR Wk 21 of 2001"), std::string::npos) << printed;
  EXPECT_NE(printed.find("St.Louis"), std::string::npos);
  EXPECT_NE(printed.find("New England"), std::string::npos);
  EXPECT_NE(printed.find("337"), std::string::npos);
  EXPECT_TRUE(shell.host.messages.empty());
}

TEST_F(StatisticsWindowBoxScores, ASelectedWeekOutsideTheArraysIsReportedAndTheViewStays) {
  ShowWeek(21);
  const std::vector<std::vector<std::string>> shown = GridRows();
  const struct {
    float week;
    const char* message;
    const char* title;
    MsgIcon icon;
  } cases[] = {
      {200, "No stats found. Please check your settings", "", MsgIcon::None},
      {1e6f, "Statistics not available for this week!", "Missing Stats", MsgIcon::Exclamation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.week);
    // The host keeps adding to these lists, so they're emptied to let each pass compare against
    // exactly one entry.
    shell.host.messages.clear();
    shell.host.titles.clear();
    shell.host.icons.clear();
    formula()[fpCurrentWeek] = c.week;
    auto chosen = ChooseTeamInPopup(kNewEngland);
    window().item("BXST")->trigger();
    EXPECT_EQ(shell.host.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(shell.host.titles, std::vector<std::string>{c.title});
    EXPECT_EQ(shell.host.icons, std::vector<MsgIcon>{c.icon});
    EXPECT_EQ(window().heading(), "BOXSCORES FOR Wk 21 of 2001");
    EXPECT_EQ(GridRows(), shown);
    // A refusal must not leave the grid with drawing switched off for the commands that come after
    // it.
    EXPECT_TRUE(grid().Redraw());
  }
}

// 1994 with 1993: two teams named "Los Angeles", told apart by their items.
TEST(StatisticsWindowLosAngeles, EachItemShowsItsOwnTeam) {
  testing::ShellFixture shell({1993, 1994});
  ASSERT_TRUE(shell.Start());
  ASSERT_NE(shell.main->SwitchTo("FORM6"), nullptr);
  const int index = shell.main->cboWeek()->findText("Wk 2 of 1994");
  ASSERT_GE(index, 0);
  shell.main->cboWeek()->setCurrentIndex(index);
  auto* w = dynamic_cast<StatisticsWindow*>(shell.main->activeChild());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(testing::WaitFor("Statistics activated", [w] { return w->activated(); }));
  // Both teams carry the same heading and both scored 14, so the opponent's name is what would
  // expose a mixed-up pair.
  const struct {
    int team;
    const char* opponent;
    const char* score;
  } cases[] = {{22, "San Francisco", "14"}, {25, "Arizona", "14"}};  // the Raiders, the Rams
  for (const auto& c : cases) {
    SCOPED_TRACE(c.team);
    auto chosen = ChooseTeamInPopup(c.team);
    w->item("BXST")->trigger();
    EXPECT_EQ(w->heading(), "Los Angeles BOXSCORES");
    Grid& grid = *w->grdStats();
    ASSERT_GE(grid.Rows(), 4);
    EXPECT_EQ(grid.CellText(1, 1), "Wk 1 of 1994");
    // The team's game of week 1: it plays away at San Francisco, or hosts Arizona.
    const bool away = grid.CellText(2, 1) == "Los Angeles";
    // The away team stands above the home team, so the place of "Los Angeles" decides both
    // lookups: the Raiders are in row 2 with San Francisco in row 3, the Rams in row 3 with
    // Arizona in row 2.
    const int32_t team_row = away ? 2 : 3;
    EXPECT_EQ(grid.CellText(away ? 3 : 2, 1), c.opponent);
    EXPECT_EQ(grid.CellText(team_row, 3), c.score);
  }
  EXPECT_TRUE(shell.host.messages.empty());
}

}  // namespace
}  // namespace tavex
