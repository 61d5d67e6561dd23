#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/occurrences.h"

namespace tavex::testing {

// The text of each page of a PDF file as `pdftotext -layout` lays it out;
// no pages when the file cannot be read.
inline std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
  std::vector<std::string> pages;
  if (!std::filesystem::exists(pdf)) return pages;
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return pages;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    text.append(buffer, n);
  pclose(pipe);
  size_t start = 0;
  for (size_t end = text.find('\f'); end != std::string::npos; end = text.find('\f', start)) {
    pages.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}

}  // namespace tavex::testing
