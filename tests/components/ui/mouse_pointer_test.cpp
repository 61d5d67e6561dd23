/*
 * Checks that a scoped CMouse puts back, when its block ends, the pointer that stood before its
 * first SetPointer, here 2, both in the stored value and in Qt's override cursor.
 */
#include "components/ui/mouse_pointer.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace tavex {
namespace {

TEST(WaitCursor, RestoresThePointerFoundFirst) {
  SetScreenMousePointer(2);
  {
    CMouse wait;
    wait.SetPointer(kPointerHourglass);
    // A second call must not take the hourglass for the pointer to put back.
    wait.SetPointer(kPointerHourglass);
    EXPECT_EQ(ScreenMousePointer(), kPointerHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(ScreenMousePointer(), 2);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  {
    CMouse unused;  // never set: restores nothing
  }
  EXPECT_EQ(ScreenMousePointer(), 2);
  SetScreenMousePointer(kPointerDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tavex
