// Every text the program draws over a theme's colours keeps a contrast of
// 4.5 : 1 or more with what lies under it: the captions of every registered
// window, its grids' cells, text boxes and selections, and the progress bars,
// under the default theme, no theme and the teams' themes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "components/text_contrast.h"
#include "components/ui/grid.h"
#include "components/ui/prog_bar.h"
#include "entry/ui/enter_lines_window.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "predictions/ui/predictions_window.h"
#include "season/team_tables.h"
#include "shell/theme.h"
#include "shell/ui/rich_edit_window.h"
#include "shell/ui/shell_fixture.h"
#include "standings/ui/standings_window.h"
#include "statistics/ui/statistics_window.h"
#include "support/ui/caption_contrast.h"

namespace tavex {
namespace {

struct Theme {
  QString name;
  int choice;  // of the colours menu: MainWindow::kThemeDefault, kThemeNone or a team
};

// A choice of the colours menu as a theme: "Default", "None" or a team's theme key.
Theme ThemeOf(int choice) {
  if (choice == MainWindow::kThemeDefault) return {"Default", choice};
  if (choice == MainWindow::kThemeNone) return {"None", choice};
  return {QString::fromStdString(TeamThemeKey(choice, 2001)), choice};
}

// "Default", "None" and every team's theme; `only` keeps the teams of those theme keys.
std::vector<Theme> Themes(const std::set<std::string>& only = {}) {
  std::vector<Theme> themes = {ThemeOf(MainWindow::kThemeDefault), ThemeOf(MainWindow::kThemeNone)};
  for (int team = 1; team <= 31; ++team) {
    const Theme theme = ThemeOf(team);
    if (only.empty() || only.count(theme.name.toStdString())) themes.push_back(theme);
  }
  return themes;
}

// The windows of the main window's own, shown as the toolbar shows them but
// without waiting in a modal loop.
QWidget* ShowOwned(MainWindow& main, const QString& name) {
  if (name == "frmFormula") {
    QWidget* editor = main.FormulaEditor(true);
    editor->show();
    return editor;
  }
  QWidget* window = main.windows().MakeWindow(name, main);
  window->setParent(&main, window->windowFlags() | Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}

class ReadableText : public ::testing::Test {
 protected:
  // A formula that picks games, so that the Predictions grid grades them.
  void SetUp() override {
    std::ofstream(shell_.folder.path() / "F.fla", std::ios::binary)
        << "3,1,10,1,50,50,4,40,60,0,1,0,0,0,0,0,0,0,0,0\r\n";
    Setting<std::string>("Formula", "Current", "").set("F.fla");
    ASSERT_TRUE(shell_.Start());
  }
  void TearDown() override { shell_.main.reset(); }

  testing::ShellFixture shell_{{2000, 2001}};
};

// Each theme a test of its own (they are many, and each opens every window):
// the test's parameter is the colours menu's choice.
class ReadableTextUnder : public ReadableText, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ReadableText::SetUp();
    theme_ = ThemeOf(GetParam());
    shell_.main->ThemeMenuChoice(theme_.choice);
  }

  // Switches to a registered window as its toolbar button does and waits
  // until it is activated at its size.
  ChildWindow* SwitchTo(const ChildWindowTraits& traits) {
    ChildWindow* window = shell_.main->SwitchTo(traits.name);
    if (window) {
      EXPECT_TRUE(testing::WaitFor(std::string(traits.name) + " activated",
                                   [&] { return window->activated(); }));
    }
    return window;
  }

