#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/occurrences.h"

namespace tavex::testing {

// What `pdftotext <option>` prints for a PDF file; empty when the file
// cannot be read.
inline std::string PdfToText(const std::filesystem::path& pdf, const std::string& option) {
  std::string text;
  if (!std::filesystem::exists(pdf)) return text;
  const std::string command = "pdftotext " + option + " '" + pdf.string() + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    text.append(buffer, n);
  pclose(pipe);
  return text;
}

// The text of each page of a PDF file as `pdftotext -layout` lays it out;
// no pages when the file cannot be read.
inline std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
  std::vector<std::string> pages;
  const std::string text = PdfToText(pdf, "-layout");
  size_t start = 0;
  for (size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

}  // namespace tavex::testing
