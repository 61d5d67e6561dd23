#include "formulas/breakdown_document.h"

#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace tavex {

RtfDocument BreakdownDocument(std::string_view sBreakDown, ColorRgb color) {
  RtfDocument page;
  RtfFormat format;
  format.Font = kBreakdownFont;
  format.HalfPoints = kBreakdownHalfPoints;
  format.Color = color;
  const std::string text = rt::Cp1252ToUtf8(sBreakDown);
  size_t start = 0;
  while (start < text.size()) {
    // 1. The line up to its CR LF (or a lone CR or LF).
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    // 2. The heading emphasis on the first two lines, the second emphasis on the second.
    const size_t line = page.Paragraphs.size();
    format.Bold = line < 2;
    format.Underline = line == 1;
    page.Paragraphs.emplace_back().Append(std::string_view(text).substr(start, end - start),
                                          format);
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return page;
}

std::filesystem::path SaveBreakdown(const std::filesystem::path& folder, const RtfDocument& page,
                                    std::string& error) {
  const std::filesystem::path path = folder / kBreakdownFileName;
  error = WriteFileAtomically(path, WriteRtf(page));
  return error.empty() ? path : std::filesystem::path();
}

}  // namespace tavex