  Theme theme_;
};

TEST_P(ReadableTextUnder, EveryCaptionOfEveryRegisteredWindowReads) {
  MainWindow& main = *shell_.main;
  QStringList faults;
  auto measure = [&](const QString& name, QWidget* window) {
    QApplication::processEvents();
    for (const QString& fault : testing::UnreadableCaptions(window))
      faults << theme_.name + " " + name + ": " + fault;
  };
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    ChildWindow* window = SwitchTo(traits);
    if (!window) {
      faults << QString("%1 does not open").arg(traits.name);
      continue;
    }
    measure(traits.name, window);
  }
  for (const QString& name : shell_.windows.OwnedWindows()) {
    QWidget* window = ShowOwned(main, name);
    measure(name, window);
    if (name == "frmFormula")
      window->hide();
    else
      window->close();
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The colours a grid draws under a cell without a colour of its own: its
// base colour, or the colours of the picture laid under its cells.
std::vector<uint32_t> GridColours(const Grid& grid) {
  const QBrush base = grid.palette().brush(QPalette::Active, QPalette::Base);
  const QImage picture = base.texture().toImage();
  if (picture.isNull()) return {FromQColor(base.color())};
  std::set<uint32_t> colours;
  for (int y = 0; y < picture.height(); y += std::max(1, picture.height() / 16))
    for (int x = 0; x < picture.width(); x += std::max(1, picture.width() / 16))
      colours.insert(FromQColor(picture.pixelColor(x, y)));
  return {colours.begin(), colours.end()};
}

// Every cell of a grid with a text whose drawn colour keeps less than 4.5 : 1
// with what is drawn under it (its cell's colour, else the grid's); and the
// selected cell's text over the selection colour.
QStringList UnreadableCells(Grid& grid, const QString& where, int& cells) {
  QStringList faults;
  const std::vector<uint32_t> grid_colours = GridColours(grid);
  for (int32_t row = 1; row <= grid.Rows(); ++row)
    for (int32_t column = 1; column <= grid.Columns(); ++column) {
      if (grid.CellText(row, column).empty() || !grid.ColumnVisible(column)) continue;
      ++cells;
      const QModelIndex at = grid.model()->index(row - 1, column - 1);
      const QVariant shown = at.data(Qt::ForegroundRole);
      const QVariant back = at.data(Qt::BackgroundRole);
      const uint32_t text = FromQColor(shown.isValid() ? shown.value<QColor>()
                                                       : grid.palette().color(QPalette::Text));
      const std::vector<uint32_t> under =
          back.isValid() ? std::vector<uint32_t>{FromQColor(back.value<QColor>())} : grid_colours;
      const double ratio = LeastContrast(text, under);
      if (ratio < kReadableContrast)
        faults << QString("%1 %2 row %3 column %4 \"%5\": %6 on %7, %8 : 1")
                      .arg(where, grid.objectName())
                      .arg(row)
                      .arg(column)
                      .arg(QString::fromStdString(grid.CellText(row, column)),
                           ToQColor(text).name(), ToQColor(under.front()).name())
                      .arg(ratio, 0, 'f', 2);
    }
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    const double ratio =
        ContrastRatio(FromQColor(grid.palette().color(group, QPalette::HighlightedText)),
                      FromQColor(grid.palette().color(group, QPalette::Highlight)));
    if (ratio < kReadableContrast)
      faults << QString("%1 %2: the selected cell, %3 : 1")
                    .arg(where, grid.objectName())
                    .arg(ratio, 0, 'f', 2);
  }
  return faults;
}

// Text boxes and combo boxes whose text keeps less than 4.5 : 1 with their
// field; a box's selected text too.
QStringList UnreadableBoxes(QWidget* window, const QString& where) {
  QStringList faults;
  auto check = [&](QWidget* box, QPalette::ColorRole text, QPalette::ColorRole field) {
    const QPalette& p = box->palette();
    for (const auto& [ink, under] :
         {std::pair{text, field}, std::pair{QPalette::HighlightedText, QPalette::Highlight}}) {
      const double ratio = ContrastRatio(FromQColor(p.color(QPalette::Active, ink)),
                                         FromQColor(p.color(QPalette::Active, under)));
      if (ratio < kReadableContrast)
        faults << QString("%1 %2: %3 on %4, %5 : 1")
                      .arg(where, box->objectName(), p.color(QPalette::Active, ink).name(),
                           p.color(QPalette::Active, under).name())
                      .arg(ratio, 0, 'f', 2);
    }
  };
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (edit->isEnabled() && !qobject_cast<QComboBox*>(edit->parentWidget()))
      check(edit, QPalette::Text, QPalette::Base);
  for (QComboBox* combo : window->findChildren<QComboBox*>())
    if (combo->isEnabled())
      check(combo, combo->isEditable() ? QPalette::Text : QPalette::ButtonText,
            combo->isEditable() ? QPalette::Base : QPalette::Button);
  return faults;
}

// The Predictions grid's "Win" and "Loss" cells keep apart by colour on rows
// of every colour: each drawn in its own hue (green, red: that component an
// eighth of the scale above the others), and on cells of the same colour the
// two a quarter of the scale apart.
QStringList ResultsApart(Grid& grid, const QString& where) {
  QStringList faults;
  std::map<QRgb, std::pair<std::set<QRgb>, std::set<QRgb>>> by_back;  // wins, losses
  for (int32_t row = 1; row <= grid.Rows(); ++row)
    for (int32_t column = 1; column <= grid.Columns(); ++column) {
      const std::string text = grid.CellText(row, column);
      if (text != "Win" && text != "Loss") continue;
      const QModelIndex at = grid.model()->index(row - 1, column - 1);
      const QColor shown = at.data(Qt::ForegroundRole).value<QColor>();
      const QVariant back = at.data(Qt::BackgroundRole);
      const bool win = text == "Win";
      const int own = win ? shown.green() : shown.red();
      const int others =
          win ? std::max(shown.red(), shown.blue()) : std::max(shown.green(), shown.blue());
      if (own - others < 32)
        faults << QString("%1 row %2 \"%3\" drawn %4: not %5")
                      .arg(where)
                      .arg(row)
                      .arg(QString::fromStdString(text), shown.name(), win ? "green" : "red");
      auto& pair = by_back[back.isValid() ? back.value<QColor>().rgb() : 0];
      (win ? pair.first : pair.second).insert(shown.rgb());
    }
  if (by_back.empty()) faults << where + ": no graded game";
  for (const auto& [back, shades] : by_back)
    for (QRgb w : shades.first)
      for (QRgb l : shades.second) {
        const double apart =
            std::hypot(qRed(w) - qRed(l), qGreen(w) - qGreen(l), qBlue(w) - qBlue(l));
        if (apart < 64)
          faults << QString("%1: \"Win\" %2 and \"Loss\" %3 on %4 hardly differ")
                        .arg(where, QColor(w).name(), QColor(l).name(), QColor(back).name());
      }
  return faults;
}

// The grids' cells over what lies under them (the rows' colours, the grid's
// own colour or picture), every text box's and combo box's text, and the
// selected cell, under every theme. The schedule of a team, a ranking with its
// league average in red and Enter Lines' editor are opened for it; the
// Predictions grid's results stay green and red.
TEST_P(ReadableTextUnder, GridTextBoxTextAndSelectionsRead) {
  ASSERT_TRUE(shell_.SelectWeek("Wk 17 of 2001"));  // a week of graded games
  QStringList faults;
  int cells = 0;
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    ChildWindow* window = SwitchTo(traits);
    ASSERT_NE(window, nullptr);
    const QString where = theme_.name + " " + traits.name;
    for (Grid* grid : window->findChildren<Grid*>())
      faults << UnreadableCells(*grid, where, cells);
    faults << UnreadableBoxes(window, where);
    if (auto* standings = qobject_cast<StandingsWindow*>(window)) {
      const DivisionBlock& first = standings->table().Divisions.at(0);
      standings->grdTeam_CellSelected(first.FirstRow, first.FirstColumn);
      faults << UnreadableCells(*standings->grdSched(), where + " schedule", cells);
    } else if (auto* statistics = qobject_cast<StatisticsWindow*>(window)) {
      statistics->ShowStatRanking(100);
      faults << UnreadableCells(*statistics->grdStats(), where + " ranking", cells);
    } else if (auto* lines = qobject_cast<EnterLinesWindow*>(window)) {
      lines->Grid1_EditRequest(1, 3, 0);
      faults << UnreadableBoxes(window, where + " editing");
    } else if (auto* predictions = qobject_cast<PredictionsWindow*>(window)) {
      faults << ResultsApart(*predictions->grid(), where);
    }
  }
  EXPECT_GT(cells, 1500);  // 1,951 under each theme
  EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 40).join("\n").toStdString() << "\n"
                                << faults.size() << " in all";
}

