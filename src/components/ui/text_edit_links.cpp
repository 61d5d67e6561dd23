#include "components/ui/text_edit_links.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "components/text_links.h"

namespace tavex {

namespace {

// The addresses written in a block's text.
std::vector<TextEditLink> TextLinksOf(const QTextBlock& block) {
  std::vector<TextEditLink> links;
  QString text = block.text();
  if (!text.contains(':') && !text.contains(QStringLiteral("www."), Qt::CaseInsensitive))
    return links;
  text.replace(QChar::LineSeparator, QChar('\n'));  // a line break ends an address
  const std::string utf8 = text.toStdString();
  for (const TextLink& link : FindTextLinks(utf8)) {
    const int start = block.position() + QString::fromUtf8(utf8.data(), link.Start).size();
    const int length = QString::fromUtf8(utf8.data() + link.Start, link.Length).size();
    links.push_back({start, start + length, QString::fromStdString(link.Target)});
  }
  return links;
}

// The HYPERLINK runs of a block, neighbouring pieces with one target joined.
std::vector<TextEditLink> AnchorsOf(const QTextBlock& block) {
  std::vector<TextEditLink> links;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const QTextCharFormat format = fragment.charFormat();
    if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
    const int end = fragment.position() + fragment.length();
    if (!links.empty() && links.back().end == fragment.position() &&
        links.back().target == format.anchorHref())
      links.back().end = end;
    else
      links.push_back({fragment.position(), end, format.anchorHref()});
  }
  return links;
}

}  // namespace

std::vector<TextEditLink> DocumentLinks(const QTextDocument& document) {
  std::vector<TextEditLink> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (TextEditLink& link : AnchorsOf(block))
      links.push_back(std::move(link));
    for (TextEditLink& link : TextLinksOf(block))
      links.push_back(std::move(link));
  }
  return links;
}

std::optional<TextEditLink> LinkAtPoint(const QTextEdit& edit, const QPoint& point) {
  const QTextDocument& document = *edit.document();
  const QPointF at = QPointF(point) + QPointF(edit.horizontalScrollBar()->value(),
                                              edit.verticalScrollBar()->value());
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
    for (const auto& links : {AnchorsOf(block), TextLinksOf(block)})
      for (const TextEditLink& link : links)
        if (link.start <= position && position < link.end) return link;
    return std::nullopt;
  }
  return std::nullopt;
}

QList<QTextEdit::ExtraSelection> LinkSelections(const QTextEdit& edit) {
  QList<QTextEdit::ExtraSelection> selections;
  for (const TextEditLink& link : DocumentLinks(*edit.document())) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(edit.document());
    selection.cursor.setPosition(link.start);
    selection.cursor.setPosition(link.end, QTextCursor::KeepAnchor);
    selection.format.setForeground(QColor(0, 0, 255));
    selection.format.setFontUnderline(true);
    selections.push_back(selection);
  }
  return selections;
}

}  // namespace tavex
