/*
 * Keeps one pointer code for the whole program and mirrors it in Qt's override cursor. Each CMouse
 * remembers the code it found at its first SetPointer and hands it back through
 * SetScreenMousePointer when destroyed, so overlapping objects unwind properly only if the last
 * one created goes first.
 */
#include "components/ui/mouse_pointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace tavex {

namespace {

int current_pointer = kPointerDefault;

Qt::CursorShape ShapeOf(int code) {
  switch (code) {
    case 2:
      return Qt::CrossCursor;
    case 3:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case 11:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// Lets the new pointer show at once.
void ShowPointerNow() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

int ScreenMousePointer() {
  return current_pointer;
}

void SetScreenMousePointer(int code) {
  // Qt stacks override cursors, so the old one is popped before a new one is pushed. Going from 11
  // to 2 swaps the wait cursor for the cross; going to 0 only pops.
  if (current_pointer != kPointerDefault) QGuiApplication::restoreOverrideCursor();
  if (code != kPointerDefault) QGuiApplication::setOverrideCursor(QCursor(ShapeOf(code)));
  current_pointer = code;
}

CMouse::~CMouse() {
  if (!saved_pointer_) return;
  SetScreenMousePointer(*saved_pointer_);
  ShowPointerNow();
}

void CMouse::SetPointer(int32_t NewPointer) {
  if (!saved_pointer_) saved_pointer_ = ScreenMousePointer();
  SetScreenMousePointer(NewPointer);
  ShowPointerNow();
}

}  // namespace tavex
