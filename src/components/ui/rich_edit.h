#pragma once

#include <QPixmap>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "components/rtf_document.h"
#include "components/ui/layout_extent.h"
#include "components/ui/text_edit_links.h"
#include "components/ui/text_pieces.h"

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
//   line, without end past some size), so a document taller than its
//   limits' height, of more lines, or whose layout would cost more than its
//   limits' work (glyphs too large for Qt to keep their measures cost it
//   many times more) is not taken, and an edit that would take the document
//   past one of them is refused (EditRefused), the document as it was;
//   lines never wrap so narrow that the document would grow past them; a
//   document with a line wider than the limits' width wraps in every view
//   mode (at the screen's width where the mode does not wrap), and is not
//   taken when no wrap would bring it within both; a document with a word
//   longer than kMaxWrappedWord wraps anywhere, not at words (Qt looks for
//   a word's end again for each line it fills, which costs a long word its
//   length for each line it takes); an edit that makes a line or a word
//   longer wraps them so too, looking at the blocks it changed alone;
// - shows a paragraph longer than kMaxPieceLength characters in pieces
//   (text_pieces.h), so that an edit costs what it adds and not the length
//   of its paragraph; its positions (selection, links, paragraphs) are the
//   document's, as if the paragraph were one;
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

  // The limits the control lays out within unless a test sets others: the
  // tallest document, in pixels, the widest line, the most lines (blocks
  // and line breaks, and lines once wrapped) and the most work
  // (LayoutExtent::glyph_work).
  static constexpr double kMaxLayoutHeight = LayoutLimits{}.height;
  static constexpr double kMaxLayoutWidth = LayoutLimits{}.width;
  static constexpr size_t kMaxLayoutLines = LayoutLimits{}.lines;
  static constexpr size_t kMaxLayoutWork = LayoutLimits{}.work;
  // The longest word (bytes between blanks) lines wrap at words around.
  static constexpr size_t kMaxWrappedWord = 1'000;

  // The work of showing the contents since they last replaced others,
  // counted as a cost test counts it, whatever the machine's speed.
  struct Work {
    // Characters and steps examined: the estimate of the layout (and that of
    // the blocks each edit reaches, before and after it), the filling of the
    // document, and the links found in its text.
    size_t examined = 0;
    // Blocks and lines of the layout the link marker looked at, over every
    // marking.
    size_t looked_at = 0;
    // Blocks laid out, and their characters: each block of the new
    // document, all of them again at each change of the wrap width, and the
    // blocks each edit changed.
    size_t laid_out = 0;
    size_t laid_out_characters = 0;
  };

  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  // Replaces the contents (undo history cleared, unmodified; the document's
  // default font stays), and reads them. Returns false, the contents as they
  // were, for a document past the limits or one that memory cannot hold.
  bool SetContents(const RtfDocument& document);
  RtfDocument Contents() const;
  Work WorkDone() const;

  // The limits of the layout (the program's unless a test sets smaller ones;
  // they hold from the next contents and edit on).
  const LayoutLimits& Limits() const { return limits_; }
  void SetLimits(const LayoutLimits& limits) { limits_ = limits; }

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
  // Merges a format into the selection's (without one, into that of newly
  // typed text); false, after EditRefused, when the document would pass
  // the limits (a larger font).
  bool MergeSelectionFormat(const QTextCharFormat& format);
  // Whether any character from `from` to before `to` is protected.
  bool RangeProtected(int from, int to) const;

  // View modes: 0 no wrap, 1 wrap to the window, 2 wrap at `page_width`
  // pixels; in either wrap mode never narrower than the document's extent
  // allows (the limits' height and lines). A document with a line wider
  // than the limits' width wraps in mode 0 too, at the screen's width.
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
  int LineCount() const;

  // Positions of the document and of the control's cursors (QTextCursor),
  // which count one more at each place two pieces of a paragraph meet.
  int DocumentPosition(int shown) const { return pieces_.DocumentPosition(shown); }
  int ShownPosition(int position) const { return pieces_.ShownPosition(position); }

  // A link: its first position, the position after it and where it leads.
  using Link = TextEditLink;
  // The link whose text lies under a point of the viewport, if any.
  std::optional<Link> LinkAt(const QPoint& point) const;
  // Every link of the text, in order.
  std::vector<Link> Links() const;
  // The links shown blue and underlined: those on the screen.
  std::vector<Link> MarkedLinks() const;
  const TextEditLinkMarker& LinkMarker() const { return *links_; }

 signals:
  // The selection or the caret moved: first and last position, type 1 when
  // text is selected, else 0.
  void SelectionChange(int start, int end, int type);
  // A mouse button went down on a link (a window message code).
  void LinkClick(int message, int start, int end, const QString& target);
  // An edit would change protected text: a handler that sets `*allow` lets it.
  void ProtectedChange(bool* allow);
  // An edit was refused: the document would have passed the limits.
  void EditRefused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Pastes and drops: the text as it is inserted, within the limits, a long
  // paragraph in pieces.
  void insertFromMimeData(const QMimeData* source) override;
  // Copies and drags: the selected text without the breaks between pieces.
  QMimeData* createMimeDataFromSelection() const override;

 private:
  // An undo or redo step: its kind, and the extent of the document on the
  // other side of it (before it for an undo, after it for a redo).
  struct Step {
    EditKind kind;
    LayoutExtent extent;
  };

  // Whether an edit of the text from `from` to `to` (positions of the
  // control) may go ahead: it changes no protected text, or the handler of
  // ProtectedChange allows it. An insertion (from == to) changes protected
  // text when it falls between two protected characters.
  bool MayEdit(int from, int to);
  bool ProtectedAt(int position) const;
  bool ProtectedBetween(int from, int to) const;
  // Follows the edits of the document now shown.
  void AttachDocument();
  // An edit changed the blocks from `from` to `from + added`: a line or a
  // word it made longer than the wrap allows wraps as it would in a document
  // opened with it. The wrap stays until other contents replace these.
  void FollowEdit(int from, int added);
  // Runs an edit recorded as `kind`.
  template <typename Edit>
  void RunEdit(EditKind kind, Edit edit);
  // Runs an edit of the text reached from `from` to `to` (positions of the
  // control) recorded as `kind` once it is tried (`trial`, on a copy) and
  // found to keep the document within the limits; otherwise emits
  // EditRefused and returns false. As one step of the undo history with
  // what it needs: new paragraphs it made (`new_paragraphs`) are no pieces
  // of the one before, and long blocks it leaves are cut into pieces, before
  // the layout lays it out.
  bool RunBoundedEdit(EditKind kind, int from, int to, bool new_paragraphs,
                      const std::function<void(QTextCursor& copy, int offset)>& trial,
                      const std::function<void()>& edit);
  // What a key does to the document, as a trial edit; none for a key that
  // edits nothing.
  std::function<void(QTextCursor&, int)> KeyTrial(const QKeyEvent& event, int from, int to) const;
  // The fragment a paste or drop inserts, as Qt's control makes it.
  QTextDocumentFragment FragmentOf(const QMimeData& source) const;
  // A move of the caret over a break between pieces goes on to the next
  // character, as no character stands there.
  void StepOverBreak(int before);
  void EditAdded();
  // The document's extent takes the sums of another (an undo step's), its
  // wrap following.
  void SetSums(const LayoutExtent& sums);
  // A link in positions of the document.
  Link DocumentLink(Link link) const;
  // The estimator of the control's layout, for its document's default font.
  LayoutEstimator& Estimator();
  // The extent of the whole document, its blocks counted one by one.
  LayoutExtent CountExtent();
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
  std::vector<Step> undo_steps_;
  std::vector<Step> redo_steps_;
  LayoutExtent before_edit_;  // the extent before the edit running now
  int view_mode_ = 0;
  int page_width_ = 0;
  LayoutLimits limits_;
  std::optional<LayoutEstimator> estimator_;
  LayoutExtent extent_;      // of the document shown
  PieceBreaks pieces_;       // of the document shown
  Work work_;                // of the document shown, the link marker's apart
  bool drop_tried_ = false;  // the drop running now was tried whole
  bool tried_edit_ = false;  // an edit running now was tried: its extent is known
  QTimer steady_caret_;      // no input for a while: the caret stops blinking
  int flash_time_ = -1;      // the desktop's blink time while the caret stands still
  int kept_block_ = -1;      // the block whose layout is kept
  QPixmap background_;
  bool show_background_ = false;
  TextEditLinkMarker* links_;
};

}  // namespace tavex
