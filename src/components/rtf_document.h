#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.h"

// A formatted document as the document viewer and the reports keep it:
// paragraphs of runs of equally formatted UTF-8 text. Read from and written
// to RTF (the subset below) and to Windows-1252 plain text.
namespace tavex {

enum class RtfAlignment { Left, Center, Right, Justify };

// The character formatting of a run.
struct RtfFormat {
  std::string Font;     // face name; empty: the viewer's default font
  int HalfPoints = 24;  // size in half points, 24 = 12 points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strike = false;
  std::optional<ColorRgb> Color;      // text colour; none: the default colour
  std::optional<ColorRgb> Highlight;  // background colour; none: no highlight
  std::string Link;                   // the target of a link; empty: no link
  bool Protected = false;
  friend bool operator==(const RtfFormat&, const RtfFormat&) = default;
};

// Text in one format. "\t" is a tab, "\n" a line break inside the paragraph.
struct RtfRun {
  std::string Text;
  RtfFormat Format;
  friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

struct RtfParagraph {
  RtfAlignment Alignment = RtfAlignment::Left;
  bool Bullet = false;
  std::vector<RtfRun> Runs;  // never empty texts; neighbours differ in format

  // Appends text in a format: joined to the last run when the formats are
  // equal; empty text adds nothing. Keeps the runs as the reader makes them.
  void Append(std::string_view text, const RtfFormat& format);
  // The paragraph's text, runs joined.
  std::string Text() const;
  friend bool operator==(const RtfParagraph&, const RtfParagraph&) = default;
};

struct RtfDocument {
  std::vector<RtfParagraph> Paragraphs;

  // The text of the paragraphs joined by "\n".
  std::string Text() const;
  friend bool operator==(const RtfDocument&, const RtfDocument&) = default;
};

struct RtfReadResult {
  RtfDocument Document;
  std::string Error;  // empty when the bytes were read
};

// Whether the first bytes of a file are an RTF header: they begin "{\rtf".
bool LooksLikeRtf(std::string_view first_bytes);

// Reads an RTF document. It knows groups and control words, the font and
// colour tables, "\'hh" as Windows-1252, "\uN" with "\ucN", the escapes and
// symbol words, paragraphs, line breaks and tabs, paragraph alignment,
// bullets ("\pntext"), bold, italic, underline, strike, size, font, colour,
// highlight, protection, HYPERLINK fields, and table rows (cells as tabs, a
// row one paragraph). Other destinations, "\binN" data and unknown words are
// skipped; text after the outer group is ignored and an unclosed group is
// taken as closed. The depth of groups costs no stack. The only failure is
// bytes that do not begin "{\rtf": an error text and an empty document.
RtfReadResult ReadRtf(std::string_view bytes);

// Writes a document as RTF that ReadRtf reads back equal: a header with the
// fonts and colours used, then per paragraph "\pard", its alignment and
// bullet, its runs (a formatted run in a group of its own, a link as a
// HYPERLINK field) and "\par" with CR LF. Windows-1252 characters go out as
// themselves or "\'hh", others as "\uN?".
std::string WriteRtf(const RtfDocument& document);

// A Windows-1252 plain text as a document: one plain paragraph per line.
// Lines end at CR LF, LF or CR, so a text ending in a line end gives a last,
// empty paragraph and an empty text one empty paragraph.
RtfDocument ReadPlainText(std::string_view bytes);

// The text of a document as Windows-1252 bytes, paragraphs and line breaks
// joined by CR LF; characters the code page lacks become "?".
std::string WritePlainText(const RtfDocument& document);

}  // namespace tavex
