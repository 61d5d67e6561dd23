#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTextEdit>
#include <QTimer>
#include <optional>
#include <unordered_map>
#include <vector>

class QTextBlock;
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
// Time in proportion to the document's text and pieces.
std::vector<TextEditLink> DocumentLinks(const QTextDocument& document);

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

// The links of a text control shown blue and underlined (as its extra
// selections) and found under the mouse. Only the links on the screen are
// marked: again when the control scrolls or changes size, and once a change
// of the text has settled. A block's links are found once and kept until
// the block changes, so a long block costs its length once, not at every
// scroll, mouse move or change of another block;
// a marking looks at the lines on the screen and a few more, however many
// lines a block wraps into.
class TextEditLinkMarker : public QObject {
 public:
  // The work of marking links since the marker followed its document,
  // counted as a cost test counts it: the characters examined finding links,
  // and the blocks and lines of the layout looked at placing them, over every
  // marking.
  struct Work {
    size_t characters = 0;
    size_t blocks = 0;
    size_t lines = 0;
  };

  explicit TextEditLinkMarker(QTextEdit& edit);

  // Follows the control's document; call after the control takes a new one.
  void AttachDocument();
  // Marks nothing until AttachDocument; call before the control takes a new
  // document, whose blocks it has not yet looked at.
  void DetachDocument();
  // Marks the links now on the screen.
  void Refresh();
  // The link whose text lies under a point of the viewport, if any.
  std::optional<TextEditLink> LinkAt(const QPoint& point);
  // The links marked now, in order.
  const std::vector<TextEditLink>& Marked() const { return marked_; }
  // How many times the links were marked, and the blocks and lines the last
  // time looked at.
  int Refreshes() const { return refreshes_; }
  int BlocksLookedAt() const { return blocks_looked_at_; }
  int LinesLookedAt() const { return lines_looked_at_; }
  const Work& WorkDone() const { return work_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A block's anchors and addresses, each in order and apart, and the
  // block's length when they were found.
  struct Links {
    std::vector<TextEditLink> anchors, addresses;
    int length = 0;
  };
  // The links of a block, found once until it changes.
  const Links& LinksOf(const QTextBlock& block);
  // A change of the document: the links of the blocks it reached are found
  // again, those of the blocks after it move with them.
  void FollowChange(int from, int removed, int added);

  QTextEdit& edit_;
  QTimer settled_;                         // a change of the text or its layout has settled
  std::unordered_map<int, Links> blocks_;  // by block position
  std::vector<TextEditLink> marked_;
  int refreshes_ = 0;
  int blocks_looked_at_ = 0;
  int lines_looked_at_ = 0;
  Work work_;
  bool attached_ = true;
  bool changed_ = false;  // the text changed since the last marking
};

}  // namespace tavex
