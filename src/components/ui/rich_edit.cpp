#include "components/ui/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QDragLeaveEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "components/ui/rtf_text_document.h"
#include "components/ui/text_edit_links.h"

namespace tavex {

namespace {

// The caret stops blinking after this long without input.
constexpr int kCaretBlinkTimeoutMs = 10'000;
// A block this long keeps its layout while it holds the caret.
constexpr int kLongBlock = 1024;

// Calls f(from, to, format) for each piece of equally formatted text between
// two positions, in order, while f returns true.
template <typename F>
void ForEachFormatRun(const QTextDocument& document, int from, int to, F f) {
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
       block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const int start = std::max(from, fragment.position());
      const int end = std::min(to, fragment.position() + fragment.length());
      if (start < end && !f(start, end, fragment.charFormat())) return;
    }
}

std::optional<QColor> HighlightOf(const QTextCharFormat& format) {
  if (!format.hasProperty(QTextFormat::BackgroundBrush) ||
      format.background().style() == Qt::NoBrush)
    return std::nullopt;
  return format.background().color();
}

}  // namespace

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(true);
  setAutoFormatting(QTextEdit::AutoNone);
  setContextMenuPolicy(Qt::NoContextMenu);  // its edits would pass the guard of protected text
  SetViewMode(0);
  // The width an edit that makes a line too wide wraps at first: never 0,
  // where a long line would take a line of the layout for each character.
  setLineWrapColumnOrWidth(screen() ? screen()->availableGeometry().width() : 1024);
  AttachDocument();
  auto selection_change = [this] {
    const QTextCursor cursor = textCursor();
    emit SelectionChange(DocumentPosition(cursor.selectionStart()),
                         DocumentPosition(cursor.selectionEnd()), cursor.hasSelection() ? 1 : 0);
  };
  connect(this, &QTextEdit::cursorPositionChanged, this, selection_change);
  connect(this, &QTextEdit::selectionChanged, this, selection_change);
  connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
    KeepCaretBlockLayout();
    WakeCaret();
  });
  links_ = new TextEditLinkMarker(*this);
  steady_caret_.setSingleShot(true);
  steady_caret_.setInterval(kCaretBlinkTimeoutMs);
  connect(&steady_caret_, &QTimer::timeout, this, [this] { SteadyCaret(); });
}

RichEdit::~RichEdit() {
  steady_caret_.stop();
  if (flash_time_ >= 0) QGuiApplication::styleHints()->setCursorFlashTime(flash_time_);
}

void RichEdit::AttachDocument() {
  QTextDocument* shown = document();
  connect(shown, &QTextDocument::undoCommandAdded, this, [this] { EditAdded(); });
  // The layout lays out again the blocks an edit changed.
  connect(shown, &QTextDocument::contentsChange, this,
          [this, shown](int from, int removed, int added) {
            const QTextBlock first = shown->findBlock(from);
            const QTextBlock last = shown->findBlock(from + added);
            work_.laid_out += static_cast<size_t>(last.blockNumber() - first.blockNumber() + 1);
            work_.laid_out_characters +=
                static_cast<size_t>(last.position() + last.length() - first.position());
            work_.examined += pieces_.Follow(*shown, from, removed, added);
            if (!tried_edit_) FollowEdit(from, added);
          });
}

void RichEdit::FollowEdit(int from, int added) {
  // Signalled before the layout hears of the edit: a wrap set here is the
  // one the edited blocks are laid out at. Once the widest line and the
  // longest word are both past their limits, no edit can change the wrap.
  if (extent_.widest > limits_.width && extent_.longest_word > kMaxWrappedWord) return;
  const LayoutExtent edited = Estimator().OfBlocks(*document(), from, from + added);
  work_.examined += edited.examined;
  if (edited.widest <= extent_.widest && edited.longest_word <= extent_.longest_word) return;
  extent_.widest = std::max(extent_.widest, edited.widest);
  extent_.longest_word = std::max(extent_.longest_word, edited.longest_word);
  ApplyWrap();
}

LayoutEstimator& RichEdit::Estimator() {
  if (!estimator_ || estimator_->DefaultFont() != document()->defaultFont())
    estimator_.emplace(document()->defaultFont(), viewport(), tabStopDistance());
  return *estimator_;
}

