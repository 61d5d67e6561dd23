#pragma once

#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include "components/rtf_document.h"

// A formatted document in a QTextDocument, the text of the program's rich-text
// controls, and back.
namespace tavex {

// The character property that marks protected text.
inline constexpr int kProtectedTextProperty = QTextFormat::UserProperty + 1;

// The character format of a run: its font (none: the document's default),
// size, bold, italic, underline, strike, colour as the foreground, highlight
// as the background, a link as an anchor to its target, protection as
// kProtectedTextProperty.
QTextCharFormat CharFormatOf(const RtfFormat& format);

// A run's format from a character format; a size the format does not give is
// the default font's.
RtfFormat RunFormatOf(const QTextCharFormat& format, const QFont& default_font);

// Replaces the contents of a QTextDocument with a document: one block a
// paragraph with its alignment, left to right (bulleted paragraphs in a disc
// list), one
// piece of text a run with CharFormatOf its format; a line break "\n" becomes
// a line separator. The undo history is cleared and the document is
// unmodified. An empty document leaves one empty block; a paragraph longer
// than kMaxPieceLength characters is shown in pieces (text_pieces.h).
// Returns the steps it took, counted as a cost test counts them: each
// character of text handed to the document, each insertion, each format
// compared and each piece made.
size_t SetTextDocument(QTextDocument& target, const RtfDocument& source);

// The document a QTextDocument holds, read back the same way: one paragraph a
// block, a piece of a long paragraph (text_pieces.h) joined to the one before
// it, runs of equal formats joined; objects such as pictures are dropped.
// SetTextDocument then TextDocumentContents gives the document back equal.
RtfDocument TextDocumentContents(const QTextDocument& source);
// The blocks that hold a position from `from` to `to`, read the same way.
RtfDocument TextDocumentContents(const QTextDocument& source, int from, int to);

// Appends the runs of a block's text to a paragraph, read the same way.
void AppendBlockRuns(const QTextBlock& block, const QFont& default_font, RtfParagraph& paragraph);

}  // namespace tavex
