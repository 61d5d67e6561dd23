// The edits of the rich-text control: each tried first on a copy of the
// blocks it reaches, made within the limits of the layout, a long paragraph
// in pieces.
#include <QDragLeaveEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>

#include "components/ui/rich_edit.h"
#include "components/ui/text_edit_trial.h"

namespace tavex {

template <typename Edit>
void RichEdit::RunEdit(EditKind kind, Edit edit) {
  const EditKind outer = pending_;
  pending_ = kind;
  edit();
  pending_ = outer;
}

bool RichEdit::RunBoundedEdit(EditKind kind, int from, int to, bool new_paragraphs,
                              const std::function<void(QTextCursor& copy, int offset)>& trial,
                              const std::function<void()>& edit) {
  // 1. Tried on a copy: refused when it would take the document past the
  // limits. What only takes text away always goes ahead.
  const EditTrial tried = TryEdit(*document(), textCursor(), from, to, Estimator(), trial);
  work_.examined += tried.before.examined + tried.after.examined;
  LayoutExtent total = extent_;
  total.Remove(tried.before);
  total.Add(tried.after);
  if (kind != kDelete && kind != kCut && !limits_.Hold(total)) {
    emit EditRefused();
    return false;
  }
  // 2. The wrap the document needs, set before the layout lays the edit out.
  before_edit_ = extent_;
  extent_ = total;
  ApplyWrap();
  // 3. The edit, one step of the undo history with what it needs: its new
  // paragraphs no pieces of the one before, its long blocks cut.
  const EditKind outer = pending_;
  pending_ = kind;
  tried_edit_ = true;
  // The end of the blocks reached, followed as the edit moves it: the start
  // of the block after them (a cursor placed in a block lays it out).
  const int start = textCursor().selectionStart();
  const QTextBlock after = document()->findBlock(tried.to).next();
  const QTextCursor following = after.isValid() ? QTextCursor(after) : QTextCursor();
  QTextCursor step(document());
  const bool grouped = tried.cuts || new_paragraphs;
  if (grouped) step.beginEditBlock();
  edit();
  if (new_paragraphs) work_.examined += UnmarkPieces(*document(), start, textCursor().position());
  if (tried.cuts)
    CutLongBlocks(*document(), tried.from,
                  following.isNull() ? document()->characterCount() : following.position());
  if (grouped) step.endEditBlock();
  tried_edit_ = false;
  pending_ = outer;
  before_edit_ = extent_;  // for an edit merged into this one's step, or none
  return true;
}

bool RichEdit::MergeSelectionFormat(const QTextCharFormat& format) {
  const QTextCursor cursor = textCursor();
  return RunBoundedEdit(
      kLastAction, cursor.selectionStart(), cursor.selectionEnd(), false,
      [&](QTextCursor& copy, int) { copy.mergeCharFormat(format); },
      [&] { mergeCurrentCharFormat(format); });
}

void RichEdit::Cut() {
  const QTextCursor cursor = textCursor();
  if (isReadOnly() || !cursor.hasSelection()) return;
  if (!MayEdit(cursor.selectionStart(), cursor.selectionEnd())) return;
  RunBoundedEdit(
      kCut, cursor.selectionStart(), cursor.selectionEnd(), false,
      [](QTextCursor& copy, int) { copy.removeSelectedText(); }, [this] { cut(); });
}

void RichEdit::Paste() {
  const QTextCursor cursor = textCursor();
  if (!CanPaste()) return;
  if (MayEdit(cursor.selectionStart(), cursor.selectionEnd())) RunEdit(kPaste, [this] { paste(); });
}

void RichEdit::Clear() {
  QTextCursor cursor = textCursor();
  if (isReadOnly() || !cursor.hasSelection()) return;
  if (!MayEdit(cursor.selectionStart(), cursor.selectionEnd())) return;
  RunBoundedEdit(
      kDelete, cursor.selectionStart(), cursor.selectionEnd(), false,
      [](QTextCursor& copy, int) { copy.removeSelectedText(); },
      [&] { cursor.removeSelectedText(); });
  setTextCursor(cursor);
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
  WakeCaret();
  if (event->matches(QKeySequence::Undo)) return Undo();
  if (event->matches(QKeySequence::Redo)) return Redo();
  if (isReadOnly()) return QTextEdit::keyPressEvent(event);
  if (event->matches(QKeySequence::Cut)) return Cut();
  if (event->matches(QKeySequence::Paste)) return Paste();
  // 1. What the key does: removes what a move reaches, or types.
  EditKind kind = kTyping;
  auto removes = QTextCursor::NoMove;
  const QString text = event->text();
  if (event->matches(QKeySequence::DeleteStartOfWord)) {
    kind = kDelete;
    removes = QTextCursor::PreviousWord;
  } else if (event->key() == Qt::Key_Backspace) {
    kind = kDelete;
    removes = QTextCursor::PreviousCharacter;
  } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
    kind = kDelete;
    removes = QTextCursor::NextWord;
  } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
    kind = kDelete;
    removes = QTextCursor::EndOfLine;
  } else if (event->matches(QKeySequence::Delete)) {
    kind = kDelete;
    removes = QTextCursor::NextCharacter;
  } else if (!(event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
               (!text.isEmpty() && (text.front().isPrint() || text.front() == '\t')))) {
    const int before = textCursor().position();
    QTextEdit::keyPressEvent(event);  // moves and selections
    return StepOverBreak(before);
  }
  // 2. A character removed at a break between pieces is the one beyond it.
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) {
    const int at = cursor.position();
    const int beyond = removes == QTextCursor::PreviousCharacter && pieces_.IsBreak(at - 1) ? at - 1
                       : removes == QTextCursor::NextCharacter && pieces_.IsBreak(at)       ? at + 1
                                                                                            : at;
    if (beyond != at) {
      cursor.setPosition(beyond);
      setTextCursor(cursor);
    }
  }
  int from = cursor.selectionStart();
  int to = cursor.selectionEnd();
  if (!cursor.hasSelection() && removes != QTextCursor::NoMove) {
    QTextCursor moved = cursor;
    moved.movePosition(removes, QTextCursor::KeepAnchor);
    from = moved.selectionStart();
    to = moved.selectionEnd();
  }
  if (!MayEdit(from, to)) return event->accept();
  // 3. Tried, then made.
  const bool paragraph = kind == kTyping && event->matches(QKeySequence::InsertParagraphSeparator);
  const bool line = kind == kTyping && event->matches(QKeySequence::InsertLineSeparator);
  auto trial = [&](QTextCursor& copy, int offset) {
    if (kind == kDelete) {
      copy.setPosition(from - offset);
      copy.setPosition(to - offset, QTextCursor::KeepAnchor);
      copy.removeSelectedText();
    } else if (paragraph) {
      copy.insertBlock(copy.blockFormat(), copy.charFormat());
    } else {
      copy.insertText(line ? QString(QChar::LineSeparator) : text);
    }
  };
  if (!RunBoundedEdit(kind, from, to, paragraph, trial, [&] { QTextEdit::keyPressEvent(event); }))
    event->accept();
}

