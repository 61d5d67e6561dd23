/*
 * Splits long blocks of a document into marked pieces and keeps the places where pieces meet, so
 * that positions can be turned between the control's count and the text's own. CutLongBlocks takes
 * its offsets from PieceCuts and marks what it inserts; PieceBreaks reads those marks, for the
 * whole document in Reset and then change by change in Follow. Its lookups are binary searches
 * over sorted positions, so they are right only while Follow is given each change in turn.
 */
#include "components/ui/text_pieces.h"

#include <QTextCursor>
#include <QTextList>
#include <algorithm>

namespace tavex {

namespace {

bool IsBlank(QChar c) {
  return c == ' ' || c == '\t';
}

// A block format for a new piece of `block`.
QTextBlockFormat PieceFormat(const QTextBlock& block) {
  QTextBlockFormat format = block.blockFormat();
  format.setProperty(kContinuesParagraphProperty, true);
  if (const QTextList* list = block.textList()) {
    // Taken out of the list, the piece shows no bullet or number of its own.
    format.setObjectIndex(-1);
    format.setIndent(list->format().indent());
  }
  return format;
}

}  // namespace

bool ContinuesParagraph(const QTextBlock& block) {
  return block.blockFormat().boolProperty(kContinuesParagraphProperty);
}

std::vector<int> PieceCuts(const QString& text) {
  std::vector<int> cuts;
  const auto length = static_cast<int>(text.size());
  if (length <= kMaxPieceLength) return cuts;
  auto beside_break = [&](int cut) {
    return text[cut - 1] == QChar::LineSeparator || text[cut] == QChar::LineSeparator;
  };
  // 10,000 letters without a blank are cut at 4096 and 8192, which leaves a last piece of 1808.
  for (int start = 0; length - start > kPieceLength;) {
    int cut = start + kPieceLength;
    bool at_blank = false;
    for (int i = cut - 1; i >= start + kPieceLength / 2 && !at_blank; --i)
      if (IsBlank(text[i]) && !beside_break(i + 1)) {
        cut = i + 1;
        at_blank = true;
      }
    // With no blank to cut after, the cut steps back one character at a time; stopping at start +
    // 1 leaves at least one in the piece, so the loop moves on.
    while (!at_blank && cut > start + 1 && (text[cut - 1].isHighSurrogate() || beside_break(cut)))
      --cut;
    cuts.push_back(cut);
    start = cut;
  }
  return cuts;
}

int CutLongBlocks(QTextDocument& document, int from, int to) {
  int made = 0;
  QTextCursor cursor(&document);
  // In an edit block, a cursor placed in a long block does not lay it out.
  cursor.beginEditBlock();
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    if (block.length() - 1 <= kMaxPieceLength) continue;
    const std::vector<int> cuts = PieceCuts(block.text());
    const QTextBlockFormat format = PieceFormat(block);
    const int start = block.position();
    const int end = start + block.length() - 1;
    // From the last piece back: the offsets before stay where they were.
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
      cursor.setPosition(start + *cut);
      cursor.insertBlock(format, cursor.charFormat());
    }
    const auto added = static_cast<int>(cuts.size());
    made += added;
    // Each block inserted adds one position, so the end of the range and the end of this block
    // both move by the cuts made. The loop then goes on from the last piece and does not look at
    // the new ones again.
    to += added;
    block = document.findBlock(end + added);
  }
  cursor.endEditBlock();
  return made;
}

size_t UnmarkPieces(QTextDocument& document, int from, int to) {
  size_t looked_at = 0;
  for (QTextBlock block = document.findBlock(from).next();
       block.isValid() && block.position() <= to; block = block.next()) {
    ++looked_at;
    if (!ContinuesParagraph(block)) continue;
    QTextBlockFormat format = block.blockFormat();
    format.clearProperty(kContinuesParagraphProperty);
    QTextCursor(block).setBlockFormat(format);
  }
  return looked_at;
}

size_t PiecesOfParagraph(size_t length) {
  constexpr auto kHalf = static_cast<size_t>(kPieceLength / 2);
  // Half pieces, rounded up: 10,000 characters give (10,000 + 2047) / 2048 = 5, while cuts at 4096
  // and 8192 would make 3.
  return length <= static_cast<size_t>(kMaxPieceLength) ? 1 : (length + kHalf - 1) / kHalf;
}

void PieceBreaks::Reset(const QTextDocument& document) {
  breaks_.clear();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (ContinuesParagraph(block)) breaks_.push_back(block.position() - 1);
}

size_t PieceBreaks::Follow(const QTextDocument& document, int from, int removed, int added) {
  // 1. The breaks removed go, those after move. A change of a block's
  // format begins at the block, after the break before it: that one is
  // looked at again too.
  const int low = std::max(0, from - 1);
  const auto first = std::lower_bound(breaks_.begin(), breaks_.end(), low);
  const auto gone = std::lower_bound(first, breaks_.end(), from + removed);
  const auto kept = breaks_.erase(first, gone);
  for (auto it = kept; it != breaks_.end(); ++it)
    *it += added - removed;
  // 2. The blocks that now begin in the change.
  std::vector<int> found;
  size_t looked_at = 0;
  for (QTextBlock block = document.findBlock(low); block.isValid(); block = block.next()) {
    ++looked_at;
    const int at = block.position() - 1;
    // A break from here on was kept and moved in step 1; taking it again would list it twice.
    if (at >= from + added) break;
    if (at >= low && ContinuesParagraph(block)) found.push_back(at);
  }
  // Those found stand before from + added and those kept at or after it, so inserting between them
  // keeps the order.
  breaks_.insert(kept, found.begin(), found.end());
  return looked_at;
}

int PieceBreaks::Before(int shown) const {
  return static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), shown) -
                          breaks_.begin());
}

bool PieceBreaks::IsBreak(int shown) const {
  return std::binary_search(breaks_.begin(), breaks_.end(), shown);
}

// With breaks at 4096 and 8193, document position 4096 stays 4096, the end of the first piece, and
// 4097 becomes 4098. breaks_[k] - k never falls as k grows, which the search relies on.
int PieceBreaks::ShownPosition(int position) const {
  // The k-th break (from 0) stands at document position breaks_[k] - k.
  size_t low = 0, high = breaks_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (breaks_[middle] - static_cast<int>(middle) < position)
      low = middle + 1;
    else
      high = middle;
  }
  return position + static_cast<int>(low);
}

}  // namespace tavex
