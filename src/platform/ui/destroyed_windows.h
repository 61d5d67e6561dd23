#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

namespace tavex {

// Closes, while it lives, a top-level window whose native window another
// program destroyed on an X display (as `xdotool windowclose` does). Qt
// hears nothing of it: the window stays open to it, and a modal one goes on
// blocking every other window, so that the program answers nothing. The
// window is closed as by its close box instead, asking what it asks first,
// and a window kept (hidden by its close box) gets a new native window when
// it shows again. One that refuses to close (a question answered Cancel)
// goes all the same, being gone from the screen, and is marked
// (TakeDestroyedFromOutside): a window that runs no modal loop shows again
// at once, and the caller of a modal one's loop may show it again. Once the
// window has closed, Qt is told again which window has the display's
// keyboard focus, which the window manager may have handed on while Qt still
// took the gone window for modal: the program answers keys at once.
// Elsewhere than on an X display it does nothing.
class DestroyedWindows : public QAbstractNativeEventFilter {
 public:
  DestroyedWindows();
  ~DestroyedWindows() override;
  DestroyedWindows(const DestroyedWindows&) = delete;
  DestroyedWindows& operator=(const DestroyedWindows&) = delete;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  // Whether a window is closing because another program destroyed its
  // native window: a close that stands for its close box's (a window that
  // tells them apart by QCloseEvent::spontaneous looks here too).
  static bool ClosingFromOutside(const QWidget& window);
  // Whether a window went because another program destroyed its native
  // window while it refused to close; the mark is taken away.
  static bool TakeDestroyedFromOutside(QWidget& window);
};

}  // namespace tavex
