#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "components/grid_source.h"

namespace tavex {

// A grid colour as HTML colour text RRGGBB (upper-case digits). A system
// colour becomes "c0c0c0" as a background and "000000" as a text colour.
std::string HtmlColorText(uint32_t color, bool background);

// The HTML font size for a point size: 8 or 9 gives 4, 10 or 11 gives 3,
// 12 gives 2, any other size (8.25 too) 1.
int16_t HtmlFontSize(double points);

// A text with "&", "<", ">", '"' and "'" written as character references.
std::string HtmlEscape(std::string_view text);

// What one export call writes.
struct GridHtmlPart {
  std::string title{};        // text of the table's title row
  std::string heading{};      // paragraph above the table (may hold markup); none when empty
  std::string footer{};       // paragraph below the table (may hold markup); none when empty
  int16_t htmlSize = 0;       // size of the heading; 0: the size of the grid font, written back
  bool closeFile = true;      // end the page; false writes "<br><br>" for a following table
  bool continueFile = false;  // go on with a page left open: no head
};

// The HTML text of a grid as one call writes it, lines ending in CR LF:
// the head of the page (unless continuing), the heading, the table with its
// title row (spanning the visible columns), header row and visible rows and
// columns, the footer and the end of the page (or "<br><br>"). Rows take the
// grid's back colour unless the theme's picture file exists. Cell, header and title texts are
// escaped. Sets part.htmlSize when it is 0. The text is UTF-8.
std::string GridHtmlText(const GridSource& grid, GridHtmlPart& part,
                         const std::string& themePictureFile);

// The grid-to-HTML export. One object writes one page; a page of several
// tables is written by calls with closeFile false, each followed by a call
// with continueFile true, the last with closeFile true. The file is written
// in Windows-1252 after every call, so it holds the page so far.
class GridHtmlExport {
 public:
  // themePictureFile: the theme's background picture (need not exist).
  explicit GridHtmlExport(std::string themePictureFile = "")
      : theme_picture_file_(std::move(themePictureFile)) {}

  // Writes the grid into fileName, or with continueFile into the page left
  // open by the previous call (fileName is then ignored; without an open page
  // a new file is started, still without a head). Returns an error text,
  // empty on success; after an error no page is left open.
  std::string ExportGridHTML(const GridSource& grid, const std::filesystem::path& fileName,
                             GridHtmlPart& part);

  // Whether a page is left open for a following call.
  bool IsOpen() const { return open_; }
  const std::filesystem::path& FileName() const { return path_; }

 private:
  std::string theme_picture_file_;
  std::filesystem::path path_;
  std::string text_;
  bool open_ = false;
};

// Writes a whole page of one grid into fileName. Returns an error text, empty
// on success.
std::string ExportGridHTML(const GridSource& grid, const std::filesystem::path& fileName,
                           GridHtmlPart& part, const std::string& themePictureFile);

}  // namespace tavex
