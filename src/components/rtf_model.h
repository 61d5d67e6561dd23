#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colors.h"

// A formatted document as the document viewer and the reports keep it:
// paragraphs of runs of equally formatted UTF-8 text. Read from and written
// to RTF (rtf_reader.h, rtf_writer.h) and to Windows-1252 plain text
// (plain_text_document.h).
namespace tavex {

// The largest document file the program reads, RTF or plain text: a larger
// one is refused whole ("... is too large to show.").
inline constexpr size_t kMaxDocumentBytes = size_t{32} << 20;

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

// The message that refuses a document past kMaxDocumentBytes, naming it:
// "<name> is too large to show."
std::string TooLargeToShow(std::string_view name);

}  // namespace tavex
