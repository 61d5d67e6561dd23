#pragma once

#include <QPointer>
#include <functional>

#include "platform/ui/message_host.h"

namespace tavex {

class SplashWindow;
class NoticeWindow;

// The host of the core routines in the shell: message boxes, the splash
// window's progress during a season load, and the self-closing notice.
// It owns the splash window's default instance `opening`.
class ShellHost : public MessageHost {
 public:
  ShellHost();
  ~ShellHost() override;

  // A season load begins: the splash window may be shown again.
  void BeginLoad();

  bool ProgressVisible() override;
  void ShowProgress() override;
  void SetProgress(int value, const std::string& caption) override;
  void EndProgress() override;
  void ShowNotice(const std::string& text, const std::string& title, int seconds) override;

  // The splash window if it is loaded.
  SplashWindow* splash() const;

  // The splash window, loaded (with its load sequence) when it is not; null
  // when it was closed during its load sequence.
  SplashWindow* LoadSplash();

  // Run as the splash window goes, whatever closed it (not at the host's end).
  std::function<void()> splashClosed;

  // Closes the splash window when it is loaded.
  void UnloadSplash();

  // Run by the splash window's first timer: loads the main window.
  std::function<void()> loadMain;

  // The program folder, made the current directory by the splash window.
  std::string program_folder;

  // The notice window if it is shown.
  NoticeWindow* notice() const;

 private:
  QPointer<SplashWindow> splash_;
  QPointer<NoticeWindow> notice_;
  bool loading_ = false;
  bool closed_during_load_ = false;
};

}  // namespace tavex
