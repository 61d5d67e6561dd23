#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/rtf_model.h"

namespace tavex {

// Groups open at once beyond which a document is refused ("... is too deeply
// nested to show.").
inline constexpr size_t kMaxRtfDepth = 200'000;

// Bytes the read document may hold: its text, each run and paragraph with the
// bytes of its font name and link target. A small document that repeats a
// long link, or an empty run or paragraph, many times over is refused as too
// large rather than filling memory.
inline constexpr size_t kMaxRtfHeldBytes = 8 * kMaxDocumentBytes;

struct RtfReadResult {
  RtfDocument Document;
  std::string Error;  // empty when the bytes were read
};

// Whether the first bytes of a file are an RTF header: they begin "{\rtf".
bool LooksLikeRtf(std::string_view first_bytes);

// The message that refuses a document nested past kMaxRtfDepth, naming it:
// "<name> is too deeply nested to show."
std::string TooDeeplyNestedToShow(std::string_view name);

// Reads an RTF document. It knows groups and control words, the font and
// colour tables, "\'hh" as Windows-1252, "\uN" with "\ucN", the escapes and
// symbol words, paragraphs, line breaks and tabs, paragraph alignment,
// bullets ("\pntext"), bold, italic, underline, strike, size, font, colour,
// highlight, protection, HYPERLINK fields, and table rows (cells as tabs, a
// row one paragraph). Other destinations, "\binN" data and unknown words are
// skipped; text after the outer group is ignored and an unclosed group is
// taken as closed. Every byte is looked at once: the time and memory it takes
// grow in proportion to the document. Failures give an error text and an
// empty document: bytes that do not begin "{\rtf"; more than
// kMaxDocumentBytes bytes, or a document that would hold more than
// kMaxRtfHeldBytes (TooLargeToShow); groups nested deeper than kMaxRtfDepth
// (TooDeeplyNestedToShow). `name` names the document in those two messages.
RtfReadResult ReadRtf(std::string_view bytes, std::string_view name = "The document");

}  // namespace tavex