LayoutExtent RichEdit::CountExtent() {
  LayoutExtent counted = Estimator().OfBlocks(*document(), 0, document()->characterCount());
  work_.examined += counted.examined;
  counted.Add(extent_);  // the widest line and the longest word stay
  counted.Remove(extent_);
  return counted;
}

bool RichEdit::SetContents(const RtfDocument& contents) {
  // 1. What it would take to lay out: refused before anything is made.
  const LayoutExtent extent = Estimator().Of(contents);
  if (!limits_.Hold(extent)) return false;
  // 2. A new document filled before the control shows it: the control lays
  // out only what it shows, where refilling its own would lay out every
  // change. Memory that runs out leaves the old one shown.
  auto fresh = std::make_unique<QTextDocument>();
  size_t filled = 0;
  try {
    fresh->setDefaultFont(document()->defaultFont());
    filled = SetTextDocument(*fresh, contents);
  } catch (const std::bad_alloc&) {
    return false;
  }
  fresh->setParent(this);
  // 3. Its wrap, set while the control shows an empty document, and given
  // to it before the control lays out its first screen: neither document
  // is laid out at a wrap that does not suit it. The control deletes only
  // the document it made itself; one of ours goes once it is replaced.
  links_->DetachDocument();
  const QPointer<QTextDocument> old = document();
  QTextDocument blank;
  setDocument(&blank);
  extent_ = extent;
  ApplyWrap();
  fresh->setDefaultTextOption(document()->defaultTextOption());
  fresh->setPageSize(document()->pageSize());
  // The caret starts in the first block: a long one keeps its layout from
  // the first.
  kept_block_ = -1;
  if (const QTextBlock first = fresh->firstBlock(); first.length() >= kLongBlock) {
    first.layout()->setCacheEnabled(true);
    kept_block_ = 0;
  }
  // Where its long paragraphs are cut into pieces, known before the control
  // tells of its caret in it.
  const bool cut = std::any_of(contents.Paragraphs.begin(), contents.Paragraphs.end(),
                               [](const RtfParagraph& p) {
                                 size_t length = 0;
                                 for (const RtfRun& run : p.Runs)
                                   length += run.Text.size();
                                 return PiecesOfParagraph(length) > 1;
                               });
  pieces_ = {};
  if (cut) pieces_.Reset(*fresh);
  setDocument(fresh.release());
  if (old && old->parent() == this) delete old;
  work_ = {extent.examined + filled, 0, static_cast<size_t>(document()->blockCount()),
           static_cast<size_t>(document()->characterCount())};
  AttachDocument();
  links_->AttachDocument();
  undo_steps_.clear();
  redo_steps_.clear();
  before_edit_ = extent_;
  moveCursor(QTextCursor::Start);
  links_->Refresh();
  return true;
}

RtfDocument RichEdit::Contents() const {
  return TextDocumentContents(*document());
}

RichEdit::Work RichEdit::WorkDone() const {
  Work work = work_;
  const TextEditLinkMarker::Work& links = links_->WorkDone();
  work.examined += links.characters;
  work.looked_at += links.blocks + links.lines;
  return work;
}

// ---------------------------------------------------------------- undo

void RichEdit::EditAdded() {
  undo_steps_.push_back({pending_, before_edit_});
  redo_steps_.clear();
  before_edit_ = extent_;
}

int RichEdit::UndoType() const {
  if (!CanUndo()) return -1;
  return undo_steps_.empty() ? kLastAction : undo_steps_.back().kind;
}

int RichEdit::RedoType() const {
  if (!CanRedo()) return -1;
  return redo_steps_.empty() ? kLastAction : redo_steps_.back().kind;
}

void RichEdit::Undo() {
  if (!CanUndo()) return;
  // The document goes back to what it was before the step, and so does its
  // extent; a step the control did not see is counted anew.
  const std::optional<Step> step =
      undo_steps_.empty() ? std::nullopt : std::optional<Step>(undo_steps_.back());
  if (step) undo_steps_.pop_back();
  redo_steps_.push_back({step ? step->kind : kLastAction, extent_});
  undo();
  SetSums(step ? step->extent : CountExtent());
}

