#pragma once

#include <string>
#include <string_view>

#include "components/rtf_model.h"

// A formatted document as Windows-1252 plain text.
namespace tavex {

// A Windows-1252 plain text as a document: one plain paragraph per line.
// Lines end at CR LF, LF or CR, so a text ending in a line end gives a last,
// empty paragraph and an empty text one empty paragraph. For texts the
// program makes; a file is read with the limits below.
RtfDocument ReadPlainText(std::string_view bytes);

// The same within limits, for a file: more than limits.MaxBytes bytes, or a
// document that would hold more than limits.MaxHeldBytes, is refused with
// TooLargeToShow(name) and an empty document, the moment the limit is passed.
DocumentRead ReadPlainText(std::string_view bytes, std::string_view name,
                           const DocumentLimits& limits = {});

// The text of a document as Windows-1252 bytes, paragraphs and line breaks
// joined by CR LF; characters the code page lacks become "?".
std::string WritePlainText(const RtfDocument& document);

}  // namespace tavex
