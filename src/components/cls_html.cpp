/*
 * Writes an HTML page as a sequence of lines to one file stream. The other methods compose tags
 * and pass them to Line, the single place that writes, which also turns a closed file or a failed
 * write into an error. Colours and picture are read when a line is composed, so those of the page
 * must be set before OpenFile, while a cell takes the colours current at its own call.
 */
#include "components/cls_html.h"

#include <filesystem>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

std::string AlignmentAttribute(int32_t a) {
  switch (a) {
    case 1:
      return " ALIGN=CENTER";
    case 2:
      return " ALIGN=LEFT";
    case 3:
      return " ALIGN=RIGHT";
    default:
      return "";
  }
}

std::string OpeningStyle(int32_t F) {
  switch (F) {
    case 1:
      return "<B>";
    case 2:
      return "<I>";
    case 3:
      return "<B><I>";
    default:
      return "";
  }
}

std::string ClosingStyle(int32_t F) {
  switch (F) {
    case 1:
      return "</B>";
    case 2:
      return "</I>";
    case 3:
      // Closes in the reverse order of OpeningStyle, so the tags nest.
      return "</I></B>";
    default:
      return "";
  }
}

RunTimeError FileAccessError(const std::string& name) {
  return RunTimeError(kErrPathFileAccess, "Path/File access error: " + name, "Tavex.clsHTML");
}

}  // namespace

void clsHTML::Line(const std::string& text) {
  if (!file_.is_open())
    throw RunTimeError(kErrBadFileNameOrNumber, "Bad file name or number", "Tavex.clsHTML");
  file_ << text << "\r\n";
  if (!file_) throw FileAccessError(file_name_);
}

void clsHTML::OpenFile(const std::string& strFileName) {
  if (file_.is_open()) file_.close();
  file_.clear();
  // Binary mode keeps the CR LF that Line writes from being translated again on Windows.
  file_.open(strFileName, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!file_.is_open()) throw FileAccessError(strFileName);
  NoteFileWritten();
  // Set before the first line is written, so a failure there names this file and AbandonFile can
  // remove it.
  file_name_ = strFileName;
  Line("<HTML><BODY MARGINWIDTH=10 MARGINHEIGHT=10 LEFTMARGIN=10 TOPMARGIN=10 BGCOLOR=" +
       back_color_ + " TEXT=" + text_color_ + " Background=" + picture_ + "> <center>");
}

void clsHTML::TextBox(const std::string& strText) {
  Line("<P>");
  // The frame is this black table showing through the 1 pixel cell spacing of the inner table
  // around its white cell.
  Line("<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH =600 BGCOLOR=#000000>");
  Line("<TR><TD>");
  Line("<TABLE BORDER=0 CELLPADDING=5 CELLSPACING=1 WIDTH=600 HEIGHT=50 VALIGN=TOP>");
  Line("<TR><TD BGCOLOR=#FFFFFF VALIGN=TOP><FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2>" +
       strText + "</FONT></TD></TR>");
  Line("</TABLE>");
  Line("</TD></TR></TABLE>");
  Line("</P>");
}

void clsHTML::OpenGrid(bool /*blnGridlines*/, int16_t& Width) {
  // The grey table background shows through the cell spacing as grid lines. Width is only read,
  // though it is passed by reference.
  if (Width != 0)
    Line("<TABLE BORDER=0 CELLPADDING=3 CELLSPACING=1 WIDTH=" + std::to_string(Width) +
         " BGCOLOR=#999999>");
  else
    Line("<TABLE BORDER=0 CELLPADDING=3 CELLSPACING=1 BGCOLOR=#999999>");
}

void clsHTML::CloseGrid() {
  Line("</TD></TR></TABLE>");
}

void clsHTML::CloseRow() {
  Line("</TR>");
}

void clsHTML::AddBreak() {
  Line("<BR>");
}

void clsHTML::CloseFile() {
  Line("</CENTER></BODY></HTML>");
  file_.close();
  // Output is buffered, so a write error may first appear when closing flushes it.
  if (!file_) throw FileAccessError(file_name_);
}

void clsHTML::AbandonFile() {
  // file_name_ still names the last page after CloseFile; without this test a finished page would
  // be deleted.
  if (!file_.is_open()) return;
  file_.close();
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing, so cleanup after another error does
  // not replace that error.
  std::filesystem::remove(file_name_, ignored);
}

void clsHTML::CellString(int32_t /*r*/, uint8_t c, int32_t F, int32_t a, int32_t lngWidth,
                         const std::string& text) {
  // 1. The row, the cell and its font.
  if (c == 1) Line("<TR>");
  Line("<TD WIDTH=" + std::to_string(lngWidth) + AlignmentAttribute(a) + " BGCOLOR=" + back_color_ +
       ">");
  Line("<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=" + text_color_ + ">");
  Line(OpeningStyle(F));
  // 2. The text: runs of spaces kept, each line break as "<BR>".
  if (text.empty()) {
    Line("&nbsp;");
  } else {
    std::string buffer;
    for (size_t i = 0; i < text.size(); ++i) {
      const char ch = text[i];
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      // The last space of a run stays an ordinary one, where the browser may wrap the line: three
      // spaces become two "&nbsp;" and a space.
      if (ch == ' ' && next == ' ') {
        buffer += "&nbsp;";
      } else if (ch == '\r' || ch == '\n') {
        // Skips the CR of a CR LF pair, so the pair gives one break, at its LF.
        if (next == '\n') continue;
        Line(buffer + "<BR>");
        buffer.clear();
      } else {
        buffer += ch;
      }
    }
    Line(buffer);
  }
  // 3. The closing tags.
  Line(ClosingStyle(F));
  Line("</FONT>");
  Line("</TD>");
}

void clsHTML::BPic(const std::string& NewBPic) {
  // A name without a file leaves the earlier picture in place.
  if (FileExists(NewBPic)) picture_ = NewBPic;
}

}  // namespace tavex
