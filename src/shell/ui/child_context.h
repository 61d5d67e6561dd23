#pragma once

#include <QPoint>
#include <string>

#include "platform/dates.h"
#include "platform/host.h"
#include "shell/ui/app_state.h"

class QWidget;

namespace tavex {

// What a child window reaches of the application, in place of the main
// window's widgets. The main window implements it; a child keeps the one it
// was made with for its whole life.
class ChildContext {
 public:
  virtual ~ChildContext() = default;

  // What the windows share: the season data, the current formula
  // (FormulaParams, whose element 13 is the selected week), the theme and the
  // shell's own values.
  virtual AppState& state() = 0;

  // Message boxes, questions and progress, owned by the main window.
  virtual Host& host() = 0;

  // The selected week as the week box shows it ("Wk 5 of 2001"); empty when
  // no week is selected.
  virtual std::string selectedWeekLabel() const = 0;

  // Today's date: the system clock, or the clock a test gave AppState::today.
  virtual rt::CivilDate today() const = 0;

  // Copies the formula editor's values into FormulaParams (GetFormulaSettings);
  // nothing happens while no formula editor is loaded.
  virtual void GetFormulaSettings() = 0;

  // Hides the formula editor if it is shown, so that a page opened next comes
  // in front of it.
  virtual void HideFormulaEditor() = 0;

  // Copies the formula editor's values and refreshes the active child window
  // (windows that ask for it only when forced).
  virtual void RefreshActiveChild(bool force) = 0;

  // Unloads every window in the fixed order, and the program ends: the Exit
  // commands of the child windows.
  virtual void UnloadAllForms() = 0;

  // The window that owns the dialogs a child opens.
  virtual QWidget* ownerWindow() = 0;

  // Where the band of the year and week boxes and the toolbars begins in the
  // owner window, in pixels: child windows place their popup menus from it.
  virtual QPoint bandOrigin() const { return {}; }
};

// The formula editor's side of GetFormulaSettings: the editor window
// registered as "frmFormula" implements it to copy its boxes into
// FormulaParams.
class FormulaEditorValues {
 public:
  virtual ~FormulaEditorValues() = default;
  virtual void GetFormulaSettings() = 0;
};

}  // namespace tavex
