/*
 * Answers for the user in tests, so code that asks questions or shows progress runs without
 * waiting for anyone. A test fills the queues first, runs the code, then reads the public lists
 * and counters. Both kinds of question land in one list in the order asked, though their answers
 * come from separate queues. Nothing here clears the records between calls.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"

namespace tavex::testing {

// A host that records every message, question, progress step and notice, and
// answers questions from a queue (Yes when the queue is empty, unless told):
// Yes/No questions from `answers`, Yes/No/Cancel questions from `choices`.
class RecordingHost : public Host {
 public:
  struct Message {
    std::string text;
    std::string title;
    MsgIcon icon;
  };

  void ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) override {
    messages.push_back({text, title, icon});
  }
  bool AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) override {
    questions.push_back({text, title, icon});
    // With `answers` holding one false, the first question gets No and uses it up; the second
    // finds the queue empty and gets default_answer.
    if (answers.empty()) return default_answer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override {
    input_boxes.push_back({prompt, title, default_text});
    // The offered default_text is recorded but not returned; a test that wants it accepted must
    // queue that same text.
    if (inputs.empty()) return {};
    std::string answer = inputs.front();
    inputs.pop_front();
    return answer;
  }
  MsgAnswer AskYesNoCancel(const std::string& text, const std::string& title,
                           MsgIcon icon) override {
    questions.push_back({text, title, icon});
    // Cancel can only come from the queue, as default_answer stands for Yes or No.
    if (choices.empty()) return default_answer ? MsgAnswer::Yes : MsgAnswer::No;
    const MsgAnswer answer = choices.front();
    choices.pop_front();
    return answer;
  }
  void PumpEvents() override { ++pumps; }
  bool ProgressVisible() override { return progress_visible; }
  void ShowProgress() override {
    ++progress_shown;
    // With show_makes_visible false, ProgressVisible reports false even after this call.
    progress_visible = show_makes_visible;
  }
  void SetProgress(int value, const std::string& caption) override {
    progress.push_back({value, caption});
  }
  // Leaves progress_visible as it is, so ProgressVisible can still be true after the end.
  void EndProgress() override { ++progress_ended; }
  void ShowNotice(const std::string& text, const std::string& title, int seconds) override {
    notices.push_back({text, title, MsgIcon::None});
    // Only the latest notice's duration is kept.
    notice_seconds = seconds;
  }

  struct InputRequest {
    std::string prompt;
    std::string title;
    std::string default_text;
  };

  struct Step {
    int value;
    std::string caption;
  };

  std::vector<Message> messages;
  std::vector<Message> questions;
  std::vector<Message> notices;
  std::vector<Step> progress;
  std::deque<bool> answers;
  std::vector<InputRequest> input_boxes;
  std::deque<std::string> inputs;  // the input boxes' answers; Cancel when empty
  std::deque<MsgAnswer> choices;   // answers to Yes/No/Cancel questions
  bool default_answer = true;
  bool progress_visible = false;
  bool show_makes_visible = true;
  int progress_shown = 0;
  int progress_ended = 0;
  int pumps = 0;
  int notice_seconds = 0;
};

}  // namespace tavex::testing
