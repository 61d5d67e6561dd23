#include "components/ui/rtf_text_document.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <cmath>

#include "components/ui/text_pieces.h"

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

namespace {

// Fills an empty QTextDocument with a document in one pass, in as few
// insertions as it can: the last run of a paragraph and the first run of the
// next, when they share their format and the paragraphs theirs, go in as one
// text with a paragraph separator, which makes the block as insertBlock does.
class DocumentFiller {
 public:
  explicit DocumentFiller(QTextDocument& target) : cursor_(&target) {}

  // Fills the document; returns the steps it took.
  size_t Fill(const RtfDocument& source) {
    static const RtfFormat kDefault;
    cursor_.beginEditBlock();
    QTextList* list = nullptr;  // the list of the bulleted paragraphs just before
    const RtfParagraph* previous = nullptr;
    for (const RtfParagraph& paragraph : source.Paragraphs) {
      const RtfFormat& first = paragraph.Runs.empty() ? kDefault : paragraph.Runs.front().Format;
      // 1. The block: joined to the text before it, or made on its own.
      const bool joins = previous && !previous->Bullet && !paragraph.Bullet &&
                         previous->Alignment == paragraph.Alignment && *pending_format_ == first;
      if (joins) {
        pending_ += QChar::ParagraphSeparator;
      } else {
        Flush();
        ++steps_;
        QTextBlockFormat block;
        block.setAlignment(AlignmentOf(paragraph.Alignment));
        // Left to right, as the documents' Windows-1252 text runs: a block
        // of no given direction has its text searched for one at every
        // layout, which costs each edit the text of the blocks after it.
        block.setLayoutDirection(Qt::LeftToRight);
        if (!previous) {
          cursor_.setBlockFormat(block);
          cursor_.setBlockCharFormat(CharFormat(first));
        } else {
          cursor_.insertBlock(block, CharFormat(first));
        }
        if (!paragraph.Bullet)
          list = nullptr;
        else if (list)
          list->add(cursor_.block());
        else
          list = cursor_.createList(QTextListFormat::ListDisc);
      }
      // 2. Its runs; the last waits for the next paragraph.
      pending_format_ = &first;
      for (size_t r = 0; r < paragraph.Runs.size(); ++r) {
        if (r > 0) {
          Flush();
          pending_format_ = &paragraph.Runs[r].Format;
        }
        AppendBlockText(paragraph.Runs[r].Text);
      }
      previous = &paragraph;
    }
    Flush();
    cursor_.endEditBlock();
    return steps_;
  }

 private:
  // The character format of a run's format, made once for each format in use.
  const QTextCharFormat& CharFormat(const RtfFormat& f) {
    for (auto& [format, made] : formats_) {
      ++steps_;
      if (*format == f) return made;
    }
    if (formats_.size() == 16) formats_.pop_back();
    formats_.insert(formats_.begin(), {&f, CharFormatOf(f)});
    return formats_.front().second;
  }

  // A run's text for a block: line breaks as line separators.
  void AppendBlockText(const std::string& text) {
    const qsizetype from = pending_.size();
    pending_ += QString::fromStdString(text);
    steps_ += text.size();
    for (qsizetype i = from; i < pending_.size(); ++i)
      if (pending_[i] == QChar('\n')) pending_[i] = QChar::LineSeparator;
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    ++steps_;
    cursor_.insertText(pending_, CharFormat(*pending_format_));
    pending_.clear();
  }

  QTextCursor cursor_;
  QString pending_;                            // text not yet inserted
  const RtfFormat* pending_format_ = nullptr;  // its format
  // Recently used formats, the latest first; they point into the document.
  std::vector<std::pair<const RtfFormat*, QTextCharFormat>> formats_;
  size_t steps_ = 0;
};

}  // namespace

size_t SetTextDocument(QTextDocument& target, const RtfDocument& source) {
  target.setUndoRedoEnabled(false);
  target.clear();
  size_t steps = DocumentFiller(target).Fill(source);
  // Long paragraphs in pieces, each looked at once more.
  for (const RtfParagraph& paragraph : source.Paragraphs) {
    size_t length = 0;
    for (const RtfRun& run : paragraph.Runs)
      length += run.Text.size();
    if (length > static_cast<size_t>(kMaxPieceLength)) {
      steps += CutLongBlocks(target, 0, target.characterCount());
      break;
    }
  }
  target.setUndoRedoEnabled(true);
  target.setModified(false);
  return steps;
}

RtfDocument TextDocumentContents(const QTextDocument& source) {
  return TextDocumentContents(source, 0, source.characterCount());
}

void AppendBlockRuns(const QTextBlock& block, const QFont& default_font, RtfParagraph& paragraph) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (fragment.isValid())
      paragraph.Append(RunText(fragment.text()), RunFormatOf(fragment.charFormat(), default_font));
  }
}

RtfDocument TextDocumentContents(const QTextDocument& source, int from, int to) {
  RtfDocument document;
  const QFont default_font = source.defaultFont();
  for (QTextBlock block = source.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    // A piece of a long paragraph goes on with the paragraph before it.
    if (document.Paragraphs.empty() || !ContinuesParagraph(block)) {
      RtfParagraph& paragraph = document.Paragraphs.emplace_back();
      paragraph.Alignment = AlignmentOf(block.blockFormat().alignment());
      paragraph.Bullet = block.textList() != nullptr;
    }
    AppendBlockRuns(block, default_font, document.Paragraphs.back());
  }
  return document;
}

}  // namespace tavex
