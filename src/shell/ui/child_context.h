#pragma once

#include <QPoint>
#include <string>
#include <vector>

#include "formula/formula_settings.h"
#include "platform/dates.h"
#include "platform/host.h"
#include "shell/ui/app_state.h"

class QWidget;

namespace tavex {

class FormulaEditorValues;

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

  // Selects week `week` of the week axis (from 1) in the week box, as the
  // user would: FormulaParams(13) takes it and the active child window is
  // refreshed, forced. Returns false, changing nothing, when the week box has
  // no such week.
  virtual bool SelectWeek(int /*week*/) { return false; }

  // Today's date: the system clock, or the clock a test gave AppState::today.
  virtual rt::CivilDate today() const = 0;

  // Copies the formula editor's values into FormulaParams (GetFormulaSettings);
  // nothing happens while no formula editor is loaded.
  virtual void GetFormulaSettings() = 0;

  // Before a run on the current formula (a prediction, a report, a test):
  // copies the formula editor's values into FormulaParams as
  // GetFormulaSettings does (unless a run holds the current formula) and
  // returns true. While a value box of the editor holds no number, copies
  // nothing, says so naming the box, shows the editor with that box focused
  // where no modal window is in the way, and returns false: the run does not
  // start, so that no run works on a number other than the editor shows.
  virtual bool TakeEditorFormula() {
    GetFormulaSettings();
    return true;
  }

  // Hides the formula editor if it is shown, so that a page opened next comes
  // in front of it.
  virtual void HideFormulaEditor() = 0;

  // The formula editor's boxes and lists, the editor loaded (hidden) when it
  // is not loaded yet; none when the program has no formula editor.
  virtual FormulaEditorValues* formulaEditor() { return nullptr; }

  // Shows the current formula's name on the main window's band, just before
  // the first toolbar.
  virtual void ShowFormulaName(const std::string& /*name*/) {}

  // A run of a child window (`holder`, the window's title) works on the
  // current formula in place of the editor's, and lets events run, until it
  // calls this again with an empty `holder`. Meanwhile the windows that would
  // read or change the current formula from outside the run, the formula
  // editor and Single Game, rest and say why, and the week box and the
  // refreshes leave the current formula to the run.
  virtual void HoldFormula(const std::string& /*holder*/) {}

  // A run of a child window (`holder`, the window's title) reads the loaded
  // seasons, call after call of its engine, and lets events run, until it
  // calls this again with an empty `holder`. Meanwhile Import Stats, which
  // would write into them, rests and says why.
  virtual void HoldSeasons(const std::string& /*holder*/) {}

  // Copies the formula editor's values (unless a run holds the current
  // formula) and refreshes the active child window (windows that ask for it
  // only when forced).
  virtual void RefreshActiveChild(bool force) = 0;

  // Before work that rewrites season files under the windows (an import):
  // every loaded child window saves or drops, asking the user, an edit it
  // holds that is not saved yet, so that the work's result is not undone by
  // it afterwards. `work` names the work in the question ("the import").
  // Returns false when the work is not to start: the user chose Cancel, or an
  // edit could not be saved (its refusal was shown).
  virtual bool SettlePendingEdits(const std::string& /*work*/) { return true; }

  // Unloads every window in the fixed order, and the program ends: the Exit
  // commands of the child windows.
  virtual void UnloadAllForms() = 0;

  // The window that owns the dialogs a child opens.
  virtual QWidget* ownerWindow() = 0;

  // Stores whether the toolbars show no captions ("Preference" "Toolbar
  // Text") and hides or shows the captions of both toolbars.
  virtual void SetToolbarTextOff(bool /*off*/) {}

  // Opens the help page at the active window's section, as the F1 key does.
  virtual void ShowHelp() {}

  // Shows the splash window as the About box.
  virtual void ShowAbout() {}

  // Where the band of the year and week boxes and the toolbars begins in the
  // owner window, in pixels: child windows place their popup menus from it.
  virtual QPoint bandOrigin() const { return {}; }

  // Whether the owner window has its size on the desktop: false while the
  // window manager has still to make it as large as it asked. A child window
  // waits for it before its first activation.
  virtual bool HasItsSize() const { return true; }
};

// Holds the loaded seasons for a run (ChildContext::HoldSeasons) while it lives.
class SeasonsHeld {
 public:
  SeasonsHeld(ChildContext& context, const std::string& holder) : context_(context) {
    context_.HoldSeasons(holder);
  }
  ~SeasonsHeld() { context_.HoldSeasons(""); }
  SeasonsHeld(const SeasonsHeld&) = delete;
  SeasonsHeld& operator=(const SeasonsHeld&) = delete;

 private:
  ChildContext& context_;
};

// What the program reads of the formula editor, the window registered as
// "frmFormula". Other windows reach it through ChildContext::formulaEditor().
class FormulaEditorValues {
 public:
  virtual ~FormulaEditorValues() = default;

  // The editor's load: the main window runs it once it holds the new editor,
  // so that the refresh the load starts reaches this same editor.
  virtual void Form_Load() {}

  // Copies the editor's boxes and the main window's selected week into
  // FormulaParams (GetFormulaSettings).
  virtual void GetFormulaSettings() = 0;

  // The boxes as they stand: txtFla[i] is the text of value box i (1 "Min.
  // Diff.", 2 "Max. Diff."), in the user's decimal separator; STD, SHA, DHL,
  // ChkNoLine, ChkPowerRating and the "Predict Only" boxes 0, 1 or 2; Combo1
  // the rolling-average text.
  virtual FormulaEditorControls Controls() const = 0;

  // The formula list's text: the current formula's file name ("default.fla").
  virtual std::string FormulaName() const = 0;

  // File1: the names of the formula files in the program folder, in the
  // list's order, the good and bad files included.
  virtual std::vector<std::string> FormulaFiles() const = 0;

  // Rebuilds the formula list, which reloads the current formula from its file.
  virtual void RefreshFileList() = 0;

  // Before a run on the editor's formula: false when every value box holds a
  // number. Otherwise true, after a message that names the first box holding
  // none (unless the editor is about to show its own for that box): the run
  // does not start. FocusRefusedBox then gives that box the focus.
  virtual bool RefusesRun() { return false; }
  virtual void FocusRefusedBox() {}

  // After another window saved a formula file: rereads File1 and adds the
  // name to the formula list unless an entry of that name is there.
  virtual void AddFormulaName(const std::string& name) = 0;

  // After another window saved a formula file that is to be the current
  // formula (Save Best): adds the name as AddFormulaName does and selects
  // it, which loads it into the boxes and the current formula and names it
  // on the band.
  virtual void SelectFormulaFile(const std::string& name) { AddFormulaName(name); }
};

}  // namespace tavex
