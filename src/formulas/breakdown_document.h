#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "components/rtf_document.h"
#include "platform/colors.h"

// The Breakdown page of the Test Formula window as a document, and its file
// "Breakdown.rtf".
namespace tavex {

inline constexpr const char* kBreakdownFileName = "Breakdown.rtf";
inline constexpr const char* kBreakdownFont = "Courier New";
inline constexpr int kBreakdownHalfPoints = 20;

// The page for the engine's breakdown text (Windows-1252, lines ending CR LF):
// one paragraph a line in Courier New and the one colour given; the first
// line (the group heading) bold, the second (the column headings) bold and
// underlined, the rest plain. A line end after the last line opens no further
// paragraph; an empty text gives an empty document.
RtfDocument BreakdownDocument(std::string_view sBreakDown, ColorRgb color);

// Writes the page as RTF to "Breakdown.rtf" in the folder, replacing it.
// Returns the file's path, or an empty path with `error` set on failure.
std::filesystem::path SaveBreakdown(const std::filesystem::path& folder, const RtfDocument& page,
                                    std::string& error);

}  // namespace tavex
