#pragma once

#include <QWidget>

#include "platform/host.h"

namespace tavex {

// The host of the core routines in the running program: real message boxes
// and questions owned by a window, and the event queue run at progress steps.
class MessageHost : public Host {
 public:
  explicit MessageHost(QWidget* owner = nullptr) : owner_(owner) {}

  void ShowMessage(const std::string& text, const std::string& title, MsgIcon icon) override;
  bool AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) override;
  bool AskOkCancel(const std::string& text, const std::string& title, MsgIcon icon) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& default_text) override;
  MsgAnswer AskYesNoCancel(const std::string& text, const std::string& title,
                           MsgIcon icon) override;
  void PumpEvents() override;

  void set_owner(QWidget* owner) { owner_ = owner; }
  QWidget* owner() const { return owner_; }

 private:
  QWidget* owner_;
};

}  // namespace tavex
