#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "components/ui/background.h"
#include "platform/ui/frame_events.h"
#include "shell/ui/app_state.h"
#include "shell/ui/child_context.h"
#include "shell/ui/child_window.h"
#include "shell/ui/shell_host.h"
#include "shell/ui/window_registry.h"

namespace tavex {

// The main window: a multiple-document area showing one child window at a
// time, maximised, under a band (`picture1`) holding the year box and the week
// box that select the season and the week every child window works on, and
// the two toolbars that switch windows and run the program's commands. It
// loads the windows of the registry it is given, and is the context of its
// child windows.
class MainWindow : public QMainWindow, public ChildContext {
  Q_OBJECT

 public:
  // Choices of the colours menu besides the teams (1 to 31).
  static constexpr int kThemeNone = 0;
  static constexpr int kThemeDefault = -1;

  // The registry must outlive the window.
  MainWindow(AppState& state, ShellHost& host, const WindowRegistry& windows);
  ~MainWindow() override;

  // The start-up sequence: the exception handler, the theme, the help file,
  // the size, the year box, the toolbars, the first season load, the colours
  // menu and the first child window.
  void Load();

  // The year box's and the week box's click handlers.
  void cboYears_Click();
  void cboWeek_Click();
  bool SelectWeek(int week) override;

  // Loads a child window by its name and unloads every other child window;
  // nothing happens when it is already the active one. Returns the window.
  ChildWindow* SwitchTo(const QString& name);

  // The active child window, or none.
  ChildWindow* activeChild() const;
  // Whether the window has closed: the program ends, and no window loads.
  bool hasClosed() const { return closed_; }
  QList<ChildWindow*> childWindows() const;

  // Copies the formula editor's values into the current formula and presses
  // the refresh button of the active child window (windows that ask for it
  // only when forced).
  void RefreshActiveChild(bool force) override;
  bool SettlePendingEdits(const std::string& work) override;

  // Unloads the loaded child windows by their unload positions, then the
  // splash window and the main window; the program ends.
  void UnloadAllForms() override;

  // The child windows' context.
  AppState& state() override { return state_; }
  ShellHost& host() override { return host_; }
  std::string selectedWeekLabel() const override;
  rt::CivilDate today() const override;
  void GetFormulaSettings() override;
  bool TakeEditorFormula() override;
  void HideFormulaEditor() override;
  FormulaEditorValues* formulaEditor() override;
  void ShowFormulaName(const std::string& name) override;
  void HoldFormula(const std::string& holder) override;
  void HoldSeasons(const std::string& holder) override;
  QWidget* ownerWindow() override { return this; }
  QPoint bandOrigin() const override;
  void SetToolbarTextOff(bool off) override;
  bool HasItsSize() const override { return !awaiting_size_; }
  // Whether the window still follows the window manager's frame to fit the
  // screen: from its start until it has shown normal with its frame inside
  // the available area (a maximised start: until its first restore).
  bool Fitting() const { return frame_events_ != nullptr; }
  void ShowAbout() override;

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

  // The formula editor; `load` creates it (hidden) when it is not loaded and
  // runs its load. None when no formula editor is registered.
  QWidget* FormulaEditor(bool load);
  // The label before the first toolbar that shows the current formula's name.
  QLabel* formulaNameLabel() const { return formulaName_; }

  QComboBox* cboYears() const { return cboYears_; }
  QComboBox* cboWeek() const { return cboWeek_; }
  QWidget* picture1() const { return picture1_; }
  QToolBar* cToolbar1() const { return toolbar1_; }
  QToolBar* cToolbar2() const { return toolbar2_; }
  QAction* cityNameAction() const { return cityName_; }
  QMenu* teamListMenu() const { return teamList_; }
  QMdiArea* mdiArea() const { return mdi_; }
  const WindowRegistry& windows() const { return windows_; }

  // The window's title: "Tavex 2001", with " - [" and the active child's title "]".
  void UpdateTitle();

 signals:
  // The main window has closed: the program ends.
  void closed();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillYears();
  void FillWeeks();
  // The screen's width, height = width / 1.33, the window with its frame
  // inside the screen's available area; at load, maximised where that is as
  // tall as the area. Returns whether it asked the shown window for a new
  // size or place.
  bool SizeToScreen(bool at_load);
  // The widths of the frame around the window, title bar included, as the
  // platform tells them now.
  QMargins FrameNow() const;
  // Follows the window manager's frame events until the window is fitted:
  // the first time the window shows normal (at its start, or restored after
  // a maximised start), each move, resize, new frame or new state the manager
  // makes fits it again with the frame it tells, until the manager has given
  // it the size fitted with that frame. Later, the window keeps the size and
  // place the manager gives it (the user's).
  void StartFitting();
  void FollowFrame();
  // The window manager has framed or maximised the window, or has taken too
  // long: the active child window may activate.
  void SizeCame();
  void ChooseBackgroundFile();
  void ShowMenusOf(ChildWindow* child);
  void ActiveChildChanged();
  // Unloads every child window (the main window's unload).
  void UnloadChildren();
  void BuildToolbars();
  void SetUpToolbars();
  void CityNameClicked(bool city);
  void ShowFormulaEditor();
  void ShowOwnedModal(const QString& name);
  // What rests, from the season load and the runs in progress: during a
  // load the band (year and week boxes, toolbars), the menu bar, the child
  // windows and the formula editor; while a run holds the formula, the
  // formula editor and Single Game, and while a run reads the seasons,
  // Import Stats, which say why.
  void ShowWhatRests();

 public:
  // Opens the help page at the active child window's section (the F1 key).
  void ShowHelp() override;

 private:
  AppState& state_;
  ShellHost& host_;
  const WindowRegistry& windows_;
  QMdiArea* mdi_ = nullptr;
  QWidget* picture1_;
  QToolBar* toolbar1_;
  QToolBar* toolbar2_;
  QAction* cityName_ = nullptr;
  QMenu* teamList_;
  QComboBox* cboYears_;
  QComboBox* cboWeek_;
  QLabel* formulaName_;
  QMenu* mnuFile_;
  QPointer<QWidget> formulaEditor_;
  cBackGround editorBackground_;
  QMargins frame_to_come_;                     // the frame the manager said it will draw
  QMargins fitted_frame_;                      // the frame the window was last fitted with
  QSize fitted_size_;                          // and the size it was fitted to
  std::unique_ptr<FrameEvents> frame_events_;  // followed until the window is fitted
  QSize configured_size_;                      // the size the display told last
  int fits_ = 0;                               // fits asked for while following them
  bool awaiting_size_ = false;                 // shown, not yet framed or maximised
  QSize shown_size_;                           // the size it had when it was first shown
  bool filling_weeks_ = false;
  bool setting_title_ = false;
  bool loading_ = false;
  bool closed_ = false;
  std::string formula_holder_;  // the window whose run holds the current formula
  std::string seasons_holder_;  // the window whose run reads the loaded seasons
  QMetaObject::Connection activation_;
};

}  // namespace tavex
