#pragma once

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ui/pdf_text.h"

namespace tavex::testing {

// A word of a PDF page and its box, in points from the page's top left.
struct PdfWord {
  double x0, y0, x1, y1;
  std::string text;
};

// A page of a PDF file: its size in points and its words.
struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

// The pages of a PDF file with their words, as `pdftotext -bbox` finds them;
// none when the file cannot be read.
inline std::vector<PdfPage> PdfWords(const std::filesystem::path& pdf) {
  std::vector<PdfPage> pages;
  const std::string text = PdfToText(pdf, "-bbox");
  const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  const std::regex word(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (!pages.empty() && std::regex_search(line, m, word)) {
      std::string w = m[5];
      for (const auto& [entity, character] : std::map<std::string, std::string>{
               {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}})
        for (size_t at = w.find(entity); at != std::string::npos; at = w.find(entity, at + 1))
          w.replace(at, entity.size(), character);
      pages.back().words.push_back(
          {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), w});
    }
  }
  return pages;
}

// What keeps printed pages from printing whole and readable, found in their
// words: a word nearer than `margin_mm` to the paper's edge (a printer cannot
// print there), two words whose boxes overlap, and a title (the topmost word
// of the first page) smaller than the body (the height most words have).
// Each fault is one line naming the page and the words.
inline std::vector<std::string> WordFaults(const std::vector<PdfPage>& pages, double margin_mm) {
  constexpr double kPointsPerMm = 72 / 25.4;
  constexpr double kSlack = 0.25;  // points
  const double margin = margin_mm * kPointsPerMm;
  std::vector<std::string> faults;
  auto name = [](size_t page, const PdfWord& w) {
    std::ostringstream out;
    out << "page " << page + 1 << " \"" << w.text << "\" from (" << w.x0 / kPointsPerMm << ", "
        << w.y0 / kPointsPerMm << ") to (" << w.x1 / kPointsPerMm << ", " << w.y1 / kPointsPerMm
        << ") mm";
    return out.str();
  };
  if (pages.empty()) faults.push_back("no pages");
  std::map<long, int> heights;  // in tenths of a point: how many words
  for (size_t p = 0; p < pages.size(); ++p) {
    const PdfPage& page = pages[p];
    for (size_t i = 0; i < page.words.size(); ++i) {
      const PdfWord& w = page.words[i];
      ++heights[std::lround((w.y1 - w.y0) * 10)];
      if (w.x0 < margin - kSlack || w.y0 < margin - kSlack || w.x1 > page.width - margin + kSlack ||
          w.y1 > page.height - margin + kSlack)
        faults.push_back(name(p, w) + " is within " + std::to_string(margin_mm) +
                         " mm of the paper's edge");
      for (size_t k = i + 1; k < page.words.size(); ++k) {
        const PdfWord& u = page.words[k];
        if (w.x0 < u.x1 - kSlack && u.x0 < w.x1 - kSlack && w.y0 < u.y1 - kSlack &&
            u.y0 < w.y1 - kSlack)
          faults.push_back(name(p, w) + " overlaps " + name(p, u));
      }
    }
  }
  if (!pages.empty() && !pages[0].words.empty()) {
    const auto top =
        std::min_element(pages[0].words.begin(), pages[0].words.end(),
                         [](const PdfWord& a, const PdfWord& b) { return a.y0 < b.y0; });
    const auto body = std::max_element(heights.begin(), heights.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    if ((top->y1 - top->y0) * 10 < body->first - 2)
      faults.push_back(name(0, *top) + ", the title, is smaller than the body's words (" +
                       std::to_string(body->first / 10.0) + " points high)");
  }
  return faults;
}

// Where each page of a PDF file has its ink across the paper (anything not
// white: text, rules, shaded cells): the middle between its leftmost and
// rightmost inked column, less the paper's middle, in mm (positive: right of
// the middle). Empty when the file cannot be drawn.
inline std::vector<double> InkOffCentre(const std::filesystem::path& pdf) {
  const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-ink");
  const std::string command =
      "pdftoppm -png -r 72 '" + pdf.string() + "' '" + stem.string() + "' 2>/dev/null";
  std::vector<double> offsets;
  if (std::system(command.c_str()) != 0) return offsets;
  for (int page = 1;; ++page) {
    // pdftoppm numbers the pictures with as many digits as the last page needs.
    QImage picture;
    for (const char* digits : {"%d", "%02d", "%03d"}) {
      char number[16];
      std::snprintf(number, sizeof number, digits, page);
      const std::string file = stem.string() + "-" + number + ".png";
      if (picture.load(QString::fromStdString(file))) {
        std::filesystem::remove(file);
        break;
      }
    }
    if (picture.isNull()) break;
    picture = picture.convertToFormat(QImage::Format_Grayscale8);
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
      const uchar* row = picture.constScanLine(y);
      for (int x = 0; x < picture.width(); ++x)
        if (row[x] < 250) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    }
    offsets.push_back(right < 0 ? 0
                                : ((left + right + 1) / 2.0 - picture.width() / 2.0) * 25.4 / 72);
  }
  return offsets;
}

}  // namespace tavex::testing