void RichEdit::StepOverBreak(int before) {
  // Where the caret passed no character but the break, it goes on by one.
  QTextCursor cursor = textCursor();
  const int at = cursor.position();
  int beyond = at;
  if (at == before + 1 && pieces_.IsBreak(before)) beyond = at + 1;
  if (at == before - 1 && pieces_.IsBreak(at)) beyond = at - 1;
  if (beyond == at || beyond < 0 || beyond >= document()->characterCount()) return;
  cursor.setPosition(beyond,
                     cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
}

void RichEdit::inputMethodEvent(QInputMethodEvent* event) {
  WakeCaret();
  const QTextCursor cursor = textCursor();
  const QString commit = event->commitString();
  if (commit.isEmpty()) return RunEdit(kTyping, [&] { QTextEdit::inputMethodEvent(event); });
  if (!MayEdit(cursor.selectionStart(), cursor.selectionEnd())) return event->accept();
  const bool paragraphs = commit.contains('\n') || commit.contains(QChar::ParagraphSeparator);
  if (!RunBoundedEdit(
          kTyping, cursor.selectionStart(), cursor.selectionEnd(), paragraphs,
          [&](QTextCursor& copy, int) { copy.insertText(commit); },
          [&] { QTextEdit::inputMethodEvent(event); }))
    event->accept();
}

void RichEdit::dropEvent(QDropEvent* event) {
  const int at = cursorForPosition(event->position().toPoint()).position();
  const QTextCursor cursor = textCursor();
  const bool moves = event->source() == this && event->dropAction() == Qt::MoveAction;
  const bool guarded = (ProtectedAt(at - 1) && ProtectedAt(at)) ||
                       (moves && ProtectedBetween(cursor.selectionStart(), cursor.selectionEnd()));
  bool allow = !guarded;
  if (guarded) emit ProtectedChange(&allow);
  // The drop tried whole: the selection moved away, and what comes inserted.
  const QTextDocumentFragment fragment =
      event->mimeData() ? FragmentOf(*event->mimeData()) : QTextDocumentFragment();
  auto trial = [&](QTextCursor& copy, int offset) {
    QTextCursor target(copy.document());
    target.setPosition(at - offset);
    if (moves) copy.removeSelectedText();
    target.insertFragment(fragment);
  };
  const int from = moves ? std::min(at, cursor.selectionStart()) : at;
  const int to = moves ? std::max(at, cursor.selectionEnd()) : at;
  drop_tried_ = true;
  const bool dropped = allow && RunBoundedEdit(kDragDrop, from, to, false, trial,
                                               [&] { QTextEdit::dropEvent(event); });
  drop_tried_ = false;
  if (dropped) return;
  QDragLeaveEvent leave;
  QTextEdit::dragLeaveEvent(&leave);  // takes the drop caret away
  event->ignore();
}

QTextDocumentFragment RichEdit::FragmentOf(const QMimeData& source) const {
  if (acceptRichText() && source.hasFormat("application/x-qrichtext"))
    return QTextDocumentFragment::fromHtml(
        "<meta name=\"qrichtext\" content=\"1\" />" +
            QString::fromUtf8(source.data("application/x-qrichtext")),
        document());
  if (acceptRichText() && source.hasHtml())
    return QTextDocumentFragment::fromHtml(source.html(), document());
  const QString text = source.text();
  return text.isNull() ? QTextDocumentFragment() : QTextDocumentFragment::fromPlainText(text);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || !source) return;
  const QTextDocumentFragment fragment = FragmentOf(*source);
  if (fragment.isEmpty()) return;
  // Inserted as the control inserts it, its paragraphs its own and a long
  // one in pieces, before the layout lays it out.
  auto insert = [&] {
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    const int start = edit.selectionStart();
    edit.insertFragment(fragment);
    work_.examined += UnmarkPieces(*document(), start, edit.position());
    CutLongBlocks(*document(), start, edit.position());
    edit.endEditBlock();
  };
  if (drop_tried_) {
    insert();
  } else {
    // A paste the control did not ask for (the middle button's) is guarded
    // as any other.
    const QTextCursor cursor = textCursor();
    if (pending_ == kLastAction && !MayEdit(cursor.selectionStart(), cursor.selectionEnd())) return;
    if (!RunBoundedEdit(
            pending_ == kLastAction ? kPaste : pending_, cursor.selectionStart(),
            cursor.selectionEnd(), false,
            [&](QTextCursor& copy, int) { copy.insertFragment(fragment); }, insert))
      return;
  }
  ensureCursorVisible();
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  if (pieces_.Before(cursor.selectionEnd()) == pieces_.Before(cursor.selectionStart()))
    return QTextEdit::createMimeDataFromSelection();
  // A copy of the selection, the breaks between its pieces taken out from
  // the last one back.
  QTextDocument copy;
  copy.setUndoRedoEnabled(false);
  copy.setDefaultFont(document()->defaultFont());
  QTextCursor(&copy).insertFragment(cursor.selection());
  std::vector<int> breaks;
  for (QTextBlock block = copy.begin(); block.isValid(); block = block.next())
    if (ContinuesParagraph(block)) breaks.push_back(block.position() - 1);
  QTextCursor join(&copy);
  for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
    join.setPosition(*at);
    join.deleteChar();
  }
  const QTextDocumentFragment whole(&copy);
  auto* data = new QMimeData;
  data->setHtml(whole.toHtml());
  data->setText(whole.toPlainText());
  return data;
}

}  // namespace tavex
