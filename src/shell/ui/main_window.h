#pragma once

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "components/ui/background.h"
#include "shell/ui/app_state.h"
#include "shell/ui/child_window.h"
#include "shell/ui/shell_host.h"

namespace tavex {

// The main window: a multiple-document area showing one child window at a
// time, maximised, under a band (`picture1`) holding the year box and the week
// box that select the season and the week every child window works on, and
// the two toolbars that switch windows and run the program's commands.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  using ChildFactory = std::function<ChildWindow*(MainWindow&)>;
  using WindowFactory = std::function<QWidget*(MainWindow&)>;

  // Choices of the colours menu besides the teams (1 to 31).
  static constexpr int kThemeNone = 0;
  static constexpr int kThemeDefault = -1;

  MainWindow(AppState& state, ShellHost& host);
  ~MainWindow() override;

  // Makes a child window known by its name ("Form1") and title ("Standings").
  static void RegisterChild(const QString& name, const QString& title, ChildFactory factory);
  // Makes a window of its own, owned by the main window, known by its name:
  // the formula editor "frmFormula" (modeless), the stats download window
  // "frmDownload" and the single-game window "Singleg" (modal).
  static void RegisterWindow(const QString& name, WindowFactory factory);
  // Whether a child window or an owned window of that name is known; the
  // buttons of unknown windows stay disabled.
  static bool IsRegistered(const QString& name);
  // Forgets every registered window.
  static void ForgetWindows();

  // The start-up sequence: the exception handler, the theme, the help file,
  // the size, the year box, the toolbars, the first season load, the colours
  // menu and the first child window.
  void Load();

  // The year box's and the week box's click handlers.
  void cboYears_Click();
  void cboWeek_Click();

  // Loads a child window by its name and unloads every other child window;
  // nothing happens when it is already the active one. Returns the window.
  ChildWindow* SwitchTo(const QString& name);

  // The active child window, or none.
  ChildWindow* activeChild() const;
  QList<ChildWindow*> childWindows() const;

  // Copies the formula editor's values into the current formula and presses
  // the refresh button of the active child window (some windows only when forced).
  void RefreshActiveChild(bool force);

  // Unloads every window in the fixed order; the program ends.
  void UnloadAllForms();

  // The toolbars' actions by button number (even numbers; separators between).
  void cToolbar1_ButtonClick(int button);
  void cToolbar2_ButtonClick(int button);
  // Shows or hides the captions of both toolbars' buttons.
  void SetToolbarCaptions(bool shown);

  // The colours menu "Team List": "AFC" and "NFC" with their divisions'
  // teams, "Default" and "None"; each team item carries its team index.
  void BuildTeamListMenu();
  // A choice of the colours menu: kThemeDefault, kThemeNone or a team index.
  void ThemeMenuChoice(int choice);
  // Sets the theme's name, colours and picture; an empty theme takes the stored one.
  void SetTheme(const std::string& theme);
  // Paints the active child window and the formula editor with the theme.
  void UpDateBackground(const std::string& theme);

  // The formula editor; `load` creates it (hidden) when it is not loaded.
  // None when no formula editor is registered.
  QWidget* FormulaEditor(bool load);

  // Set by the formula editor: copies its values into FormulaParams.
  std::function<void()> GetFormulaSettings;

  QComboBox* cboYears() const { return cboYears_; }
  QComboBox* cboWeek() const { return cboWeek_; }
  QWidget* picture1() const { return picture1_; }
  QToolBar* cToolbar1() const { return toolbar1_; }
  QToolBar* cToolbar2() const { return toolbar2_; }
  QAction* cityNameAction() const { return cityName_; }
  QMenu* teamListMenu() const { return teamList_; }
  QMdiArea* mdiArea() const { return mdi_; }
  AppState& state() const { return state_; }
  ShellHost& host() const { return host_; }

  // The window's title: "Tavex 2001", with " - [" and the active child's title "]".
  void UpdateTitle();

 signals:
  void activeChildChanged(ChildWindow* child);
  // The main window has closed: the program ends.
  void closed();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillYears();
  void FillWeeks();
  void SizeToScreen();
  void ChooseBackgroundFile();
  void ShowMenusOf(ChildWindow* child);
  void BuildToolbars();
  void SetUpToolbars();
  void CityNameClicked(bool city);
  void ShowFormulaEditor();
  void ShowOwnedModal(const QString& name);

 public:
  // Opens the help page at the active child window's section (the F1 key).
  void ShowHelp();

 private:
  AppState& state_;
  ShellHost& host_;
  QMdiArea* mdi_;
  QWidget* picture1_;
  QToolBar* toolbar1_;
  QToolBar* toolbar2_;
  QAction* cityName_ = nullptr;
  QMenu* teamList_;
  QComboBox* cboYears_;
  QComboBox* cboWeek_;
  QMenu* mnuFile_;
  QPointer<QWidget> formulaEditor_;
  cBackGround childBackground_;
  cBackGround editorBackground_;
  bool filling_weeks_ = false;
  bool loading_ = false;
  QMetaObject::Connection activation_;
};

}  // namespace tavex
