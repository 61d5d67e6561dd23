#pragma once

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolBar>
#include <functional>
#include <map>
#include <memory>

#include "shell/ui/app_state.h"
#include "shell/ui/child_window.h"
#include "shell/ui/shell_host.h"

namespace tavex {

// The main window: a multiple-document area showing one child window at a
// time, maximised, with the year box and the week box that select the season
// and the week every child window works on.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  using ChildFactory = std::function<ChildWindow*(MainWindow&)>;

  MainWindow(AppState& state, ShellHost& host);
  ~MainWindow() override;

  // Makes a child window known by its name ("Form1") and title ("Standings").
  static void RegisterChild(const QString& name, const QString& title, ChildFactory factory);

  // The start-up sequence: the exception handler, the help file, the size,
  // the year box, the first season load and the first child window.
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

  // Set by the formula editor: copies its values into FormulaParams.
  std::function<void()> GetFormulaSettings;

  QComboBox* cboYears() const { return cboYears_; }
  QComboBox* cboWeek() const { return cboWeek_; }
  QToolBar* yearBand() const { return yearBand_; }
  QToolBar* weekBand() const { return weekBand_; }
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

 public:
  // Opens the help page at the active child window's section (the F1 key).
  void ShowHelp();

 private:
  AppState& state_;
  ShellHost& host_;
  QMdiArea* mdi_;
  QToolBar* yearBand_;
  QToolBar* weekBand_;
  QComboBox* cboYears_;
  QComboBox* cboWeek_;
  QMenu* mnuFile_;
  bool filling_weeks_ = false;
  bool loading_ = false;
  QMetaObject::Connection activation_;
};

}  // namespace tavex
