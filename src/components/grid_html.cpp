/*
 * Builds the HTML of a grid and lets one page grow over several calls. GridHtmlText makes the text
 * for one table from the grid and the part's flags; GridHtmlExport converts it to Windows-1252,
 * adds it to what the page already holds and writes the whole file again. The open flag decides
 * whether the next call can continue the page, and it is set only after a successful write with
 * closeFile false. The free function runs one such object for a single table.
 */
#include "components/grid_html.h"

#include <cstdio>
#include <exception>

#include "platform/colors.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace tavex {

namespace {

constexpr char kQ = '"';

// Every CR LF of a text written as "<br>".
std::string WithBreaks(const std::string& text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lone CR or LF is copied as it stands; only the pair becomes a break.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      result += "<br>";
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace

std::string HtmlColorText(uint32_t color, bool background) {
  if (IsSystemColor(color)) return background ? "c0c0c0" : "000000";
  char digits[7];
  // Colour values hold red in the low byte and HTML wants it first, so 0x0000FF becomes FF0000.
  // Six digits and the closing null fill the buffer.
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return digits;
}

int16_t HtmlFontSize(double points) {
  if (points == 8 || points == 9) return 4;
  if (points == 10 || points == 11) return 3;
  if (points == 12) return 2;
  return 1;
}

std::string HtmlEscape(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  // One pass over the source, so the ampersands of references just added are not escaped again.
  // The bytes of multi-byte UTF-8 characters match no case and pass unchanged.
  for (char c : text) {
    switch (c) {
      case '&':
        result += "&amp;";
        break;
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '"':
        result += "&quot;";
        break;
      case '\'':
        result += "&#39;";
        break;
      default:
        result += c;
    }
  }
  return result;
}

std::string GridHtmlText(const GridSource& grid, GridHtmlPart& part,
                         const std::string& themePictureFile) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  const std::string font = grid.Font().name;
  const int16_t size = HtmlFontSize(grid.Font().size);
  // Written back, so a caller that passes the same part again for a following table keeps the
  // heading size of the first one.
  if (part.htmlSize == 0) part.htmlSize = size;
  const std::string back = HtmlColorText(grid.BackColor(), true);
  const std::string fore = HtmlColorText(grid.ForeColor(), false);
  // The parentheses matter: a string literal plus a char would be pointer arithmetic, not joined
  // text.
  const std::string fontFace = "<FONT FACE=" + (kQ + font) + kQ;
  const std::string greyRow = std::string("<TR ALIGN=\"CENTER\" BGCOLOR=\"#c0c0c0\">");

  // 1. The head of the page.
  if (!part.continueFile) {
    line("<HTML>");
    line("<BODY background=" + (kQ + themePictureFile) + kQ + "><CENTER>");
  }
  // 2. The heading, in the given size.
  if (!part.heading.empty())
    line("<P>" + fontFace + "COLOR=\"#000000\"SIZE=\"" + std::to_string(part.htmlSize) + "\">" +
         WithBreaks(part.heading) + "</P>");
  // 3. The table and its title row across the columns shown.
  const std::vector<int32_t> columns = VisibleColumnsInDisplayOrder(grid);
  line("<TABLE  border=3 cellpadding=3 cellspacing=0>");
  line(greyRow);
  line("<TD COLSPAN=\"" + std::to_string(columns.size()) + "\">" + fontFace +
       "COLOR=\"#000000\"SIZE=\"" + std::to_string(size + 1) + "\">" + HtmlEscape(part.title) +
       "</FONT></TD>");
  line("</TR>");
  const std::string cellFont = fontFace + " COLOR=\"#";
  const std::string cellSize = "\" SIZE=\"" + std::to_string(size) + "\">";
  // 4. The header row.
  if (grid.Header()) {
    line(greyRow);
    for (int32_t column : columns)
      line("<TD>" + cellFont + "000000" + cellSize + HtmlEscape(grid.ColumnHeader(column)) +
           "</FONT></TD>");
    line("</TR>");
  }
  // 5. The visible rows; over the theme's picture they take no colour.
  const std::string rowOpen =
      FileExists(themePictureFile) ? std::string("<TR>") : "<TR BGCOLOR=\"#" + back + "\">";
  for (int32_t row = 1; row <= grid.Rows(); ++row) {
    if (!grid.RowVisible(row)) continue;
    line(rowOpen);
    for (int32_t column : columns) {
      std::string text = HtmlEscape(grid.CellFormattedText(row, column));
      // The bold tags go on after escaping, or they would be escaped too.
      if (grid.CellFont(row, column).bold) text = "<B>" + text + "</B>";
      // An empty text is replaced by a non-breaking space in the back colour, so the cell still
      // has content.
      if (text.empty())
        line("<TD>" + cellFont + back + cellSize + "&nbsp;</FONT></TD>");
      else
        line("<TD>" + cellFont + fore + cellSize + text + "</FONT></TD>");
    }
    line("</TR>");
  }
  // 6. The end of the table, the footer on the same line, the end of the page.
  out += "</TABLE>";
  if (!part.footer.empty()) line("<P>" + WithBreaks(part.footer) + "</P>");
  if (part.closeFile) {
    line("</CENTER></BODY>");
    line("</HTML>");
  } else {
    line("<br><br>");
  }
  return out;
}

std::string GridHtmlExport::ExportGridHTML(const GridSource& grid,
                                           const std::filesystem::path& fileName,
                                           GridHtmlPart& part) {
  if (!part.continueFile || !open_) {
    path_ = fileName;
    text_.clear();
  }
  // Cleared first, so both error returns leave no page open and the next call starts afresh.
  open_ = false;
  try {
    text_ += rt::Utf8ToCp1252(GridHtmlText(grid, part, theme_picture_file_));
  } catch (const std::exception& error) {
    return error.what();
  }
  // text_ holds the page from its start, so each write replaces the file rather than adding to it.
  const std::string error = WriteFileAtomically(path_, text_);
  if (!error.empty()) return error;
  open_ = !part.closeFile;
  return "";
}

std::string ExportGridHTML(const GridSource& grid, const std::filesystem::path& fileName,
                           GridHtmlPart& part, const std::string& themePictureFile) {
  // The object ends with this call, so a part with closeFile false leaves no page that a later
  // call could continue.
  return GridHtmlExport(themePictureFile).ExportGridHTML(grid, fileName, part);
}

}  // namespace tavex
