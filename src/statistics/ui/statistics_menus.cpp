// The Statistics window's menus, its outputs (Print, Export to HTML), Help and Exit.
#include "shell/home_page.h"
#include "shell/program_caption.h"
#include "shell/ui/help_viewer.h"
#include "statistics/ui/statistics_window.h"

namespace tavex {

namespace {

constexpr char kStatsPage[] = "TavexStats.htm";

// A statistic's item: its control name, caption, code and shortcut.
struct StatItem {
  // Becomes the action's object name, which item() searches by. The match is case-sensitive, so
  // "Pa" and "PA" would be two different items.
  const char* control;
  const char* caption;
  // Goes unchanged to ShowStatRanking, which takes both the heading and the ranking from it. Menu
  // order plays no part: "Rushing Attempts" (5) stands before "Passing Attempts" (4).
  int code;
  // Left at its default it means no shortcut: BuildMenus compares it with a default
  // QKeyCombination and then passes an empty key sequence.
  QKeyCombination shortcut = {};
};

constexpr StatItem kTotalsOffensive[] = {
    {"PTS", "&Points", 1},          {"RY", "&Rushing Yards", 2},    {"PY", "&Passing Yards", 3},
    {"RA", "R&ushing Attempts", 5}, {"Pa", "P&assing Attempts", 4}, {"pC", "Pass &Completions", 6},
    {"I", "&Interceptions", 7},     {"F", "&Fumbles", 8},           {"s", "&Sacks", 9},
};
// Each code is its offensive counterpart plus 9: points 1 and 10, sacks 9 and 18.
constexpr StatItem kTotalsDefensive[] = {
    {"DPTS", "&Points", 10},
    {"DRY", "&Rushing Yards", 11},
    {"DPY", "&Passing Yards", 12},
    {"DRA", "R&ushing Attempts", 14},
    {"DPA", "P&assing Attempts", 13},
    {"DPC", "Pass &Completions", 15},
    {"DI", "&Interceptions", 16},
    {"DF", "&Fumbles (Recovered)", 17},
    {"DS", "&Sacks", 18},
};
constexpr StatItem kAveragesOffensive[] = {
    {"AVPTS", "&Points", 100},
    {"ARY", "&Rushing Yards", 102},
    {"AVPY", "&Passing Yards", 104},
    {"YPR", "Yards Per Rush", 108, Qt::CTRL | Qt::Key_R},
    {"YPP", "Yards Per Pass Attempt", 112, Qt::CTRL | Qt::Key_A},
    {"YPC", "Yards Per Pass (Comp)", 110, Qt::CTRL | Qt::Key_C},
    {"YPPOINT", "Yards Per Point", 106, Qt::CTRL | Qt::Key_P},
    {"mnuOTOP", "Time of Possession", 132, Qt::CTRL | Qt::Key_T},
    {"PP100", "Points Per 100 Yards", 128, Qt::CTRL | Qt::Key_Y},
};
// Each code is its offensive counterpart plus 1: yards per rush 108 and 109, time of possession
// 132 and 133.
constexpr StatItem kAveragesDefensive[] = {
    {"AVPA", "&Points", 101},
    {"ARYA", "&Rushing Yards", 103},
    {"APYA", "&Passing Yards", 105},
    {"AYPR", "Yards Per Rush", 109, Qt::CTRL | Qt::Key_F1},
    {"AYPP", "Yards Per Pass Attempt", 113, Qt::CTRL | Qt::Key_F2},
    {"DYPC", "Yards Per Pass (Comp.)", 111, Qt::CTRL | Qt::Key_F3},
    {"AYPPA", "Yards Per Point", 107, Qt::CTRL | Qt::Key_F4},
    {"mnuDTOP", "Time Of Possession", 133, Qt::CTRL | Qt::Key_F5},
    {"PP100A", "Points Per 100 Yards", 129, Qt::CTRL | Qt::Key_F6},
};

}  // namespace

// The menu owns the action, but the window is the connection's context, so a handler that captures
// the window is not called once the window is gone.
QAction* StatisticsWindow::AddItem(QMenu* menu, const char* control, const char* caption,
                                   std::function<void()> handler, const QKeySequence& shortcut) {
  QAction* action = menu->addAction(caption, this, std::move(handler));
  action->setObjectName(control);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

// Searches the window's whole tree of children, so items inside submenus are found too. Gives null
// when no action has the name.
QAction* StatisticsWindow::item(const char* control) const {
  return findChild<QAction*>(control);
}

void StatisticsWindow::BuildMenus() {
  file_ = new QMenu("&File", this);
  file_->setObjectName("file");
  AddItem(file_, "print", "&Print", [this] { Print_Click(); });
  AddItem(file_, "Html", "Export to &HTML", [this] { HTML_Click(); });
  AddItem(file_, "exit", "E&xit", [this] { exit_Click(); });

  V_ = new QMenu("&View", this);
  V_->setObjectName("V");
  AddItem(V_, "mnuStats", "&Stats", [this] { RefreshStats(); });
  SIMS_ = V_->addMenu("S&implified Stats");
  SIMS_->setObjectName("SIMS");
  LETTS_ = AddItem(SIMS_, "LETTS", "&Letters", [this] { LETTS_Click(); });
  NUMS_ = AddItem(SIMS_, "NUMS", "&Numbers", [this] { NUMS_Click(); });
  // Qt flips the check mark before the handler runs, so LETTS_Click and NUMS_Click read the new
  // state. With neither item checked, RefreshStats shows the full table.
  LETTS_->setCheckable(true);
  NUMS_->setCheckable(true);

  // A statistic's item writes its heading and ranks the teams by it.
  auto add_stats = [this](QMenu* menu, const char* control, const char* caption,
                          const auto& items) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(control);
    // The handler keeps its own copy of the code, so it does not depend on the loop variable when
    // the item is chosen later.
    for (const StatItem& stat : items)
      AddItem(
          sub, stat.control, stat.caption, [this, code = stat.code] { ShowStatRanking(code); },
          stat.shortcut == QKeyCombination() ? QKeySequence() : QKeySequence(stat.shortcut));
  };
  totals_ = new QMenu("&Totals", this);
  totals_->setObjectName("totals");
  AddItem(totals_, "TTS", "&Team", [this] { TTS_Click(); });
  add_stats(totals_, "O", "&Offensive", kTotalsOffensive);
  add_stats(totals_, "D", "&Defensive", kTotalsDefensive);
  AVE_ = new QMenu("&Averages", this);
  AVE_->setObjectName("AVE");
  AddItem(AVE_, "TAS", "&Team", [this] { TAS_Click(); });
  add_stats(AVE_, "OFF", "&Offensive", kAveragesOffensive);
  add_stats(AVE_, "AVDEF", "&Defensive", kAveragesDefensive);

  BXS_ = new QMenu("&Boxscores", this);
  BXS_->setObjectName("BXS");
  AddItem(BXS_, "BXST", "&Team", [this] { BXST_Click(); });
  AddItem(BXS_, "BXSW", "&Week", [this] { BXSW_Click(); });
  // The week popup, "Week 01" to "Week 22", shown by Boxscores > Week only.
  WEEKNUM_ = new QMenu(this);
  WEEKNUM_->setObjectName("WEEKNUM");
  for (int n = 1; n <= 22; ++n) {
    // All 22 items share one object name, so item("WK02") can return just one of them; the number
    // in their data tells them apart. A choice from the popup reaches WK02_Click while BXSW_Click
    // is still inside exec and m_WeekBoxScores is true; triggered at another time, the item shows
    // the league table instead.
    QAction* week = AddItem(WEEKNUM_, "WK02", "", [this, n] { WK02_Click(n); });
    week->setText(QString("Week %1").arg(n, 2, 10, QChar('0')));
    week->setData(n);
  }

  // Help is a command of the menu bar itself.
  Help_ = NewHelpMenu(this);
  Help_->setObjectName("Help");
  connect(Help_->menuAction(), &QAction::triggered, this, [this] { Help_Click(); });
}

// Exports whatever view the grid holds at that moment. The heading passed is heading_, with its CR
// LF line ends, not the label's text, where SetHeading has turned them into LF.
void StatisticsWindow::HTML_Click() {
  outputs_.ExportHtml(*grdStats_, kStatsPage, std::string(kProgramCaption) + " Stats", heading_,
                      BroughtToYouBy("Statistics"));
}

void StatisticsWindow::Print_Click() {
  outputs_.Print(*grdStats_, heading_, outputs_.TodayText("mm-dd-yyyy"));
}

// The window's title selects the help, so a changed title also changes what is asked for here.
void StatisticsWindow::Help_Click() {
  ShowHelpFile(title().toStdString());
}

void StatisticsWindow::exit_Click() {
  context().UnloadAllForms();
}

}  // namespace tavex