void RichEdit::Redo() {
  if (!CanRedo()) return;
  const std::optional<Step> step =
      redo_steps_.empty() ? std::nullopt : std::optional<Step>(redo_steps_.back());
  if (step) redo_steps_.pop_back();
  undo_steps_.push_back({step ? step->kind : kLastAction, extent_});
  redo();
  SetSums(step ? step->extent : CountExtent());
}

void RichEdit::SetSums(const LayoutExtent& sums) {
  LayoutExtent extent = extent_;
  extent.Remove(extent_);
  extent.Add(sums);
  extent_ = extent;
  before_edit_ = extent_;
  ApplyWrap();
}

// ---------------------------------------------------------------- protection

bool RichEdit::ProtectedAt(int position) const {
  return position >= 0 && ProtectedBetween(position, position + 1);
}

bool RichEdit::ProtectedBetween(int from, int to) const {
  bool found = false;
  ForEachFormatRun(*document(), from, to, [&](int, int, const QTextCharFormat& format) {
    found = format.boolProperty(kProtectedTextProperty);
    return !found;
  });
  return found;
}

bool RichEdit::RangeProtected(int from, int to) const {
  return ProtectedBetween(ShownPosition(from), ShownPosition(to));
}

bool RichEdit::MayEdit(int from, int to) {
  const bool guarded =
      from < to ? ProtectedBetween(from, to) : ProtectedAt(from - 1) && ProtectedAt(from);
  if (!guarded) return true;
  bool allow = false;
  emit ProtectedChange(&allow);
  return allow;
}

// ---------------------------------------------------------------- selection

std::optional<QColor> RichEdit::SelectionHighlight() const {
  const QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return HighlightOf(currentCharFormat());
  std::optional<QColor> common;
  bool first = true;
  ForEachFormatRun(*document(), cursor.selectionStart(), cursor.selectionEnd(),
                   [&](int, int, const QTextCharFormat& format) {
                     const std::optional<QColor> highlight = HighlightOf(format);
                     if (first) common = highlight;
                     first = false;
                     if (highlight != common) common.reset();
                     return common.has_value();
                   });
  return common;
}

void RichEdit::SetSelectionHighlight(std::optional<QColor> color) {
  if (color) {
    QTextCharFormat format;
    format.setBackground(*color);
    mergeCurrentCharFormat(format);
    return;
  }
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) {
    QTextCharFormat format = currentCharFormat();
    format.clearBackground();
    setCurrentCharFormat(format);
    return;
  }
  struct Piece {
    int from, to;
    QTextCharFormat format;
  };
  std::vector<Piece> pieces;
  ForEachFormatRun(*document(), cursor.selectionStart(), cursor.selectionEnd(),
                   [&](int from, int to, const QTextCharFormat& format) {
                     pieces.push_back({from, to, format});
                     return true;
                   });
  QTextCursor edit(document());
  edit.beginEditBlock();
  for (Piece& piece : pieces) {
    piece.format.clearBackground();
    edit.setPosition(piece.from);
    edit.setPosition(piece.to, QTextCursor::KeepAnchor);
    edit.setCharFormat(piece.format);
  }
  edit.endEditBlock();
}

bool RichEdit::SelectionBullet() const {
  QTextBlock first = document()->findBlock(textCursor().selectionStart());
  while (ContinuesParagraph(first) && first.previous().isValid())
    first = first.previous();
  return first.textList() != nullptr;
}

void RichEdit::SetSelectionBullet(bool bullet) {
  // Whole paragraphs, from the first piece of the first: a paragraph's first
  // block takes the bullet, its other pieces the indent of the list's text.
  const QTextCursor cursor = textCursor();
  QTextBlock first = document()->findBlock(cursor.selectionStart());
  while (ContinuesParagraph(first) && first.previous().isValid())
    first = first.previous();
  QTextCursor edit(document());
  edit.beginEditBlock();
  edit.setPosition(first.position());
  edit.setPosition(cursor.selectionEnd(), QTextCursor::KeepAnchor);
  const QTextList* list = bullet ? edit.createList(QTextListFormat::ListDisc) : nullptr;
  for (QTextBlock block = first;
       block.isValid() && (block.position() <= cursor.selectionEnd() || ContinuesParagraph(block));
       block = block.next()) {
    const bool piece = ContinuesParagraph(block);
    if (bullet && !piece) continue;
    if (QTextList* in = block.textList()) in->remove(block);
    QTextBlockFormat format = block.blockFormat();
    format.setIndent(list ? list->format().indent() : 0);
    QTextCursor(block).setBlockFormat(format);
  }
  edit.endEditBlock();
}

