#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "components/ui/background.h"
#include "components/ui/prog_bar.h"
#include "components/ui/readable_captions.h"

namespace tavex {

class ShellHost;

// The splash window `opening`: the product caption, the build, the logo and
// a progress bar that the season loader drives. Its first timer loads the main
// window after 100 ms; its second closes it after 30 seconds; a click on the
// bar closes it. It is also the About box.
class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  // Creates the window, hidden; Load() runs its load sequence.
  explicit SplashWindow(ShellHost& host);

  // The load sequence: shows the window and lets the events run once, then
  // starts the timers. The window may be closed, and so deleted, in that
  // round of events: hold it in a QPointer across the call.
  void Load(const QString& program_folder);

  // Turns the window into the About box: a bold "OK" bar with a raised border under the mouse.
  void ShowAbout();

  ProgBar* ProgBar1() const { return progress_; }
  QLabel* lblResources(int index) const { return index == 0 ? resources_ : build_; }
  QTimer& Timer1() { return timer1_; }
  QTimer& Timer2() { return timer2_; }

 private:
  ShellHost& host_;
  ProgBar* progress_;
  QLabel* resources_;
  QLabel* build_;
  QLabel* logo_;
  QTimer timer1_;
  QTimer timer2_;
  cBackGround background_;
  ReadableCaptions* readable_;
};

}  // namespace tavex
