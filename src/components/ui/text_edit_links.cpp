#include "components/ui/text_edit_links.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "components/text_links.h"

namespace tavex {

namespace {

// The addresses written in a block's text. Their byte offsets in the UTF-8
// text become positions in one walk through it. Adds to `examined` the
// characters looked at: the text searched twice for a sign of an address,
// and when there is one, converted, searched and walked through.
void AddTextLinks(const QTextBlock& block, std::vector<TextEditLink>& links, size_t& examined) {
  QString text = block.text();
  examined += 2 * static_cast<size_t>(text.size());
  if (!text.contains(':') && !text.contains(QStringLiteral("www."), Qt::CaseInsensitive)) return;
  text.replace(QChar::LineSeparator, QChar('\n'));  // a line break ends an address
  const std::string utf8 = text.toStdString();
  examined += 2 * static_cast<size_t>(text.size()) + utf8.size();
  size_t byte = 0;
  int position = block.position();
  auto walk_to = [&](size_t to) {
    for (; byte < to; ++byte) {
      const auto c = static_cast<unsigned char>(utf8[byte]);
      if ((c & 0xC0) != 0x80) position += c >= 0xF0 ? 2 : 1;  // a character's first byte
    }
  };
  for (const TextLink& link : FindTextLinks(utf8, examined)) {
    walk_to(link.Start);
    const int start = position;
    walk_to(link.Start + link.Length);
    links.push_back({start, position, QString::fromStdString(link.Target)});
  }
}

// The HYPERLINK runs of a block, neighbouring pieces with one target joined.
// Adds the pieces looked at to `examined`.
void AddAnchors(const QTextBlock& block, std::vector<TextEditLink>& links, size_t& examined) {
  const size_t first = links.size();
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    ++examined;
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
    const int end = fragment.position() + fragment.length();
    if (links.size() > first && links.back().end == fragment.position() &&
        links.back().target == format.anchorHref())
      links.back().end = end;
    else
      links.push_back({fragment.position(), end, format.anchorHref()});
  }
}

// The parts of a block that its lines show within a rectangle of document
// coordinates, as document positions from the first to the one after the
// last, each line's part, top to bottom. The first line on the screen is
// found by halving (the lines stand in order, top to bottom), and the walk
// ends below the screen. Returns the lines looked at.
int ShownParts(const QTextBlock& block, const QRectF& view,
               std::vector<std::pair<int, int>>& parts) {
  parts.clear();
  const QTextLayout* layout = block.layout();
  if (!layout || layout->lineCount() == 0) {
    parts.emplace_back(block.position(), block.position() + block.length());
    return 0;
  }
  const QPointF origin = layout->position();
  int looked_at = 0;
  int first = 0;
  for (int after = layout->lineCount(); first < after;) {
    const int middle = first + (after - first) / 2;
    const QTextLine line = layout->lineAt(middle);
    ++looked_at;
    if (origin.y() + line.y() + line.height() < view.top())
      first = middle + 1;
    else
      after = middle;
  }
  for (int i = first; i < layout->lineCount(); ++i) {
    const QTextLine line = layout->lineAt(i);
    ++looked_at;
    if (origin.y() + line.y() > view.bottom()) break;
    const int from = line.xToCursor(view.left() - origin.x());
    const int to = line.xToCursor(view.right() - origin.x());
    parts.emplace_back(block.position() + from, block.position() + to + 1);
  }
  return looked_at;
}

}  // namespace

std::vector<TextEditLink> DocumentLinks(const QTextDocument& document) {
  std::vector<TextEditLink> links;
  size_t examined = 0;  // not asked for here
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    AddAnchors(block, links, examined);
    AddTextLinks(block, links, examined);
  }
  return links;
}

