/*
 * Converts between Windows-1252 text and the paragraph model. The reader cuts the bytes at line
 * ends, charges each paragraph, run and text to one budget before storing it, and gives the whole
 * document or none. The writer gathers the runs as UTF-8 and converts the code page once, at the
 * end.
 */
#include "components/plain_text_document.h"

#include <limits>

#include "components/held_bytes.h"
#include "platform/text_encoding.h"

namespace tavex {

// Only the document is returned: with each limit at the largest size_t no refusal is expected.
RtfDocument ReadPlainText(std::string_view bytes) {
  constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();
  return ReadPlainText(bytes, "", {kNoLimit, kNoLimit, kNoLimit}).Document;
}

DocumentRead ReadPlainText(std::string_view bytes, std::string_view name,
                           const DocumentLimits& limits) {
  DocumentRead read;
  if (bytes.size() > limits.MaxBytes) {
    read.Error = TooLargeToShow(name);
    return read;
  }
  HeldBytes held(limits.MaxHeldBytes);
  std::vector<RtfParagraph>& paragraphs = read.Document.Paragraphs;
  // Each line is one paragraph of one plain run; its bytes are looked at
  // twice, to find its end and to convert it.
  size_t start = 0;
  for (;;) {
    const size_t end = bytes.find_first_of("\r\n", start);
    // On the last line end is npos; the count is then larger than what is left and substr cuts it
    // to the rest.
    const std::string_view line = bytes.substr(start, end - start);
    read.Examined += 2 * line.size() + 1;
    if (!held.RoomForOne(paragraphs)) break;
    RtfParagraph& paragraph = paragraphs.emplace_back();
    if (!line.empty()) {
      std::string text = rt::Cp1252ToUtf8(line);
      if (!held.RoomForOne(paragraph.Runs) || !held.Take(text.size())) break;
      paragraph.Runs.push_back({std::move(text), RtfFormat{}});
    }
    if (end == std::string_view::npos) break;
    // CR LF is stepped over as one line end: in "a\r\nb" end is 1 and start becomes 3.
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  if (held.Passed()) {
    read.Document = {};
    read.Error = TooLargeToShow(name);
  }
  return read;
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