void RichEdit::SetSelectionLink() {
  // The selected text, the breaks between pieces left out.
  const QTextCursor cursor = textCursor();
  const QString selected = cursor.selectedText();
  QString target;
  for (qsizetype i = 0; i < selected.size(); ++i) {
    const QChar c = selected[i];
    if (c != QChar::ParagraphSeparator)
      target += c == QChar::LineSeparator ? QChar(' ') : c;
    else if (!pieces_.IsBreak(cursor.selectionStart() + static_cast<int>(i)))
      target += ' ';
  }
  target = target.trimmed();
  if (target.isEmpty()) return;
  QTextCharFormat format;
  format.setAnchor(true);
  format.setAnchorHref(target);
  mergeCurrentCharFormat(format);
}

void RichEdit::SetSelectionProtected(bool on, const QColor& color) {
  QTextCharFormat format;
  format.setForeground(color);
  format.setProperty(kProtectedTextProperty, on);
  mergeCurrentCharFormat(format);
}

int RichEdit::LineFromPosition(int position) const {
  const QTextBlock block = document()->findBlock(ShownPosition(position));
  return block.blockNumber() + 1 - pieces_.Before(block.position());
}

int RichEdit::LineCount() const {
  return document()->blockCount() - static_cast<int>(pieces_.Count());
}

// ---------------------------------------------------------------- view

void RichEdit::SetViewMode(int mode, int page_width) {
  view_mode_ = mode;
  page_width_ = page_width;
  ApplyWrap();
}

std::pair<QTextEdit::LineWrapMode, int> RichEdit::WrapOfViewMode() const {
  // 1. The width lines wrap at: none (-1), the viewport's (0) or the page's;
  // a line too wide for the layout wraps at the screen's width (a window
  // that grows or shrinks does not wrap it anew) when the mode does not wrap.
  int width = -1;
  if (view_mode_ == 1) width = 0;
  if (view_mode_ == 2 && page_width_ > 0) width = page_width_;
  if (width < 0 && extent_.widest > limits_.width)
    width = screen() ? screen()->availableGeometry().width() : viewport()->width();
  const double narrowest =
      extent_.NarrowestWidth(limits_.height, static_cast<double>(limits_.lines));
  if (width < 0 || std::isinf(narrowest)) return {NoWrap, 0};
  if (width == 0 && narrowest <= 0) return {WidgetWidth, 0};
  // 2. The viewport's width, or the one chosen, kept wide enough for the
  // document and within what the layout can hold. The narrowest width is
  // taken a step up (an eighth of an octave), so that an edit that changes
  // it a little does not wrap the whole document anew.
  const double step = narrowest > 0 ? std::exp2(std::ceil(std::log2(narrowest) * 8) / 8) : 0;
  width = std::max(width == 0 ? viewport()->width() : width, static_cast<int>(std::ceil(step)));
  return {FixedPixelWidth, std::min(width, static_cast<int>(limits_.width))};
}

void RichEdit::ApplyWrap() {
  const auto [mode, width] = WrapOfViewMode();
  const QTextOption::WrapMode at = extent_.longest_word > kMaxWrappedWord
                                       ? QTextOption::WrapAnywhere
                                       : QTextOption::WrapAtWordBoundaryOrAnywhere;
  const bool wraps_anew = lineWrapMode() != mode || wordWrapMode() != at ||
                          (mode == FixedPixelWidth && lineWrapColumnOrWidth() != width);
  if (!wraps_anew) return;
  work_.laid_out += static_cast<size_t>(document()->blockCount());
  work_.laid_out_characters += static_cast<size_t>(document()->characterCount());
  // No page: the document is not laid out until the new line wrap mode sets
  // it again (not at each change of the wrap as it goes).
  if (lineWrapMode() != mode) document()->setPageSize(QSizeF(0, 0));
  if (wordWrapMode() != at) setWordWrapMode(at);
  if (lineWrapMode() != mode) setLineWrapMode(mode);
  if (mode == FixedPixelWidth && lineWrapColumnOrWidth() != width) setLineWrapColumnOrWidth(width);
}

