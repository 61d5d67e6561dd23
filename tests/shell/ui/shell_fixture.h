#pragma once

#include <QTest>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/program_windows.h"
#include "platform/profile_file.h"
#include "platform/ui/settings.h"
#include "shell/ui/main_window.h"
#include "shell/ui/shell_host.h"
#include "shell/ui/splash_window.h"
#include "support/temp_folder.h"
#include "support/test_data.h"
#include "support/ui/wait_for.h"

namespace tavex::testing {

// A shell host that records messages and progress instead of showing dialogs.
class TestShellHost : public ShellHost {
 public:
  void ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) override {
    messages.push_back(text);
    titles.push_back(title);
    icons.push_back(icon);
  }
  bool AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) override {
    messages.push_back(text);
    titles.push_back(title);
    icons.push_back(icon);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // An OK/Cancel question, recorded with the messages; the answers come from
  // `ok_answers` (Cancel when it is empty, so that a retry loop ends).
  bool AskOkCancel(const std::string& text, const std::string& title, MsgIcon icon) override {
    messages.push_back(text);
    titles.push_back(title);
    icons.push_back(icon);
    if (ok_answers.empty()) return false;
    const bool answer = ok_answers.front();
    ok_answers.pop_front();
    return answer;
  }
  // A Yes/No/Cancel question, recorded with the messages; the answers come
  // from `choices` (Yes when it is empty).
  MsgAnswer AskYesNoCancel(const std::string& text, const std::string& title,
                           MsgIcon icon) override {
    messages.push_back(text);
    titles.push_back(title);
    icons.push_back(icon);
    if (choices.empty()) return MsgAnswer::Yes;
    const MsgAnswer answer = choices.front();
    choices.pop_front();
    return answer;
  }
  // An input box: its prompt, title and starting text are kept in `inputs_asked`;
  // the answers come from `inputs` (Cancel when it is empty).
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override {
    inputs_asked.push_back({prompt, title, default_text});
    if (inputs.empty()) return {};
    std::string answer = inputs.front();
    inputs.pop_front();
    return answer;
  }
  void ShowProgress() override {
    ++progress_shown;
    ShellHost::ShowProgress();
  }
  void SetProgress(int value, const std::string& caption) override {
    captions.push_back(caption);
    ShellHost::SetProgress(value, caption);
    if (close_splash_at_first_progress && captions.size() == 1) UnloadSplash();
  }

  std::vector<std::string> messages;  // and questions
  std::vector<std::string> titles;    // of the messages
  std::vector<MsgIcon> icons;         // of the messages
  std::deque<bool> answers;           // to the questions; Yes when empty
  std::deque<bool> ok_answers;        // to the OK/Cancel questions; Cancel when empty
  std::deque<MsgAnswer> choices;      // to the Yes/No/Cancel questions; Yes when empty
  std::deque<std::string> inputs;
  std::vector<std::vector<std::string>> inputs_asked;
  std::vector<std::string> captions;
  int progress_shown = 0;
  bool close_splash_at_first_progress = false;
};

// The program started as the real one starts it, on a program folder of its
// own and an empty settings store, with the program's windows. A test may
// register windows of its own in `windows` before Start().
class ShellFixture {
 public:
  explicit ShellFixture(std::initializer_list<int> years, const char* years_to_load = nullptr) {
    CopySeasons(folder.path(), years);
    if (years_to_load)
      WriteProfileString(folder.path() / "Tavex.ini", "Tavex", "Year to Load", years_to_load);
    OpenSettingsStore()->clear();
    ResetState();
    host.program_folder = folder.path().string();
    host.loadMain = [this] {
      if (main) return;
      main = std::make_unique<MainWindow>(state, host, windows);
      host.set_owner(main.get());
      main->Load();
      main->show();
    };
  }
  ~ShellFixture() {
    main.reset();
    host.UnloadSplash();
  }

  // Starts as the program does: the splash window, whose timer loads the main
  // window (about half a second on a quiet machine).
  ::testing::AssertionResult Start(int timeout_ms = kWaitMs) {
    host.LoadSplash();
    return WaitFor(
        "the main window after the splash window",
        [this] { return main && main->isVisible() && !host.splash(); }, timeout_ms);
  }

  // Ends the program and starts it again on the same folder and settings store.
  ::testing::AssertionResult Restart() {
    main.reset();
    ResetState();
    return Start();
  }

  // Selects a week in the week box by its label ("Wk 17 of 2001"), as a click
  // would; false when the box does not list it.
  bool SelectWeek(const QString& week) {
    const int index = main->cboWeek()->findText(week);
    if (index < 0) return false;
    main->cboWeek()->setCurrentIndex(index);
    return true;
  }

  // The current formula as the formula editor's values make it now
  // (GetFormulaSettings); the current formula itself is left as it was.
  FormulaArray EditorFormula() {
    FormulaArray& params = state.session.Formula.FormulaParams;
    const FormulaArray kept = params;
    main->GetFormulaSettings();
    const FormulaArray editor = params;
    params = kept;
    return editor;
  }

  QStringList YearBox() const {
    QStringList items;
    for (int i = 0; i < main->cboYears()->count(); ++i)
      items << main->cboYears()->itemText(i);
    return items;
  }

  TempFolder folder;
  WindowRegistry windows = ProgramWindows();
  AppState state;
  TestShellHost host;
  std::unique_ptr<MainWindow> main;

 private:
  void ResetState() {
    state = AppState{};
    state.session.ProgramFolder = folder.path();
    state.today = [] { return rt::CivilDate{2026, 12, 12}; };
  }
};

}  // namespace tavex::testing
