#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "components/dialog_backend.h"

namespace tavex::testing {

// A dialog backend that plays the user from a script: each dialog takes the
// next answer of its kind (cancel when none is left) and is recorded as it
// was asked for. An answer can call the record's hook as the dialog would.
// Windows are a table of rectangles that MoveWindow changes.
class ScriptedDialogBackend : public DialogBackend {
 public:
  template <typename Record>
  using Answer = std::function<int(Record&)>;

  ScriptedDialogBackend() { InstallDialogBackend(this); }
  ~ScriptedDialogBackend() override { InstallDialogBackend(nullptr); }

  int GetOpenFileName(FileDialogRecord& record) override {
    opened.push_back(record);
    return Next(file_answers, record);
  }
  int GetSaveFileName(FileDialogRecord& record) override {
    saved.push_back(record);
    return Next(file_answers, record);
  }
  int ChooseColor(ColorDialogRecord& record) override {
    colors.push_back(record);
    return Next(color_answers, record);
  }
  int ChooseFont(FontDialogRecord& record) override {
    fonts.push_back(record);
    return Next(font_answers, record);
  }
  int PrintDlg(PrintDialogRecord& record) override {
    prints.push_back(record);
    return Next(print_answers, record);
  }
  int PageSetupDlg(PageSetupDialogRecord& record) override {
    page_setups.push_back(record);
    return Next(page_setup_answers, record);
  }
  uint32_t ExtendedError() override { return extended_error; }

  DialogWindow DialogFrame(DialogWindow window) override {
    const auto frame = frames.find(window);
    return frame == frames.end() ? window : frame->second;
  }
  std::optional<DialogRect> WindowRect(DialogWindow window) override {
    const auto rect = windows.find(window);
    if (rect == windows.end()) return std::nullopt;
    return rect->second;
  }
  void MoveWindow(DialogWindow window, int32_t x, int32_t y) override {
    DialogRect& rect = windows[window];
    rect = {x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
    moves.push_back(window);
  }
  std::optional<DialogRect> WorkArea() override { return work_area; }
  DialogRect ScreenRect() override { return screen; }

  // The user picks `file` (its whole buffer) with the filter pair `index`.
  static Answer<FileDialogRecord> Pick(std::string file, int32_t index = 1,
                                       std::string title = "") {
    return [=](FileDialogRecord& record) {
      record.File = file;
      record.FileTitle = title;
      record.FilterIndex = index;
      return 1;
    };
  }
  template <typename Record>
  static Answer<Record> Cancel() {
    return [](Record&) { return 0; };
  }
  // The dialog fails with a result other than 0 and 1.
  template <typename Record>
  static Answer<Record> Fail() {
    return [](Record&) { return 2; };
  }

  std::deque<Answer<FileDialogRecord>> file_answers;
  std::deque<Answer<ColorDialogRecord>> color_answers;
  std::deque<Answer<FontDialogRecord>> font_answers;
  std::deque<Answer<PrintDialogRecord>> print_answers;
  std::deque<Answer<PageSetupDialogRecord>> page_setup_answers;
  std::vector<FileDialogRecord> opened;
  std::vector<FileDialogRecord> saved;
  std::vector<ColorDialogRecord> colors;
  std::vector<FontDialogRecord> fonts;
  std::vector<PrintDialogRecord> prints;
  std::vector<PageSetupDialogRecord> page_setups;
  uint32_t extended_error = 0;

  std::map<DialogWindow, DialogRect> windows;
  std::map<DialogWindow, DialogWindow> frames;  // a window inside a dialog -> the dialog
  std::optional<DialogRect> work_area;
  DialogRect screen;
  std::vector<DialogWindow> moves;

 private:
  template <typename Record>
  static int Next(std::deque<Answer<Record>>& answers, Record& record) {
    if (answers.empty()) return 0;
    Answer<Record> answer = std::move(answers.front());
    answers.pop_front();
    return answer(record);
  }
};

}  // namespace tavex::testing
