/*
 * Checks the HTML writer byte for byte by having it write small pages to a temporary folder and
 * reading them back. OpenFile writes the page head with the colours and picture set so far, the
 * other members append their own fragments, and CloseFile writes the end. A helper wraps that
 * order and hands back just the middle, so most tests compare only what one member wrote. Line
 * ends are part of the expected text.
 */
#include "components/cls_html.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/file_io.h"
#include "platform/run_time_error.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

using testing::TempFolder;

// The head for a new object: white background, black text and no picture, so nothing stands
// between "Background=" and the closing bracket. It must match to the byte, since its length is
// used to cut the head off.
constexpr const char* kBody =
    "<HTML><BODY MARGINWIDTH=10 MARGINHEIGHT=10 LEFTMARGIN=10 TOPMARGIN=10 BGCOLOR=#FFFFFF "
    "TEXT=#000000 Background=> <center>\r\n";
constexpr const char* kEnd = "</CENTER></BODY></HTML>\r\n";

// The lines a member writes between the page's first and last line.
std::string Written(const std::function<void(clsHTML&)>& write) {
  // Folder and writer are new on each call, so no colour or picture set by one test reaches
  // another.
  TempFolder folder;
  const auto file = (folder.path() / "r.htm").string();
  clsHTML html;
  html.OpenFile(file);
  // The head is already in the file at this point. A callback may therefore change colours and the
  // check against kBody still holds.
  write(html);
  html.CloseFile();
  // Read after CloseFile, because the page's last line is written there.
  std::string text = ReadFileBytes(file).value_or("");
  EXPECT_TRUE(text.starts_with(kBody));
  EXPECT_TRUE(text.ends_with(kEnd));
  return text.substr(std::string(kBody).size(),
                     text.size() - std::string(kBody).size() - std::string(kEnd).size());
}

TEST(ClsHtml, PageWithColoursAndPicture) {
  TempFolder folder;
  const auto picture = (folder.path() / "back.gif").string();
  // The temporary stream closes at the end of this statement, so the picture is on disk before
  // BPic looks for it.
  std::ofstream(picture) << "GIF89a";
  const auto file = (folder.path() / "Consensus.htm").string();
  clsHTML html;
  html.BColor("#0000FF");
  html.FColor("#FFFF00");
  html.BPic(picture);
  html.BPic((folder.path() / "missing.gif").string());  // kept: the file does not exist
  html.OpenFile(file);
  html.AddBreak();
  html.CloseFile();
  EXPECT_EQ(ReadFileBytes(file).value_or(""),
            "<HTML><BODY MARGINWIDTH=10 MARGINHEIGHT=10 LEFTMARGIN=10 TOPMARGIN=10 "
            "BGCOLOR=#0000FF TEXT=#FFFF00 Background=" +
                picture +
                "> <center>\r\n"
                "<BR>\r\n"
                "</CENTER></BODY></HTML>\r\n");
  // The object writes a second file; OpenFile empties it.
  std::ofstream(file) << std::string(5000, 'x');
  // The 5000 filler bytes are longer than the page, so any left over would show if the file were
  // merely overwritten from the start. The colours and picture carry over from the first page.
  html.OpenFile(file);
  html.CloseFile();
  EXPECT_EQ(ReadFileBytes(file).value_or(""),
            "<HTML><BODY MARGINWIDTH=10 MARGINHEIGHT=10 LEFTMARGIN=10 TOPMARGIN=10 "
            "BGCOLOR=#0000FF TEXT=#FFFF00 Background=" +
                picture + "> <center>\r\n</CENTER></BODY></HTML>\r\n");
}

TEST(ClsHtml, TextBox) {
  // The text goes through unchanged, with its double space and its bold tag. CellString differs:
  // there "a  b" becomes "a&nbsp; b".
  EXPECT_EQ(Written([](clsHTML& h) { h.TextBox("Best  <b>bets</b>"); }),
            "<P>\r\n"
            "<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH =600 BGCOLOR=#000000>\r\n"
            "<TR><TD>\r\n"
            "<TABLE BORDER=0 CELLPADDING=5 CELLSPACING=1 WIDTH=600 HEIGHT=50 VALIGN=TOP>\r\n"
            "<TR><TD BGCOLOR=#FFFFFF VALIGN=TOP><FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2>"
            "Best  <b>bets</b></FONT></TD></TR>\r\n"
            "</TABLE>\r\n"
            "</TD></TR></TABLE>\r\n"
            "</P>\r\n");
}

