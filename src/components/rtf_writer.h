#pragma once

#include <string>

#include "components/rtf_model.h"

namespace tavex {

// Writes a document as RTF that ReadRtf reads back equal: a header with the
// fonts and colours used, then per paragraph "\pard", its alignment and
// bullet, its runs (a formatted run in a group of its own, a link as a
// HYPERLINK field) and "\par" with CR LF. Windows-1252 characters go out as
// themselves or "\'hh", others as "\uN?".
std::string WriteRtf(const RtfDocument& document);

}  // namespace tavex
