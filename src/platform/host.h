#pragma once

#include <string>

namespace tavex {

// Icons of a message box.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// The answer to a question with Yes, No and Cancel buttons.
enum class MsgAnswer { Yes, No, Cancel };

// What core routines ask of the program around them: message boxes, yes/no
// questions, progress of long work and a chance to let the event queue run.
// The windows implement it with real dialogs; tests with recorders.
class Host {
 public:
  virtual ~Host() = default;

  // Shows a message box with an OK button. An empty title means the program's name.
  virtual void ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) = 0;

  // Asks a Yes/No question; returns true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) = 0;

  // Asks a question with OK and Cancel buttons; returns true for OK. A host
  // that offers no such box asks Yes/No.
  virtual bool AskOkCancel(const std::string& text, const std::string& title, MsgIcon icon) {
    return AskYesNo(text, title, icon);
  }

  // Asks for a line of text in an input box with a prompt, a title and the
  // text it starts with; returns what was typed, empty on Cancel. A host that
  // cannot ask answers as Cancel.
  virtual std::string InputBox(const std::string& /*prompt*/, const std::string& /*title*/,
                               const std::string& /*default_text*/) {
    return {};
  }

  // Asks a question with Yes, No and Cancel buttons. A host that offers no
  // Cancel asks Yes/No.
  virtual MsgAnswer AskYesNoCancel(const std::string& text, const std::string& title,
                                   MsgIcon icon) {
    return AskYesNo(text, title, icon) ? MsgAnswer::Yes : MsgAnswer::No;
  }

  // Lets pending window events run once (repaints, a Stop button).
  virtual void PumpEvents() {}

  // Progress of a long load, shown on the splash window: whether it is
  // visible, showing it, setting its bar and caption, and the end of the load
  // (the splash window closes when it is the active window).
  virtual bool ProgressVisible() { return false; }
  virtual void ShowProgress() {}
  virtual void SetProgress(int /*value*/, const std::string& /*caption*/) {}
  virtual void EndProgress() {}

  // A self-closing notice that does not block; a click closes it.
  virtual void ShowNotice(const std::string& /*text*/, const std::string& /*title*/,
                          int /*seconds*/) {}
};

}  // namespace tavex
