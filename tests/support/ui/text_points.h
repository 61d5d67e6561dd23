#pragma once

#include <QPoint>
#include <QTextCursor>
#include <QTextEdit>

namespace tavex::testing {

// The middle of the character at a position of a text control, in its
// viewport's coordinates: where a click lands on that character.
inline QPoint CharacterPoint(const QTextEdit& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position);
  const QRect left = edit.cursorRect(cursor);
  cursor.setPosition(position + 1);
  const QRect right = edit.cursorRect(cursor);
  return QPoint((left.x() + right.x()) / 2, left.center().y());
}

}  // namespace tavex::testing
