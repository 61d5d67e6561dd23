#include "components/plain_text_document.h"

#include "platform/text_encoding.h"

namespace tavex {

RtfDocument ReadPlainText(std::string_view bytes) {
  RtfDocument d;
  // Each line is one paragraph of one plain run.
  size_t start = 0;
  for (;;) {
    const size_t end = bytes.find_first_of("\r\n", start);
    const std::string_view line = bytes.substr(start, end - start);
    d.Paragraphs.emplace_back().Append(rt::Cp1252ToUtf8(line), RtfFormat{});
    if (end == std::string_view::npos) break;
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return d;
}

std::string WritePlainText(const RtfDocument& document) {
  std::string text;
  for (size_t p = 0; p < document.Paragraphs.size(); ++p) {
    if (p > 0) text += "\r\n";
    for (const RtfRun& run : document.Paragraphs[p].Runs)
      for (char c : run.Text) {
        if (c == '\n')
          text += "\r\n";
        else
          text += c;
      }
  }
  return rt::Utf8ToCp1252(text);
}

}  // namespace tavex
