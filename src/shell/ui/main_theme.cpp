// The main window's colour themes: the colours menu and the painting of the
// active child window and the formula editor.
#include "components/gradient.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "season/team_tables.h"
#include "shell/ui/main_window.h"
#include "shell/ui/toolbar_pictures.h"

namespace tavex {

namespace {

// The chosen theme: a team's upper-case code, "Tavex" (default), empty (none).
const Setting<std::string> kStoredTheme{"Settings", "Theme", "Tavex"};

void SetBackColor(QWidget* window, uint32_t color) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

}  // namespace

void MainWindow::SetTheme(const std::string& theme) {
  tavex::SetTheme(state_.theme, theme, theme.empty() ? kStoredTheme.get() : std::string(),
                  state_.session.ProgramFolder);
}

void MainWindow::BuildTeamListMenu() {
  teamList_->clear();
  for (QMenu* old : teamList_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
    old->deleteLater();
  QMenu* afc = teamList_->addMenu(MenuPicture(32), "AFC");
  QMenu* nfc = teamList_->addMenu(MenuPicture(33), "NFC");
  connect(teamList_->addAction(MenuPicture(0), "Default"), &QAction::triggered, this,
          [this] { ThemeMenuChoice(kThemeDefault); });
  connect(teamList_->addAction("None"), &QAction::triggered, this,
          [this] { ThemeMenuChoice(kThemeNone); });
  for (const Division& division : kDivisions) {
    QMenu* teams = (&division < &kDivisions[3] ? afc : nfc)->addMenu(division.name);
    for (int i = division.first; i < division.first + division.teams; ++i) {
      const int team = TeamOrder[i];
      int16_t year = 0;
      QAction* item =
          teams->addAction(QString::fromStdString(TeamName(team, year, 3, state_.session)));
      item->setData(team);
      connect(item, &QAction::triggered, this, [this, team] { ThemeMenuChoice(team); });
    }
  }
}

void MainWindow::ThemeMenuChoice(int choice) {
  if (choice == kThemeDefault) {
    kStoredTheme.set("Tavex");
    SetTheme("Tavex");
  } else if (choice == kThemeNone) {
    kStoredTheme.set("");
    SetTheme("");
  } else {
    // The team by its index, so that its name in the selected season does not matter.
    const TeamLogo logo =
        TeamLogoFile(choice, state_.session.Arrays.CurrentYear, state_.session.ProgramFolder);
    if (!logo.found) return;
    kStoredTheme.set(logo.code);
    SetTheme(logo.code);
  }
  UpDateBackground("");
}

void MainWindow::UpDateBackground(const std::string& theme) {
  // 1. The theme's name; its colours and picture stay as they are.
  ThemeState& t = state_.theme;
  t.ThemeName =
      QString::fromStdString(theme.empty() ? kStoredTheme.get() : theme).toLower().toStdString();
  const bool themed = !t.ThemeName.empty();
  // 2, 3, 5, 6. The active child window paints itself, when it takes the theme.
  if (ChildWindow* child = activeChild()) child->ApplyTheme(t);
  // 4. The formula editor, in the reverse gradient.
  if (QWidget* editor = FormulaEditor(true)) {
    if (themed) {
      editorBackground_.GradientForm(editor, t.ThemeColor2, t.ThemeColor1, kGradientVertical, true);
    } else {
      editorBackground_.GradientForm(nullptr, 0, 0, 0, false);
      if (editor->palette().color(QPalette::Window) != ToQColor(t.ThemeColor2))
        SetBackColor(editor, t.ThemeColor2);
    }
  }
}

}  // namespace tavex