TEST(ClsHtml, GridRowAndBreakLines) {
  EXPECT_EQ(Written([](clsHTML& h) {
              // The grid opened with 600 carries WIDTH=600, and the one opened with 0 has no WIDTH
              // attribute. The calls do not form a balanced table; each one writes its own
              // fragment whatever came before.
              int16_t width = 600;
              h.OpenGrid(true, width);
              width = 0;
              h.OpenGrid(false, width);
              h.CloseRow();
              h.CloseGrid();
              h.AddBreak();
            }),
            "<TABLE BORDER=0 CELLPADDING=3 CELLSPACING=1 WIDTH=600 BGCOLOR=#999999>\r\n"
            "<TABLE BORDER=0 CELLPADDING=3 CELLSPACING=1 BGCOLOR=#999999>\r\n"
            "</TR>\r\n"
            "</TD></TR></TABLE>\r\n"
            "<BR>\r\n");
}

TEST(ClsHtml, CellStrings) {
  struct Case {
    uint8_t column;
    int32_t style;
    int32_t align;
    const char* text;
    const char* expected;
  };
  // Column 1 also opens the row with <TR>. Styles 1, 2 and 3 give bold, italic and both;
  // alignments 1, 2 and 3 give centre, left and right; 7 and 9 fall back to plain text and no
  // ALIGN. A space followed by another becomes &nbsp;, so three spaces give two of them and a
  // plain one, and empty text becomes a single &nbsp;. In the last row "\r\n\r\n" gives two
  // breaks, a lone "\r" or "\n" gives one, and "\n\n" gives one as well.
  const Case cases[] = {
      {1, 0, 0, "NYJ",
       "<TR>\r\n<TD WIDTH=80 BGCOLOR=#FFFFFF>\r\n"
       "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#000000>\r\n\r\nNYJ\r\n\r\n"
       "</FONT>\r\n</TD>\r\n"},
      {2, 1, 1, "a  b",
       "<TD WIDTH=80 ALIGN=CENTER BGCOLOR=#FFFFFF>\r\n"
       "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#000000>\r\n<B>\r\na&nbsp; b\r\n"
       "</B>\r\n</FONT>\r\n</TD>\r\n"},
      {3, 2, 2, "",
       "<TD WIDTH=80 ALIGN=LEFT BGCOLOR=#FFFFFF>\r\n"
       "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#000000>\r\n<I>\r\n&nbsp;\r\n"
       "</I>\r\n</FONT>\r\n</TD>\r\n"},
      {4, 3, 3, "Over\r\n",
       "<TD WIDTH=80 ALIGN=RIGHT BGCOLOR=#FFFFFF>\r\n"
       "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#000000>\r\n<B><I>\r\nOver<BR>\r\n"
       "\r\n</I></B>\r\n</FONT>\r\n</TD>\r\n"},
      {5, 7, 9, "a\r\n\r\nb\rc\nd\n\ne   f",
       "<TD WIDTH=80 BGCOLOR=#FFFFFF>\r\n"
       "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#000000>\r\n\r\n"
       "a<BR>\r\n<BR>\r\nb<BR>\r\nc<BR>\r\nd<BR>\r\ne&nbsp;&nbsp; f\r\n"
       "\r\n</FONT>\r\n</TD>\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written([&](clsHTML& h) { h.CellString(7, c.column, c.style, c.align, 80, c.text); }),
              c.expected)
        << c.text;
}

TEST(ClsHtml, ColourChangesApplyToLaterCells) {
  // BColor and FColor take effect from the next cell on, and the cell already written keeps its
  // white and black. The searches include the width and both colours, so a cell with only one of
  // them changed would not match.
  const std::string text = Written([](clsHTML& h) {
    h.CellString(1, 1, 0, 0, 50, "x");
    h.BColor("#FF0000");
    h.FColor("#00FF00");
    h.CellString(1, 2, 0, 0, 50, "y");
  });
  EXPECT_NE(text.find("<TD WIDTH=50 BGCOLOR=#FFFFFF>\r\n"
                      "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#000000>"),
            std::string::npos);
  EXPECT_NE(text.find("<TD WIDTH=50 BGCOLOR=#FF0000>\r\n"
                      "<FONT FACE=Arial, Helvetica, Sans-Serif SIZE=2 Color=#00FF00>"),
            std::string::npos);
}

TEST(ClsHtml, FileErrorsReachTheCaller) {
  TempFolder folder;
  // A regular file stands where the path needs a folder, so the open below has to fail.
  std::ofstream(folder.path() / "plain") << "x";
  clsHTML html;
  try {
    html.OpenFile((folder.path() / "plain" / "r.htm").string());
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), kErrPathFileAccess);
  }
  try {
    // The failed OpenFile left no file open, and writing then raises an error of its own instead
    // of being ignored.
    html.AddBreak();
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), 52);
  }
}

}  // namespace
}  // namespace tavex
