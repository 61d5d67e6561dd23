#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/rtf_model.h"

namespace tavex {

// The most characters a read examines for each byte of its input: the byte
// itself, and a byte of a kept text converted to up to three UTF-8 bytes,
// parsed once and hashed and compared once as a table's key.
inline constexpr size_t kRtfExaminedPerByte = 10;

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
// taken as closed. A field's instruction ends where its first result begins
// (text of the instruction after that, in a result nested inside it, is
// skipped), so it is read once however many results follow.
//
// Every byte is looked at once and every kept text read once more: the
// characters examined (DocumentRead::Examined) stay within
// kRtfExaminedPerByte times the input's length, whatever its shape. What the document and the
// reader's tables (fonts, colours, links) hold is counted as it grows.
// Failures give an error text and an empty document: bytes that do not begin
// "{\rtf"; more than limits.MaxBytes bytes, or a document that would hold
// more than limits.MaxHeldBytes (TooLargeToShow, the read stopping as the
// limit is passed); groups nested deeper than limits.MaxDepth
// (TooDeeplyNestedToShow). `name` names the document in those messages.
DocumentRead ReadRtf(std::string_view bytes, std::string_view name = "The document",
                     const DocumentLimits& limits = {});

}  // namespace tavex
