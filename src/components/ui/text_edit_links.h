#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QTextEdit>
#include <optional>
#include <vector>

class QTextDocument;

namespace tavex {

// A link of a text control: its first position, the position after it and
// where it leads. The links are the HYPERLINK runs (anchors) of the document
// and the addresses written in its text (FindTextLinks).
struct TextEditLink {
  int start = 0;
  int end = 0;
  QString target;
};

// Every link of a document, block by block: its anchors, then its addresses.
std::vector<TextEditLink> DocumentLinks(const QTextDocument& document);

// The link whose text lies under a point of a text control's viewport, if any.
std::optional<TextEditLink> LinkAtPoint(const QTextEdit& edit, const QPoint& point);

// Window messages of a mouse button going down, as link clicks report them.
inline constexpr int kLeftButtonDownMessage = 513;
inline constexpr int kRightButtonDownMessage = 516;
inline constexpr int kMiddleButtonDownMessage = 519;

// The message of a mouse button going down.
constexpr int ButtonDownMessage(Qt::MouseButton button) {
  return button == Qt::LeftButton    ? kLeftButtonDownMessage
         : button == Qt::RightButton ? kRightButtonDownMessage
                                     : kMiddleButtonDownMessage;
}

// The links of a control's document shown blue and underlined, as extra
// selections.
QList<QTextEdit::ExtraSelection> LinkSelections(const QTextEdit& edit);

}  // namespace tavex
