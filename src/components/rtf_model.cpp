/*
 * Gathers formatted runs into paragraphs and flattens them to plain text, dropping formats and
 * bullets.
 */
#include "components/rtf_model.h"

namespace tavex {

void RtfParagraph::Append(std::string_view text, const RtfFormat& format) {
  if (text.empty()) return;
  // Without this join, paragraphs that read alike could compare unequal, since == goes run by run.
  if (!Runs.empty() && Runs.back().Format == format)
    Runs.back().Text += text;
  else
    Runs.push_back({std::string(text), format});
}

std::string RtfParagraph::Text() const {
  std::string text;
  for (const RtfRun& run : Runs)
    text += run.Text;
  return text;
}

std::string RtfDocument::Text() const {
  // Counts the separators: three paragraphs need two. With none, the unsigned 0 - 1 would wrap to
  // a huge reserve.
  size_t size = Paragraphs.empty() ? 0 : Paragraphs.size() - 1;
  for (const RtfParagraph& paragraph : Paragraphs)
    for (const RtfRun& run : paragraph.Runs)
      size += run.Text.size();
  std::string text;
  text.reserve(size);
  for (size_t p = 0; p < Paragraphs.size(); ++p) {
    if (p > 0) text += '\n';
    for (const RtfRun& run : Paragraphs[p].Runs)
      text += run.Text;
  }
  return text;
}

std::string TooLargeToShow(std::string_view name) {
  return std::string(name) + " is too large to show.";
}

}  // namespace tavex
