#pragma once

#include <QTextCursor>
#include <QTextDocument>
#include <functional>

#include "components/ui/layout_extent.h"

namespace tavex {

// An edit of a document tried on a copy of the blocks it reaches, before it
// is made.
struct EditTrial {
  // The blocks it reaches: the first one's start and the last one's end.
  int from = 0, to = 0;
  // Their extent before the edit, and that of the blocks they become, a
  // long one cut into pieces as the control cuts it.
  LayoutExtent before, after;
  bool cuts = false;  // the edit leaves a block long enough to cut into pieces
};

// Tries an edit of the blocks of `document` from the one that holds `from`
// to the one that holds `to`, on a copy of them that is never laid out:
// `edit` gets a cursor of the copy placed as `cursor` (its selection, and its
// format for new text when nothing is selected) and the offset of the copy
// (a position of the document less it is one of the copy). Time in
// proportion to those blocks and to what the edit adds.
EditTrial TryEdit(const QTextDocument& document, const QTextCursor& cursor, int from, int to,
                  LayoutEstimator& estimator,
                  const std::function<void(QTextCursor& copy, int offset)>& edit);

}  // namespace tavex