// What a progress bar's caption shows over each of its two parts: the best
// contrast an ink pixel of the caption keeps with the part's colour there (the
// letters' solid middle; their edges blend into the part). -1 where no ink
// falls on the part.
struct BarInk {
  double filled = -1;
  double unfilled = -1;
};

BarInk MeasureBar(ProgBar& bar) {
  const QImage with = bar.grab().toImage();
  const std::string caption = bar.Caption();
  const bool percent = bar.AddPercent();
  bar.SetCaption("");
  bar.SetAddPercent(false);
  const QImage without = bar.grab().toImage();
  bar.SetCaption(caption);
  bar.SetAddPercent(percent);
  const QColor filled = ToQColor(bar.BarColor());
  BarInk ink;
  for (int y = 0; y < with.height(); ++y)
    for (int x = 0; x < with.width(); ++x) {
      const QColor under = without.pixelColor(x, y);
      const QColor pixel = with.pixelColor(x, y);
      if (pixel == under) continue;
      const double ratio = ContrastRatio(FromQColor(pixel), FromQColor(under));
      double& part = under == filled && bar.Value() > bar.Min() ? ink.filled : ink.unfilled;
      part = std::max(part, ratio);
    }
  return ink;
}

// Every progress bar of the program (and the splash window's captions): the splash window's, the
// Predictions window's (in the theme's second colour), the Test Formula window's and the document
// viewer's, at 0, 50 and 100 %.
TEST_F(ReadableText, ProgressCaptionsReadOverTheBarAndOverTheRestAtEveryValue) {
  MainWindow& main = *shell_.main;
  QStringList faults;
  auto check = [&](const QString& where, ProgBar* bar) {
    ASSERT_NE(bar, nullptr) << where.toStdString();
    bar->show();
    bar->SetCaption("Loading Data for 2001...50%");
    for (int value : {0, 50, 100}) {
      bar->SetValue(bar->Min() + (bar->Max() - bar->Min()) * value / 100);
      const BarInk ink = MeasureBar(*bar);
      const QString at = QString("%1 at %2 %: ").arg(where).arg(value);
      if (value < 100 && ink.unfilled < 0) faults << at + "no caption over the empty part";
      if (value > 0 && ink.filled < 0) faults << at + "no caption over the bar";
      if (ink.unfilled >= 0 && ink.unfilled < kReadableContrast)
        faults << at + QString("%1 : 1 over the empty part").arg(ink.unfilled, 0, 'f', 2);
      if (ink.filled >= 0 && ink.filled < kReadableContrast)
        faults << at + QString("%1 : 1 over the bar").arg(ink.filled, 0, 'f', 2);
    }
  };
  for (const Theme& theme : Themes({"den", "pit", "kc"})) {
    SCOPED_TRACE(theme.name.toStdString());
    main.ThemeMenuChoice(theme.choice);
    auto* predictions = main.SwitchTo("PREDICT");
    ASSERT_NE(predictions, nullptr);
    check(theme.name + " Predictions", predictions->findChild<ProgBar*>());
    auto* test = main.SwitchTo("frmTest");
    ASSERT_NE(test, nullptr);
    check(theme.name + " Test Formula", test->findChild<ProgBar*>());
  }
  SplashWindow* splash = shell_.host.LoadSplash();
  check("splash", splash->ProgBar1());
  // The splash window's captions over its own gradient too.
  faults << testing::UnreadableCaptions(splash);
  shell_.host.UnloadSplash();
  RichEditWindow viewer(main);
  check("viewer", viewer.ProgBar1());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// "Default", "None" and each team's theme (the 31 teams of 2001).
std::vector<int> ThemeChoices() {
  std::vector<int> choices = {MainWindow::kThemeDefault, MainWindow::kThemeNone};
  for (int team = 1; team <= 31; ++team)
    choices.push_back(team);
  return choices;
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, ReadableTextUnder, ::testing::ValuesIn(ThemeChoices()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return ThemeOf(info.param).name.toStdString();
                         });

}  // namespace
}  // namespace tavex
