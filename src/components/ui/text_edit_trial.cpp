#include "components/ui/text_edit_trial.h"

#include <QTextBlock>
#include <algorithm>

#include "components/ui/text_pieces.h"

namespace tavex {

namespace {

// Copies the blocks from the one that holds `from` to the one that holds
// `to` into an empty document, fragment by fragment: no cursor is placed in
// the document copied from, which would lay out the block it stands in.
void CopyBlocks(const QTextDocument& document, int from, int to, QTextDocument& copy) {
  QTextCursor at(&copy);
  at.beginEditBlock();
  bool first = true;
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    if (first)
      at.setBlockFormat(block.blockFormat());
    else
      at.insertBlock(block.blockFormat(), block.charFormat());
    first = false;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (const QTextFragment fragment = it.fragment(); fragment.isValid())
        at.insertText(fragment.text(), fragment.charFormat());
  }
  at.endEditBlock();
}

}  // namespace

EditTrial TryEdit(const QTextDocument& document, const QTextCursor& cursor, int from, int to,
                  LayoutEstimator& estimator,
                  const std::function<void(QTextCursor& copy, int offset)>& edit) {
  EditTrial trial;
  // 1. The blocks reached, as they are.
  const QTextBlock first = document.findBlock(std::max(0, from));
  const QTextBlock last = document.findBlock(std::max(from, to));
  trial.from = first.position();
  trial.to = last.isValid() ? last.position() + last.length() - 1 : trial.from;
  trial.before = estimator.OfBlocks(document, trial.from, trial.to);
  // 2. A copy of them, the edit made on it.
  QTextDocument copy;
  copy.setUndoRedoEnabled(false);
  copy.setDefaultFont(document.defaultFont());
  CopyBlocks(document, trial.from, trial.to, copy);
  const int end = trial.to - trial.from;
  // In an edit block, a cursor placed in a long block does not lay it out.
  QTextCursor mirror(&copy);
  mirror.beginEditBlock();
  mirror.setPosition(std::clamp(cursor.anchor() - trial.from, 0, end));
  mirror.setPosition(std::clamp(cursor.position() - trial.from, 0, end), QTextCursor::KeepAnchor);
  if (!cursor.hasSelection()) mirror.setCharFormat(cursor.charFormat());
  edit(mirror, trial.from);
  mirror.endEditBlock();
  // 3. What it became, cut as the control cuts it.
  trial.cuts = CutLongBlocks(copy, 0, copy.characterCount()) > 0;
  trial.after = estimator.OfBlocks(copy, 0, copy.characterCount());
  return trial;
}

}  // namespace tavex
