// Every text the program draws over a theme's colours keeps a contrast of
// 4.5 : 1 or more with what lies under it: the captions of every registered
// window and the progress bars, under the default theme, no theme and the
// teams' themes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <set>

#include "components/text_contrast.h"
#include "components/ui/grid.h"
#include "components/ui/prog_bar.h"
#include "platform/ui/qt_colors.h"
#include "season/team_tables.h"
#include "shell/theme.h"
#include "shell/ui/rich_edit_window.h"
#include "shell/ui/shell_fixture.h"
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
  void SetUp() override { ASSERT_TRUE(shell_.Start()); }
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

// The grids' cells over the colours of their rows (the theme's first colour,
// white, the heading rows' grey): the colour each cell's text is drawn in
// against its cell's colour.
TEST_P(ReadableTextUnder, GridTextReadsOverEveryRowColour) {
  QStringList faults;
  int cells = 0;
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    ChildWindow* window = SwitchTo(traits);
    ASSERT_NE(window, nullptr);
    for (Grid* grid : window->findChildren<Grid*>())
      for (int32_t row = 1; row <= grid->Rows(); ++row)
        for (int32_t column = 1; column <= grid->Columns(); ++column) {
          const uint32_t back = grid->CellBackColor(row, column);
          if (back == kGridDefaultColor || grid->CellText(row, column).empty()) continue;
          ++cells;
          const QVariant shown =
              grid->model()->data(grid->model()->index(row - 1, column - 1), Qt::ForegroundRole);
          const QColor text =
              shown.isValid() ? shown.value<QColor>() : grid->palette().color(QPalette::Text);
          const double ratio = ContrastRatio(FromQColor(text), back);
          if (ratio < kReadableContrast)
            faults << QString("%1 %2 row %3 column %4 \"%5\": %6 on %7, %8 : 1")
                          .arg(theme_.name, traits.name)
                          .arg(row)
                          .arg(column)
                          .arg(QString::fromStdString(grid->CellText(row, column)), text.name(),
                               ToQColor(back).name())
                          .arg(ratio, 0, 'f', 2);
        }
  }
  EXPECT_GT(cells, 300);  // 477 under each theme
  EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 40).join("\n").toStdString() << "\n"
                                << faults.size() << " in all";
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

}  // namespace
}  // namespace tavex