TextEditLinkMarker::TextEditLinkMarker(QTextEdit& edit) : QObject(&edit), edit_(edit) {
  settled_.setSingleShot(true);
  settled_.setInterval(100);
  connect(&settled_, &QTimer::timeout, this, &TextEditLinkMarker::Refresh);
  for (QScrollBar* bar : {edit.verticalScrollBar(), edit.horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &TextEditLinkMarker::Refresh);
  edit.viewport()->installEventFilter(this);
  AttachDocument();
}

void TextEditLinkMarker::AttachDocument() {
  QTextDocument* document = edit_.document();
  attached_ = true;
  blocks_.clear();
  work_ = {};
  connect(document, &QTextDocument::contentsChange, this,
          [this](int from, int removed, int added) { FollowChange(from, removed, added); });
  connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, &settled_,
          qOverload<>(&QTimer::start));
}

void TextEditLinkMarker::DetachDocument() {
  attached_ = false;
  blocks_.clear();
  marked_.clear();
  edit_.setExtraSelections({});
}

bool TextEditLinkMarker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) settled_.start();
  return QObject::eventFilter(watched, event);
}

void TextEditLinkMarker::FollowChange(int from, int removed, int added) {
  // Kept: the blocks that end before the change, and those that begin after
  // what it removed, moved by what it added.
  std::unordered_map<int, Links> kept;
  const int moved = added - removed;
  for (auto& [position, links] : blocks_) {
    if (position + links.length <= from) {
      kept.emplace(position, std::move(links));
    } else if (position > from + removed) {
      for (std::vector<TextEditLink>* kind : {&links.anchors, &links.addresses})
        for (TextEditLink& link : *kind) {
          link.start += moved;
          link.end += moved;
        }
      kept.emplace(position + moved, std::move(links));
    }
  }
  blocks_ = std::move(kept);
  changed_ = true;
  settled_.start();
}

const TextEditLinkMarker::Links& TextEditLinkMarker::LinksOf(const QTextBlock& block) {
  // Kept for the blocks of a few screens; found again after a change.
  if (blocks_.size() > 1024) blocks_.clear();
  auto [it, added] = blocks_.try_emplace(block.position());
  if (added) {
    it->second.length = block.length();
    AddAnchors(block, it->second.anchors, work_.characters);
    AddTextLinks(block, it->second.addresses, work_.characters);
  }
  return it->second;
}

