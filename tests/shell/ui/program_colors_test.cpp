/*
 * Picks themes from the colours menu of a running shell and compares the painted pixels, the
 * palettes, the theme state and the stored setting with what the choice should give. Choose finds
 * a menu item and triggers it; EdgesOf and GridColour then read the colours back from grabbed
 * pictures. Several tests restart the shell without choosing again, so that the stored setting
 * alone has to bring the theme back. Tests that need their own windows register them before Start.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <fstream>

#include "platform/ui/qt_colors.h"
#include "season/team_tables.h"
#include "shell_fixture.h"
#include "support/ui/control_pictures.h"

namespace tavex {
namespace {

using testing::ShellFixture;

// Reaches the stored choice directly, so a test can check what a restart will find or plant a
// choice before Start. A team is stored in capitals, "DAL", while ThemeName holds "dal".
const Setting<std::string> kStoredTheme{"Settings", "Theme", "Tavex"};

// The item of the colours menu or its submenus that carries `choice`: a team
// index, or "Default" / "None" by caption.
QAction* ColoursItem(QMenu* menu, const QVariant& choice) {
  for (QAction* action : menu->actions()) {
    // An item that opens a submenu is searched but not matched itself, so asking for "AFC" finds
    // nothing. Text is compared with captions and a number with the item's data, because two teams
    // can share a caption in one season.
    if (action->menu()) {
      if (QAction* found = ColoursItem(action->menu(), choice)) return found;
    } else if (choice.typeId() == QMetaType::QString ? action->text() == choice.toString()
                                                     : action->data() == choice) {
      return action;
    }
  }
  // Inside a submenu this just sends the search on to the caller's next item.
  return nullptr;
}

void Choose(MainWindow& main, const QVariant& choice) {
  QAction* item = ColoursItem(main.teamListMenu(), choice);
  ASSERT_NE(item, nullptr) << choice.toString().toStdString();
  item->trigger();
}

// Allows each channel to be off by 4, since the samples lie slightly inside the gradient's ends:
// 251 matches 255, 250 does not.
bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4 &&
         std::abs(a.blue() - b.blue()) <= 4;
}

std::string Rgb(const QColor& c) {
  return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

// The colours at the top and the bottom of a window's left edge.
struct Edges {
  QColor top, bottom;
};
// Samples one pixel in from the top and bottom: for a picture 300 high, rows 1 and 298. The
// picture is also kept under the given name.
Edges EdgesOf(QWidget* window, const QString& picture_name) {
  const QImage picture = window->grab().toImage();
  testing::KeepPicture(picture, picture_name);
  return {picture.pixelColor(2, 1), picture.pixelColor(2, picture.height() - 2)};
}

// A Standings window with a caption label.
class LabelledStandings : public ChildWindow {
 public:
  explicit LabelledStandings(ChildContext& context)
      : ChildWindow(context, {"Form1", "Standings", true, true, 7}) {
    // A layout built with the window as parent installs itself, which is why layout() works on the
    // next line.
    new QVBoxLayout(this);
    layout()->addWidget(new QLabel("Standings", this));
  }
  void refresh() override {}
};

TEST(ProgramColors, NonePaintsTheChildNavyWithWhiteLabelsAndSurvivesARestart) {
  ShellFixture shell({2001});
  shell.windows.AddChild({"Form1", "Standings", true, true, 7},
                         [](ChildContext& context) { return new LabelledStandings(context); });
  shell.windows.AddWindow("frmFormula", [](ChildContext&) { return new QWidget; });
  ASSERT_TRUE(shell.Start());
  // The first run chooses None; the second restarts and chooses nothing. Both must pass the same
  // checks.
  for (int run = 0; run < 2; ++run) {
    if (run == 0) Choose(*shell.main, "None");
    if (run == 1) {
      ASSERT_TRUE(shell.Restart());
    }
    EXPECT_EQ(kStoredTheme.get(), "");
    EXPECT_EQ(shell.state.theme.ThemeName, "");
    EXPECT_EQ(shell.state.theme.ThemePictureFile, "");
    ChildWindow* child = shell.main->activeChild();
    ASSERT_NE(child, nullptr);
    const QImage picture = child->grab().toImage();
    testing::KeepPicture(picture, "theme-none");
    const QColor navy(0, 0, 128);
    EXPECT_EQ(picture.pixelColor(2, 2), navy);
    // The opposite corner has the same colour, so the fill is plain and not a gradient.
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() - 3), navy);
    const QList<QLabel*> labels = child->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    // One exactly white pixel in some label is enough, as smoothed letter edges blend with the
    // navy. The palette check alone would not show that the text is painted white.
    bool white_text = false;
    for (QLabel* label : labels) {
      EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
      const QImage text = label->grab().toImage();
      for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
          white_text |= text.pixelColor(x, y) == Qt::white;
    }
    EXPECT_TRUE(white_text);
    // The formula editor takes the same colour.
    QWidget* editor = shell.main->FormulaEditor(false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(QPalette::Window), navy);
  }
}

TEST(ProgramColors, AChosenThemeHasTheSameColoursAfterARestart) {
  // A number picks a team by its index and a text picks an item by its caption. Index 8, for
  // example, must store "DAL" and load the theme "dal".
  const struct {
    QVariant choice;
    const char* stored;
    const char* key;
  } cases[] = {
      {8, "DAL", "dal"},              // Dallas
      {31, "CLE", "cle"},             // Cleveland
      {12, "TEN", "ten"},             // Tennessee
      {"Default", "Tavex", "tavex"},  // the program's own theme
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ShellFixture shell({2001});
    ASSERT_TRUE(shell.Start());
    Choose(*shell.main, c.choice);
    EXPECT_EQ(kStoredTheme.get(), c.stored);
    const ThemeColors colors = ThemeColorsOf(c.key);
    // Makes sure a team has colours of its own, so the comparisons below do not run against an
    // empty default. The "Default" choice is exempt.
    if (c.choice.typeId() != QMetaType::QString) {
      EXPECT_NE(colors, ThemeColors{});
    }
    EXPECT_EQ(shell.state.theme.ThemeName, c.key);
    const Edges chosen = EdgesOf(shell.main->activeChild(), QString("theme-") + c.key);
    EXPECT_TRUE(Near(chosen.top, ToQColor(colors.color1))) << Rgb(chosen.top);
    EXPECT_TRUE(Near(chosen.bottom, ToQColor(colors.color2))) << Rgb(chosen.bottom);

    ASSERT_TRUE(shell.Restart());
    EXPECT_EQ(shell.state.theme.ThemeName, c.key);
    EXPECT_EQ(shell.state.theme.ThemeColor1, colors.color1);
    EXPECT_EQ(shell.state.theme.ThemeColor2, colors.color2);
    const Edges restarted = EdgesOf(shell.main->activeChild(), "theme-restarted");
    // Compared exactly, without Near's tolerance: the same theme painted again must give the same
    // pixels.
    EXPECT_EQ(restarted.top, chosen.top);
    EXPECT_EQ(restarted.bottom, chosen.bottom);
  }
}

TEST(ProgramColors, TheEditorTakesTheReverseGradient) {
  ShellFixture shell({2001});
  shell.windows.AddWindow("frmFormula", [](ChildContext&) { return new QWidget; });
  ASSERT_TRUE(shell.Start());
  Choose(*shell.main, 17);  // Minnesota
  shell.main->cToolbar1_ButtonClick(12);
  // The expected colours below are written out instead of taken from ThemeColorsOf, so a change to
  // Minnesota's colours shows up here.
  const Edges editor = EdgesOf(shell.main->FormulaEditor(false), "theme-editor-min");
  EXPECT_TRUE(Near(editor.top, ToQColor(0xC000B0))) << Rgb(editor.top);
  EXPECT_TRUE(Near(editor.bottom, ToQColor(0xFFFF))) << Rgb(editor.bottom);
}

TEST(ProgramColors, TeamItemsStandInTheirDivisionsUnderTheSeasonsNames) {
  ShellFixture shell({2001});
  ASSERT_TRUE(shell.Start());
  QMenu* menu = shell.main->teamListMenu();
  QStringList top;
  for (QAction* action : menu->actions())
    top << action->text();
  EXPECT_EQ(top, (QStringList{"AFC", "NFC", "Default", "None"}));
  QMenu* afc = menu->actions()[0]->menu();
  ASSERT_NE(afc, nullptr);
  QStringList divisions;
  for (QAction* action : afc->actions())
    divisions << action->text();
  EXPECT_EQ(divisions, (QStringList{"AFC East", "AFC Central", "AFC West"}));
  QStringList central;
  // Position 1 is AFC Central, as the list above expects. The captions are those of 2001:
  // Tennessee stands here, while the same team is Houston in the 1996 case below.
  for (QAction* action : afc->actions()[1]->menu()->actions())
    central << action->text();
  EXPECT_EQ(central, (QStringList{"Baltimore", "Cincinnati", "Tennessee", "Jacksonville",
                                  "Pittsburgh", "Cleveland"}));
}

TEST(ProgramColors, ATeamIsFoundByItsIndexWhateverItsNameInTheSeason) {
  // In 1994 two items read "Los Angeles", and only the index tells OAK from STL. The stored code
  // does not follow the season's caption: index 12 shows Houston in 1996 and still stores "TEN".
  // Two indexes can also share a code, as 3 here and 31 in the restart test both store "CLE".
  const struct {
    int season;
    int team;
    const char* caption;
    const char* stored;
  } cases[] = {
      {1994, 22, "Los Angeles", "OAK"},  // the Raiders, not the Rams
      {1994, 25, "Los Angeles", "STL"},
      {1996, 12, "Houston", "TEN"},
      {1995, 3, "Cleveland", "CLE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    ShellFixture shell({c.season});
    ASSERT_TRUE(shell.Start());
    QAction* item = ColoursItem(shell.main->teamListMenu(), c.team);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), c.caption);
    item->trigger();
    EXPECT_EQ(kStoredTheme.get(), c.stored);
    const std::string key = QString(c.stored).toLower().toStdString();
    EXPECT_EQ(shell.state.theme.ThemeName, key);
    EXPECT_EQ(shell.state.theme.ThemeColor1, ThemeColorsOf(key).color1);
  }
}

// A Standings window with a grid under which the theme's picture lies.
class GridStandings : public ChildWindow {
 public:
  explicit GridStandings(ChildContext& context)
      : ChildWindow(context, {"Form1", "Standings", true, true, 7}) {
    grid = new QTableWidget(this);
    new QVBoxLayout(this);
    layout()->addWidget(grid);
  }
  void refresh() override {}
  // Tells the shell which widget is to carry the theme's picture.
  QWidget* themePictureTarget() override { return grid; }
  QTableWidget* grid;
};

// Grabs the viewport and not the whole table, so the sample comes from the cell area. If another
// kind of window is active, the result is an invalid colour, which does not equal red.
QColor GridColour(MainWindow& main) {
  auto* standings = dynamic_cast<GridStandings*>(main.activeChild());
  if (!standings) return {};
  return standings->grid->viewport()->grab().toImage().pixelColor(5, 5);
}

TEST(ProgramColors, ThePictureLiesUnderTheGridOnlyWhenItsFileExists) {
  ShellFixture shell({2001});
  shell.windows.AddChild({"Form1", "Standings", true, true, 7},
                         [](ChildContext& context) { return new GridStandings(context); });
  // A one-pixel red picture for Dallas; none for Minnesota.
  std::filesystem::create_directories(shell.folder.path() / "images");
  const unsigned char red_gif[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                   0,   0xFF, 0,   0,   0,   0,   0, ',',  0, 0, 0,    0,
                                   1,   0,    1,   0,   0,   2,   2, 0x44, 1, 0, ';'};
  // Binary mode keeps the bytes unchanged. The unnamed stream closes at the end of the statement,
  // so the file is complete before the shell starts.
  std::ofstream(shell.folder.path() / "images" / "dal.gif", std::ios::binary)
      .write(reinterpret_cast<const char*>(red_gif), sizeof red_gif);
  // Stored before Start, so the shell comes up in a theme that has no picture file.
  kStoredTheme.set("MIN");
  ASSERT_TRUE(shell.Start());
  EXPECT_EQ(shell.state.theme.ThemeName, "min");
  // Taken before Dallas is chosen: as this is not red, the red seen afterwards must come from
  // dal.gif.
  const QColor plain = GridColour(*shell.main);
  EXPECT_NE(plain, QColor(Qt::red));
  Choose(*shell.main, 8);
  EXPECT_EQ(GridColour(*shell.main), QColor(Qt::red));
  EXPECT_EQ(shell.state.theme.ThemePictureFile,
            (shell.folder.path() / "images" / "dal.gif").string());
}

}  // namespace
}  // namespace tavex
