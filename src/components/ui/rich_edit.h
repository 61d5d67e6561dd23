#pragma once

#include <QPixmap>
#include <QTextEdit>
#include <QTimer>
#include <optional>
#include <vector>

#include "components/rtf_document.h"
#include "components/ui/layout_extent.h"
#include "components/ui/text_edit_links.h"

namespace tavex {

// The rich-text control of the document viewer: a QTextEdit over an
// RtfDocument that
// - knows the kind of every edit it can undo or redo (typing, delete, cut,
//   paste, drag and drop, or another action such as a format change);
// - asks before an edit changes protected text (ProtectedChange);
// - takes as links the HYPERLINK runs and the addresses found in its text,
//   shows those on the screen blue and underlined, and reports a mouse press
//   on one (LinkClick);
// - reports every change of the selection (SelectionChange);
// - shows a tiled background picture and wraps in one of three view modes;
// - holds no document it could not lay out: Qt's layout cannot place a line
//   past 8,388,607 pixels, across or down (its work grows faster than the
//   line, without end past some size), so a document taller than
//   kMaxLayoutHeight, or of more than kMaxLayoutLines lines, is not taken;
//   lines never wrap so narrow that the document would grow past it; a
//   document with a line wider than kMaxLayoutWidth wraps in every view
//   mode (at the screen's width where the mode does not wrap), and is not
//   taken when no wrap would bring it within both; a document with a word
//   longer than kMaxWrappedWord wraps anywhere, not at words (Qt looks for
//   a word's end again for each line it fills, which costs a long word its
//   length for each line it takes); an edit that makes a line or a word
//   longer wraps them so too, looking at the blocks it changed alone;
// - uses no processor while nobody types: the caret stops blinking after a
//   while (as desktops do), and the layout of a long line under the caret
//   is kept rather than made anew at each blink.
class RichEdit : public QTextEdit {
  Q_OBJECT

 public:
  // Kinds of edits, the codes of the undo and redo types.
  enum EditKind { kLastAction = 0, kTyping = 1, kDelete = 2, kDragDrop = 3, kCut = 4, kPaste = 5 };
  // Window messages of a mouse button going down.
  static constexpr int kLeftButtonDown = kLeftButtonDownMessage;
  static constexpr int kRightButtonDown = kRightButtonDownMessage;
  static constexpr int kMiddleButtonDown = kMiddleButtonDownMessage;

  // The tallest document the control lays out, in pixels, the widest line
  // and the most lines (paragraphs and line breaks).
  static constexpr double kMaxLayoutHeight = 8'000'000;
  static constexpr double kMaxLayoutWidth = 8'000'000;
  static constexpr size_t kMaxLayoutLines = 1'000'000;
  // The longest word (bytes between blanks) lines wrap at words around.
  static constexpr size_t kMaxWrappedWord = 1'000;

  // The work of showing the contents since they last replaced others,
  // counted as a cost test counts it, whatever the machine's speed.
  struct Work {
    // Characters and steps examined: the estimate of the layout (and that of
    // the blocks each edit changed), the filling of the document, and the
    // links found in its text.
    size_t examined = 0;
    // Blocks and lines of the layout the link marker looked at, over every
    // marking.
    size_t looked_at = 0;
    // Blocks laid out: each block of the new document, all of them again at
    // each change of the wrap width, and the blocks each edit changed.
    size_t laid_out = 0;
  };

  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // Replaces the contents (undo history cleared, unmodified; the document's
  // default font stays), and reads them. Returns false, the contents as they
  // were, for a document past the limits above or one that memory cannot
  // hold.
  bool SetContents(const RtfDocument& document);
  RtfDocument Contents() const;
  Work WorkDone() const;

  bool Modified() const { return document()->isModified(); }
  void SetModified(bool modified) { document()->setModified(modified); }

  // Undo and redo, and the kind of what they would undo or redo next: an
  // EditKind, or -1 when there is nothing.
  bool CanUndo() const { return document()->isUndoAvailable(); }
  bool CanRedo() const { return document()->isRedoAvailable(); }
  int UndoType() const;
  int RedoType() const;
  void Undo();
  void Redo();

  // The clipboard and the selection; edits of protected text ask first.
  bool CanCopy() const { return textCursor().hasSelection(); }
  bool CanPaste() const { return !isReadOnly() && canPaste(); }
  void Cut();
  void Paste();
  void Clear();  // deletes the selection

