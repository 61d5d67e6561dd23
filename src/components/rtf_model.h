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

// Bytes a document read from a file may hold: its paragraphs and runs, their
// text, each run's font name and link target, and the tables a reader keeps
// on the way. A small file that repeats a long link, or an empty run or
// paragraph, many times over is refused as too large rather than filling
// memory.
inline constexpr size_t kMaxHeldBytes = 8 * kMaxDocumentBytes;

// Groups of an RTF document open at once beyond which it is refused ("... is
// too deeply nested to show.").
inline constexpr size_t kMaxRtfDepth = 200'000;

// What a document read from bytes may be. The program reads with the
// defaults; a test sets smaller ones to reach a limit with a small file.
struct DocumentLimits {
  size_t MaxBytes = kMaxDocumentBytes;  // its bytes
  size_t MaxHeldBytes = kMaxHeldBytes;  // what it holds once read
  size_t MaxDepth = kMaxRtfDepth;       // RTF groups open at once
};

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

// A document read from bytes.
struct DocumentRead {
  RtfDocument Document;
  std::string Error;  // empty when the bytes were read; the document is empty otherwise
  // The characters the read looked at: every byte of the input it reached,
  // and each character of a text it kept (an instruction, a font name, a link
  // target) once more for each time it read that text again. What the
  // document holds is counted against DocumentLimits::MaxHeldBytes instead.
  size_t Examined = 0;
};

// The message that refuses a document past a limit of its size or of what it
// holds, naming it: "<name> is too large to show."
std::string TooLargeToShow(std::string_view name);

}  // namespace tavex
