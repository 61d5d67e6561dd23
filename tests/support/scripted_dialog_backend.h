#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "components/dialog_backend.h"

namespace tavex::testing {

// A dialog backend that plays the user from a script: each dialog takes the
// next answer of its kind (cancel when none is left) and is recorded as it
// was asked for.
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
  uint32_t ExtendedError() override { return extended_error; }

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
  std::vector<FileDialogRecord> opened;
  std::vector<FileDialogRecord> saved;
  std::vector<ColorDialogRecord> colors;
  std::vector<FontDialogRecord> fonts;
  uint32_t extended_error = 0;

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