void TextEditLinkMarker::Refresh() {
  if (!attached_) return;
  const QTextDocument& document = *edit_.document();
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  const QRectF view(
      QPointF(edit_.horizontalScrollBar()->value(), edit_.verticalScrollBar()->value()),
      QSizeF(edit_.viewport()->size()));
  marked_.clear();
  ++refreshes_;
  blocks_looked_at_ = 0;
  lines_looked_at_ = 0;
  // 1. The blocks from the first on the screen to the last. Qt's hit test
  // is wrong in the document's top margin, and may land past the first
  // block: the search starts below the margin and steps back.
  const QPointF probe(view.left(), std::max(view.top(), document.documentMargin()) + 1);
  QTextBlock first = document.findBlock(std::max(0, layout.hitTest(probe, Qt::FuzzyHit)));
  while (first.previous().isValid() &&
         layout.blockBoundingRect(first.previous()).bottom() > view.top())
    first = first.previous();
  std::vector<std::pair<int, int>> parts;
  for (QTextBlock block = first; block.isValid(); block = block.next()) {
    ++blocks_looked_at_;
    const QRectF bounds = layout.blockBoundingRect(block);
    if (bounds.top() > view.bottom()) break;
    if (bounds.bottom() < view.top()) continue;
    const Links& links = LinksOf(block);
    if (links.anchors.empty() && links.addresses.empty()) continue;
    // 2. Of each kind of link, those that meet a part of a line on the screen:
    // the parts come in order, and so do the links.
    lines_looked_at_ += ShownParts(block, view, parts);
    for (const std::vector<TextEditLink>* kind : {&links.anchors, &links.addresses}) {
      auto next = kind->begin();
      for (const auto& [from, to] : parts) {
        auto it = std::partition_point(next, kind->end(),
                                       [f = from](const TextEditLink& l) { return l.end <= f; });
        for (; it != kind->end() && it->start < to; ++it)
          marked_.push_back(*it);
        next = it;
      }
    }
  }
  work_.blocks += static_cast<size_t>(blocks_looked_at_);
  work_.lines += static_cast<size_t>(lines_looked_at_);
  std::sort(marked_.begin(), marked_.end(),
            [](const TextEditLink& a, const TextEditLink& b) { return a.start < b.start; });
  // 3. A selection for each, the one of the last marking kept where the link
  // is the same and the text has not changed since: placing a cursor makes
  // Qt look through the lines of its block before it, shaping them anew
  // unless the block keeps its layout, as it does while its links are placed.
  const QList<QTextEdit::ExtraSelection> before =
      changed_ ? QList<QTextEdit::ExtraSelection>() : edit_.extraSelections();
  changed_ = false;
  auto kept = before.begin();
  QList<QTextEdit::ExtraSelection> selections;
  std::vector<QTextLayout*> keeping;  // the layouts kept while links are placed
  for (const TextEditLink& link : marked_) {
    while (kept != before.end() && kept->cursor.anchor() < link.start)
      ++kept;
    if (kept != before.end() && kept->cursor.anchor() == link.start &&
        kept->cursor.position() == link.end) {
      selections.push_back(*kept);
      continue;
    }
    if (QTextLayout* layout = document.findBlock(link.start).layout();
        layout && !layout->cacheEnabled()) {
      layout->setCacheEnabled(true);
      keeping.push_back(layout);
    }
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(edit_.document());
    selection.cursor.setPosition(link.start);
    selection.cursor.setPosition(link.end, QTextCursor::KeepAnchor);
    selection.format.setForeground(QColor(0, 0, 255));
    selection.format.setFontUnderline(true);
    // Qt leaves out a selection of text coloured anew that touches one drawn
    // before it (the lines of a paragraph overlap by a pixel), unless it has
    // a background: one that shows nothing, where the text has no highlight
    // of its own to keep.
    if (selection.cursor.charFormat().background().style() == Qt::NoBrush)
      selection.format.setBackground(Qt::transparent);
    selections.push_back(selection);
  }
  for (QTextLayout* layout : keeping)
    layout->setCacheEnabled(false);
  edit_.setExtraSelections(selections);
}

std::optional<TextEditLink> TextEditLinkMarker::LinkAt(const QPoint& point) {
  const QTextDocument& document = *edit_.document();
  const QPointF at = QPointF(point) + QPointF(edit_.horizontalScrollBar()->value(),
                                              edit_.verticalScrollBar()->value());
  const int hit = document.documentLayout()->hitTest(at, Qt::ExactHit);
  if (hit < 0) return std::nullopt;
  // The character under the point: the one after the hit position or the one before.
  for (const int position : {hit, hit - 1}) {
    const QTextBlock block = document.findBlock(position);
    const int offset = position - block.position();
    if (!block.isValid() || offset < 0 || offset >= block.length() - 1) continue;
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(offset);
    if (!line.isValid()) continue;
    const QPointF origin = layout->position();
    const double x1 = origin.x() + line.cursorToX(offset);
    const double x2 = origin.x() + line.cursorToX(offset + 1);
    const double top = origin.y() + line.y();
    if (at.x() < std::min(x1, x2) || at.x() > std::max(x1, x2) || at.y() < top ||
        at.y() >= top + line.height())
      continue;
    const Links& links = LinksOf(block);
    for (const std::vector<TextEditLink>* kind : {&links.anchors, &links.addresses}) {
      const auto it = std::partition_point(
          kind->begin(), kind->end(), [&](const TextEditLink& l) { return l.end <= position; });
      if (it != kind->end() && it->start <= position) return *it;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tavex
