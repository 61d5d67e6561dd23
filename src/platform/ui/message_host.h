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

// While it lives, the boxes of a host that is a MessageHost are owned by
// `owner`, so that they come up over that window (another host is left
// alone); its end gives them their owner before.
class OwnedBoxes {
 public:
  OwnedBoxes(Host& host, QWidget* owner);
  ~OwnedBoxes();
  OwnedBoxes(const OwnedBoxes&) = delete;
  OwnedBoxes& operator=(const OwnedBoxes&) = delete;

 private:
  MessageHost* host_;
  QWidget* previous_ = nullptr;
};

}  // namespace tavex