  // The selection's attributes. The highlight (background) is the colour that
  // every selected character has, or none; without a selection, that of
  // newly typed text. The bullet is that of the selection's first paragraph.
  std::optional<QColor> SelectionHighlight() const;
  void SetSelectionHighlight(std::optional<QColor> color);
  bool SelectionBullet() const;
  void SetSelectionBullet(bool bullet);
  // Marks the selected text as a link to itself.
  void SetSelectionLink();
  void SetSelectionProtected(bool on, const QColor& color);
  // Whether any character from `from` to before `to` is protected.
  bool RangeProtected(int from, int to) const;

  // View modes: 0 no wrap, 1 wrap to the window, 2 wrap at `page_width`
  // pixels; in either wrap mode never narrower than the document's extent
  // allows (kMaxLayoutHeight). A document with a line wider than
  // kMaxLayoutWidth wraps in mode 0 too, at the screen's width.
  int ViewMode() const { return view_mode_; }
  void SetViewMode(int mode, int page_width = 0);

  // The caret stops blinking after `ms` milliseconds without input (10 s
  // unless a test sets it).
  void SetCaretBlinkTimeout(int ms) { steady_caret_.setInterval(ms); }

  // A picture tiled under the text, shown while `show` is true.
  void SetBackgroundPicture(const QPixmap& picture);
  void SetShowBackground(bool show);

  // The 1-based paragraph that holds a position, and the number of paragraphs.
  int LineFromPosition(int position) const;
  int LineCount() const { return document()->blockCount(); }

  // A link: its first position, the position after it and where it leads.
  using Link = TextEditLink;
  // The link whose text lies under a point of the viewport, if any.
  std::optional<Link> LinkAt(const QPoint& point) const;
  // Every link of the text, in order.
  std::vector<Link> Links() const;
  // The links shown blue and underlined: those on the screen.
  const std::vector<Link>& MarkedLinks() const { return links_->Marked(); }
  const TextEditLinkMarker& LinkMarker() const { return *links_; }

 signals:
  // The selection or the caret moved: first and last position, type 1 when
  // text is selected, else 0.
  void SelectionChange(int start, int end, int type);
  // A mouse button went down on a link (a window message code).
  void LinkClick(int message, int start, int end, const QString& target);
  // An edit would change protected text: a handler that sets `*allow` lets it.
  void ProtectedChange(bool* allow);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Whether an edit of the text from `from` to `to` may go ahead: it changes
  // no protected text, or the handler of ProtectedChange allows it. An
  // insertion (from == to) changes protected text when it falls between two
  // protected characters.
  bool MayEdit(int from, int to);
  bool ProtectedAt(int position) const;
  // Follows the edits of the document now shown.
  void AttachDocument();
  // An edit changed the blocks from `from` to `from + added`: a line or a
  // word it made longer than the wrap allows wraps as it would in a document
  // opened with it. The wrap stays until other contents replace these.
  void FollowEdit(int from, int added);
  // Runs an edit recorded as `kind`.
  template <typename Edit>
  void RunEdit(EditKind kind, Edit edit);
  void EditAdded();
  void PaintBackground();
  // The wrap of the view mode for the document of `extent_`: no wrap, the
  // viewport's width, or a fixed width (second) no narrower than the extent
  // allows and no wider than the layout can hold.
  std::pair<LineWrapMode, int> WrapOfViewMode() const;
  // Sets the wrap of the view mode, at words or anywhere as the document's
  // words allow.
  void ApplyWrap();
  // Input: the caret blinks again, and stops after the timeout.
  void WakeCaret();
  void SteadyCaret();
  // Keeps the layout of a long block that holds the caret.
  void KeepCaretBlockLayout();

  EditKind pending_ = kLastAction;  // the kind of the edit running now
  std::vector<EditKind> undo_kinds_;
  std::vector<EditKind> redo_kinds_;
  int view_mode_ = 0;
  int page_width_ = 0;
  LayoutExtent extent_;  // of the document shown
  Work work_;            // of the document shown, the link marker's apart
  QTimer steady_caret_;  // no input for a while: the caret stops blinking
  int flash_time_ = -1;  // the desktop's blink time while the caret stands still
  int kept_block_ = -1;  // the block whose layout is kept
  QPixmap background_;
  bool show_background_ = false;
  TextEditLinkMarker* links_;
};

}  // namespace tavex
