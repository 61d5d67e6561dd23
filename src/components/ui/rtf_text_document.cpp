#include "components/ui/rtf_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <cmath>

namespace tavex {

namespace {

QColor ToColor(const ColorRgb& c) {
  return QColor(c.red, c.green, c.blue);
}

ColorRgb ToRgb(const QColor& c) {
  return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
          static_cast<uint8_t>(c.blue())};
}

Qt::Alignment AlignmentOf(RtfAlignment alignment) {
  switch (alignment) {
    case RtfAlignment::Center:
      return Qt::AlignHCenter;
    case RtfAlignment::Right:
      return Qt::AlignRight;
    case RtfAlignment::Justify:
      return Qt::AlignJustify;
    case RtfAlignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

RtfAlignment AlignmentOf(Qt::Alignment alignment) {
  const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignJustify) return RtfAlignment::Justify;
  if (horizontal & Qt::AlignHCenter) return RtfAlignment::Center;
  if (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) return RtfAlignment::Right;
  return RtfAlignment::Left;
}

// A run's text for a block: line breaks as line separators.
QString BlockText(const std::string& text) {
  QString out = QString::fromStdString(text);
  out.replace(QChar('\n'), QChar::LineSeparator);
  return out;
}

// A block's text for a run: line separators as line breaks, objects dropped.
std::string RunText(QString text) {
  text.replace(QChar::LineSeparator, QChar('\n'));
  text.remove(QChar::ObjectReplacementCharacter);
  return text.toStdString();
}

}  // namespace

QTextCharFormat CharFormatOf(const RtfFormat& f) {
  QTextCharFormat format;
  if (!f.Font.empty()) format.setFontFamilies(QStringList{QString::fromStdString(f.Font)});
  format.setFontPointSize(f.HalfPoints / 2.0);
  format.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(f.Italic);
  format.setFontUnderline(f.Underline);
  format.setFontStrikeOut(f.Strike);
  if (f.Color) format.setForeground(ToColor(*f.Color));
  if (f.Highlight) format.setBackground(ToColor(*f.Highlight));
  if (!f.Link.empty()) {
    format.setAnchor(true);
    format.setAnchorHref(QString::fromStdString(f.Link));
  }
  if (f.Protected) format.setProperty(kProtectedTextProperty, true);
  return format;
}

RtfFormat RunFormatOf(const QTextCharFormat& format, const QFont& default_font) {
  RtfFormat f;
  const QStringList families = format.fontFamilies().toStringList();
  if (!families.isEmpty()) f.Font = families.front().toStdString();
  const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : default_font.pointSizeF();
  if (points > 0) f.HalfPoints = static_cast<int>(std::lround(points * 2));
  f.Bold = format.fontWeight() >= QFont::DemiBold;
  f.Italic = format.fontItalic();
  f.Underline = format.fontUnderline();
  f.Strike = format.fontStrikeOut();
  if (format.hasProperty(QTextFormat::ForegroundBrush) &&
      format.foreground().style() != Qt::NoBrush)
    f.Color = ToRgb(format.foreground().color());
  if (format.hasProperty(QTextFormat::BackgroundBrush) &&
      format.background().style() != Qt::NoBrush)
    f.Highlight = ToRgb(format.background().color());
  if (format.isAnchor()) f.Link = format.anchorHref().toStdString();
  f.Protected = format.boolProperty(kProtectedTextProperty);
  return f;
}

void SetTextDocument(QTextDocument& target, const RtfDocument& source) {
  target.setUndoRedoEnabled(false);
  target.clear();
  QTextCursor cursor(&target);
  cursor.beginEditBlock();
  QTextList* list = nullptr;  // the list of the bulleted paragraphs just before
  for (size_t p = 0; p < source.Paragraphs.size(); ++p) {
    const RtfParagraph& paragraph = source.Paragraphs[p];
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(paragraph.Alignment));
    const QTextCharFormat first =
        paragraph.Runs.empty() ? CharFormatOf({}) : CharFormatOf(paragraph.Runs.front().Format);
    if (p == 0) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(first);
    } else {
      cursor.insertBlock(block, first);
    }
    if (paragraph.Bullet) {
      if (list)
        list->add(cursor.block());
      else
        list = cursor.createList(QTextListFormat::ListDisc);
    } else {
      list = nullptr;
    }
    for (const RtfRun& run : paragraph.Runs)
      cursor.insertText(BlockText(run.Text), CharFormatOf(run.Format));
  }
  cursor.endEditBlock();
  target.setUndoRedoEnabled(true);
  target.setModified(false);
}

RtfDocument TextDocumentContents(const QTextDocument& source) {
  RtfDocument document;
  const QFont default_font = source.defaultFont();
  for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
    RtfParagraph& paragraph = document.Paragraphs.emplace_back();
    paragraph.Alignment = AlignmentOf(block.blockFormat().alignment());
    paragraph.Bullet = block.textList() != nullptr;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid())
        paragraph.Append(RunText(fragment.text()),
                         RunFormatOf(fragment.charFormat(), default_font));
    }
  }
  return document;
}

}  // namespace tavex