void RichEdit::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  // Wrapped to the viewport, the document is laid out again at its new width.
  if (lineWrapMode() == WidgetWidth && event->size().width() != event->oldSize().width()) {
    work_.laid_out += static_cast<size_t>(document()->blockCount());
    work_.laid_out_characters += static_cast<size_t>(document()->characterCount());
  }
  if (view_mode_ == 1 && lineWrapMode() == FixedPixelWidth) ApplyWrap();
}

// ---------------------------------------------------------------- caret

void RichEdit::WakeCaret() {
  if (flash_time_ >= 0) {
    QGuiApplication::styleHints()->setCursorFlashTime(flash_time_);
    flash_time_ = -1;
  }
  if (hasFocus()) steady_caret_.start();
}

void RichEdit::SteadyCaret() {
  // The blink time is the desktop's, for the one control that has the focus:
  // at 0 the caret stands, shown, until the next input sets it back.
  if (!hasFocus() || flash_time_ >= 0) return;
  flash_time_ = QGuiApplication::styleHints()->cursorFlashTime();
  QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void RichEdit::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  WakeCaret();
}

void RichEdit::focusOutEvent(QFocusEvent* event) {
  steady_caret_.stop();
  if (flash_time_ >= 0) {
    QGuiApplication::styleHints()->setCursorFlashTime(flash_time_);
    flash_time_ = -1;
  }
  QTextEdit::focusOutEvent(event);
}

void RichEdit::KeepCaretBlockLayout() {
  // Without it, every blink of the caret and every paint shapes the whole
  // line anew: a long line costs its length at each.
  const QTextBlock block = textCursor().block();
  const int number = block.blockNumber();
  if (number == kept_block_) return;
  if (kept_block_ >= 0) {
    const QTextBlock kept = document()->findBlockByNumber(kept_block_);
    if (kept.isValid() && kept.layout()) kept.layout()->setCacheEnabled(false);
  }
  kept_block_ = -1;
  if (block.length() >= kLongBlock && block.layout()) {
    block.layout()->setCacheEnabled(true);
    kept_block_ = number;
  }
}

void RichEdit::SetBackgroundPicture(const QPixmap& picture) {
  background_ = picture;
  PaintBackground();
}

void RichEdit::SetShowBackground(bool show) {
  show_background_ = show;
  PaintBackground();
}

void RichEdit::PaintBackground() {
  QPalette colours = viewport()->palette();
  if (show_background_ && !background_.isNull())
    colours.setBrush(QPalette::Base, QBrush(background_));
  else
    colours.setBrush(QPalette::Base, palette().brush(QPalette::Base));
  viewport()->setPalette(colours);
  viewport()->update();
}

// ---------------------------------------------------------------- links

RichEdit::Link RichEdit::DocumentLink(Link link) const {
  link.start = DocumentPosition(link.start);
  link.end = DocumentPosition(link.end);
  return link;
}

std::vector<RichEdit::Link> RichEdit::Links() const {
  std::vector<Link> links = DocumentLinks(*document());
  for (Link& link : links)
    link = DocumentLink(link);
  return links;
}

std::vector<RichEdit::Link> RichEdit::MarkedLinks() const {
  std::vector<Link> links = links_->Marked();
  for (Link& link : links)
    link = DocumentLink(link);
  return links;
}

std::optional<RichEdit::Link> RichEdit::LinkAt(const QPoint& point) const {
  const std::optional<Link> link = links_->LinkAt(point);
  return link ? std::optional<Link>(DocumentLink(*link)) : std::nullopt;
}

void RichEdit::mousePressEvent(QMouseEvent* event) {
  WakeCaret();
  QTextEdit::mousePressEvent(event);
  if (const std::optional<Link> link = LinkAt(event->position().toPoint()))
    emit LinkClick(ButtonDownMessage(event->button()), link->start, link->end, link->target);
}

void RichEdit::mouseMoveEvent(QMouseEvent* event) {
  QTextEdit::mouseMoveEvent(event);
  viewport()->setCursor(LinkAt(event->position().toPoint()) ? Qt::PointingHandCursor
                                                            : Qt::IBeamCursor);
}

}  // namespace tavex
