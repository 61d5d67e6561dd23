/*
 * Creates the splash and notice windows on demand and shows a load's progress on the splash.
 * BeginLoad opens a load and EndProgress ends it; two flags shared between them record whether the
 * splash went away in the middle, which keeps ShowProgress from bringing it back. Both windows are
 * held by pointers that turn null when the window is destroyed elsewhere.
 */
#include "shell/ui/shell_host.h"

#include <QApplication>

#include "shell/ui/notice_window.h"
#include "shell/ui/splash_window.h"

namespace tavex {

ShellHost::ShellHost() = default;

// The callback is cleared first, because deleting the splash emits destroyed, whose handler would
// otherwise call it.
ShellHost::~ShellHost() {
  splashClosed = nullptr;
  if (splash_) delete splash_.data();
  if (notice_) delete notice_.data();
}

SplashWindow* ShellHost::splash() const {
  return splash_;
}

NoticeWindow* ShellHost::notice() const {
  return notice_;
}

void ShellHost::BeginLoad() {
  loading_ = true;
  closed_during_load_ = false;
  if (notice_) notice_->close();
}

SplashWindow* ShellHost::LoadSplash() {
  if (!splash_) {
    // Connected before its load sequence, which may close it already.
    auto* splash = new SplashWindow(*this);
    // Stored before Load runs, so splash() already finds the window then, and a window destroyed
    // during Load makes the return value null.
    splash_ = splash;
    QObject::connect(splash, &QObject::destroyed, [this] {
      if (loading_) closed_during_load_ = true;
      if (splashClosed) splashClosed();
    });
    splash->Load(QString::fromStdString(program_folder));
  }
  return splash_;
}

bool ShellHost::ProgressVisible() {
  return splash_ && splash_->isVisible();
}

void ShellHost::ShowProgress() {
  // A splash window closed in the middle of a load stays closed until the next load.
  if (closed_during_load_) return;
  if (SplashWindow* splash = LoadSplash()) splash->show();
}

void ShellHost::SetProgress(int value, const std::string& caption) {
  if (!splash_) return;
  splash_->ProgBar1()->SetValue(value);
  splash_->ProgBar1()->SetCaption(caption);
}

void ShellHost::EndProgress() {
  // Cleared before the close, so that this ending is not taken for a splash closed in the middle
  // of a load.
  loading_ = false;
  if (splash_ && splash_->isVisible()) splash_->close();
}

void ShellHost::ShowNotice(const std::string& text, const std::string& title, int seconds) {
  if (!notice_) notice_ = new NoticeWindow(owner());
  notice_->ShowMessage(QString::fromStdString(text), QString::fromStdString(title), seconds);
}

void ShellHost::UnloadSplash() {
  if (splash_) splash_->close();
}

}  // namespace tavex
