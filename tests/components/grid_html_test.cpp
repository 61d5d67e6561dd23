/*
 * Exports a small fake grid as an HTML page and checks the text, from the exact bytes of a whole
 * page to colours, sizes, column order and failures. GridHtmlText returns the page as a string,
 * while ExportGridHTML puts it in a file and returns an error text, empty on success.
 * GridHtmlExport can keep its page open between calls: a part with closeFile off leaves the end
 * unwritten, and a later part with continueFile on adds its table without a new head. A part is
 * also written to, since an htmlSize of 0 is replaced by the size found from the font.
 */
#include "components/grid_html.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_io.h"
#include "platform/run_time_error.h"
#include "support/fake_grid.h"
#include "support/occurrences.h"
#include "support/temp_folder.h"

namespace tavex {
namespace {

using testing::FakeGrid;
using testing::Occurrences;
using testing::TempFolder;

// Three columns, a header row and two rows; row 2 has a bold and an empty cell.
FakeGrid SmallGrid() {
  // The texts hold "&", "<" and ">" so that each export also shows the escaping. SetBold counts
  // rows and columns from 1, so (2, 1) is "<Bills>", whereas grid.rows and grid.columns count from
  // 0.
  FakeGrid grid;
  grid.AddColumn("team", "Team");
  grid.AddColumn("w", "W");
  grid.AddColumn("l", "L<");
  grid.AddRow({"Jets & Co", "10", "6"});
  grid.AddRow({"<Bills>", "", "9"});
  grid.SetBold(2, 1);
  grid.back_color = 0xFFFFFF;
  grid.fore_color = 0x000080;  // maroon
  return grid;
}

TEST(GridHtml, WholePageIsByteExact) {
  TempFolder folder;
  const FakeGrid grid = SmallGrid();
  // The title is escaped, but the heading goes out as HTML: its link stays a link and only the
  // line break is turned into "<br>". The last two values are closeFile and continueFile, so this
  // one call writes the page from head to end.
  GridHtmlPart part{"Standings \"2001\"",
                    "<a href=\"x.htm\">Week 3</a>\r\nAFC",
                    "Footer\r\nline",
                    0,
                    true,
                    false};
  const auto file = folder.path() / "TavexStandings.htm";
  // The picture does not exist. It is still named as the background, but the rows keep their own
  // colour.
  ASSERT_EQ(ExportGridHTML(grid, file, part, "/no/such/images/nyj.gif"), "");
  EXPECT_EQ(part.htmlSize, 4);  // 9 points
  // The title is one size above the cells, 5 against 4. The empty cell holds "&nbsp;" in the
  // colour of its row, so nothing shows in it.
  const std::string expected =
      "<HTML>\r\n"
      "<BODY background=\"/no/such/images/nyj.gif\"><CENTER>\r\n"
      "<P><FONT FACE=\"Arial\"COLOR=\"#000000\"SIZE=\"4\"><a href=\"x.htm\">Week "
      "3</a><br>AFC</P>\r\n"
      "<TABLE  border=3 cellpadding=3 cellspacing=0>\r\n"
      "<TR ALIGN=\"CENTER\" BGCOLOR=\"#c0c0c0\">\r\n"
      "<TD COLSPAN=\"3\"><FONT FACE=\"Arial\"COLOR=\"#000000\"SIZE=\"5\">"
      "Standings &quot;2001&quot;</FONT></TD>\r\n"
      "</TR>\r\n"
      "<TR ALIGN=\"CENTER\" BGCOLOR=\"#c0c0c0\">\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#000000\" SIZE=\"4\">Team</FONT></TD>\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#000000\" SIZE=\"4\">W</FONT></TD>\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#000000\" SIZE=\"4\">L&lt;</FONT></TD>\r\n"
      "</TR>\r\n"
      "<TR BGCOLOR=\"#FFFFFF\">\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#800000\" SIZE=\"4\">Jets &amp; Co</FONT></TD>\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#800000\" SIZE=\"4\">10</FONT></TD>\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#800000\" SIZE=\"4\">6</FONT></TD>\r\n"
      "</TR>\r\n"
      "<TR BGCOLOR=\"#FFFFFF\">\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#800000\" SIZE=\"4\"><B>&lt;Bills&gt;</B></FONT></TD>\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#FFFFFF\" SIZE=\"4\">&nbsp;</FONT></TD>\r\n"
      "<TD><FONT FACE=\"Arial\" COLOR=\"#800000\" SIZE=\"4\">9</FONT></TD>\r\n"
      "</TR>\r\n"
      "</TABLE><P>Footer<br>line</P>\r\n"
      "</CENTER></BODY>\r\n"
      "</HTML>\r\n";
  EXPECT_EQ(ReadFileBytes(file).value_or(""), expected);
}

TEST(GridHtml, TextsAreWrittenInWindows1252) {
  TempFolder folder;
  FakeGrid grid = SmallGrid();
  // The two bytes C3 A9 must come out as the single byte E9, since the file is not written in
  // UTF-8.
  grid.rows[0].texts[0] = "Caf\xC3\xA9";  // UTF-8 e acute
  GridHtmlPart part{.title = "T"};
  ASSERT_EQ(ExportGridHTML(grid, folder.path() / "a.htm", part, ""), "");
  const std::string text = ReadFileBytes(folder.path() / "a.htm").value_or("");
  EXPECT_NE(text.find(">Caf\xE9</FONT>"), std::string::npos);
}

TEST(GridHtml, ExistingThemePictureLeavesRowsUncoloured) {
  TempFolder folder;
  const auto picture = folder.path() / "nyj.gif";
  // Being there is enough for the picture to count: these six bytes are no complete image.
  std::ofstream(picture) << "GIF89a";
  const FakeGrid grid = SmallGrid();
  GridHtmlPart part{.title = "T"};
  const std::string text = GridHtmlText(grid, part, picture.string());
  EXPECT_NE(text.find("<BODY background=\"" + picture.string() + "\"><CENTER>\r\n"),
            std::string::npos);
  // The title and header rows start with "<TR ALIGN", so these counts take in the two data rows
  // only.
  EXPECT_EQ(Occurrences(text, "<TR>\r\n"), 2u);
  EXPECT_EQ(Occurrences(text, "<TR BGCOLOR"), 0u);
}

TEST(GridHtml, EmptyHeadingAndFooterWriteNoParagraphs) {
  const FakeGrid grid = SmallGrid();
  GridHtmlPart part{.title = "T", .htmlSize = 2};
  const std::string text = GridHtmlText(grid, part, "");
  EXPECT_EQ(part.htmlSize, 2);  // a given size stays; the cells keep the font's size
  // Three header cells and six body cells, the empty one included; the title has size 5 and is not
  // counted.
  EXPECT_EQ(Occurrences(text, "SIZE=\"4\">"), 3u + 6);
  EXPECT_EQ(text.find("<P>"), std::string::npos);
  EXPECT_TRUE(text.ends_with("</TR>\r\n</TABLE></CENTER></BODY>\r\n</HTML>\r\n"));
}

TEST(GridHtml, HiddenRowsAndColumnsAreLeftOutInDisplayOrder) {
  FakeGrid grid = SmallGrid();
  grid.AddColumn("pct", "Pct");
  // Each row holds one text per column, so the rows made before the new column need one added.
  grid.rows[0].texts.push_back(".625");
  grid.rows[1].texts.push_back(".400");
  grid.columns[1].visible = false;  // W
  grid.rows[0].visible = false;
  // Display order: Pct, Team, L (W hidden).
  grid.columns[3].order = 1;
  grid.columns[0].order = 2;
  grid.columns[1].order = 3;
  grid.columns[2].order = 4;
  GridHtmlPart part{.title = "T"};
  const std::string text = GridHtmlText(grid, part, "");
  // The title spans the three columns shown, as many as each row has cells.
  EXPECT_NE(text.find("<TD COLSPAN=\"3\">"), std::string::npos);
  // The title cell has a COLSPAN and does not match, which leaves three cells in the header and
  // three in the one visible row.
  EXPECT_EQ(Occurrences(text, "<TD>"), 3u * 2);
  EXPECT_EQ(text.find("Jets"), std::string::npos);
  EXPECT_EQ(text.find(">W<"), std::string::npos);
  const size_t pct = text.find(">Pct<"), team = text.find(">Team<"), loss = text.find(">L&lt;<");
  ASSERT_NE(pct, std::string::npos);
  EXPECT_LT(pct, team);
  EXPECT_LT(team, loss);
  const size_t row = text.find(">.400<");
  ASSERT_NE(row, std::string::npos);
  EXPECT_LT(row, text.find("&lt;Bills&gt;"));
  EXPECT_EQ(Occurrences(text, "<TR BGCOLOR"), 1u);
}

TEST(GridHtml, DisplayOrderFallsBackToTheLastColumn) {
  FakeGrid grid = SmallGrid();
  // No column claims position 2: the search stops at the last column.
  grid.columns[0].order = 1;
  grid.columns[1].order = 5;
  grid.columns[2].order = 3;
  // The result holds column numbers from 1. Position 2 finds no owner and gives column 3, which
  // then comes again for its own position; column 2, with order 5, lies outside the three
  // positions and is missing.
  EXPECT_EQ(VisibleColumnsInDisplayOrder(grid), (std::vector<int32_t>{1, 3, 3}));
}

TEST(GridHtml, ColourTexts) {
  struct Case {
    uint32_t color;
    const char* background;
    const char* text;
  };
  // Plain colours have their bytes turned round, 0x123456 to "563412", and keep leading zeros.
  // Values with the top bit set are system colours and give one fixed grey or black.
  const Case cases[] = {
      {0x000080, "800000", "800000"},  // maroon, green, navy and grey are colours,
      {0x008000, "008000", "008000"},  // not system colours
      {0x800000, "000080", "000080"},   {0x808080, "808080", "808080"},
      {0x123456, "563412", "563412"},   {0x00000A, "0A0000", "0A0000"},
      {0x8000000F, "c0c0c0", "000000"}, {0x80000012, "c0c0c0", "000000"},
  };
  for (const Case& c : cases) {
    // The flag chooses between background and text, which makes a difference for system colours
    // only.
    EXPECT_EQ(HtmlColorText(c.color, true), c.background) << std::hex << c.color;
    EXPECT_EQ(HtmlColorText(c.color, false), c.text) << std::hex << c.color;
  }
}

TEST(GridHtml, SizesFromPointSizes) {
  // Only the whole sizes 8 to 12 are matched. Everything else gets 1, even 8.25, which lies
  // between two sizes that give 4, and 14, which is larger than all of them.
  const std::pair<double, int16_t> cases[] = {{8, 4},    {9, 4},    {10, 3}, {11, 3}, {12, 2},
                                              {8.25, 1}, {9.75, 1}, {14, 1}, {7, 1}};
  for (const auto& [points, size] : cases)
    EXPECT_EQ(HtmlFontSize(points), size) << points;
  FakeGrid grid = SmallGrid();
  grid.font.size = 12;
  GridHtmlPart part{.title = "T", .heading = "H"};
  const std::string text = GridHtmlText(grid, part, "");
  EXPECT_EQ(part.htmlSize, 2);
  // The title is again one step above the size found: 12 points give 2, so the title has 3.
  EXPECT_NE(text.find("SIZE=\"3\">T</FONT>"), std::string::npos);
  EXPECT_EQ(Occurrences(text, "SIZE=\"2\">"), 1u + 3 + 6);  // heading, header cells, body cells
}

TEST(GridHtml, SystemColoursOfTheGrid) {
  FakeGrid grid = SmallGrid();
  grid.back_color = 0x80000005;
  grid.fore_color = 0x80000008;
  GridHtmlPart part{.title = "T"};
  const std::string text = GridHtmlText(grid, part, "");
  EXPECT_EQ(Occurrences(text, "<TR BGCOLOR=\"#c0c0c0\">"), 2u);
  EXPECT_NE(text.find("COLOR=\"#000000\" SIZE=\"4\">10<"), std::string::npos);
  // The filler of an empty cell takes the grey of a system background, as it takes the row's
  // colour elsewhere.
  EXPECT_NE(text.find("COLOR=\"#c0c0c0\" SIZE=\"4\">&nbsp;<"), std::string::npos);
}

TEST(GridHtml, EmptyBoldCellIsWrittenInTheTextColour) {
  FakeGrid grid = SmallGrid();
  // Cell (2, 2) is the empty one. Bold is decided before emptiness, so the cell gets an empty pair
  // of tags and no "&nbsp;".
  grid.SetBold(2, 2);
  GridHtmlPart part{.title = "T"};
  const std::string text = GridHtmlText(grid, part, "");
  EXPECT_NE(text.find("COLOR=\"#800000\" SIZE=\"4\"><B></B></FONT>"), std::string::npos);
  EXPECT_EQ(text.find("&nbsp;"), std::string::npos);
}

TEST(GridHtml, ContinuedExportWritesOnePage) {
  TempFolder folder;
  const FakeGrid first = SmallGrid();
  FakeGrid second;
  second.AddColumn("x", "X");
  second.AddRow({"second"});
  const auto file = folder.path() / "two.htm";
  GridHtmlExport page("");
  GridHtmlPart open{.title = "First", .closeFile = false};
  ASSERT_EQ(page.ExportGridHTML(first, file, open), "");
  EXPECT_TRUE(page.IsOpen());
  // The file holds the page so far.
  const std::string sofar = ReadFileBytes(file).value_or("");
  EXPECT_TRUE(sofar.starts_with("<HTML>\r\n"));
  EXPECT_TRUE(sofar.ends_with("</TABLE><br><br>\r\n"));

  GridHtmlPart more{.title = "Second", .footer = "End", .continueFile = true};
  // The path is ignored while a page is open; the table goes to the file of the first call.
  ASSERT_EQ(page.ExportGridHTML(second, folder.path() / "ignored.htm", more), "");
  EXPECT_FALSE(page.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "ignored.htm"));
  const std::string text = ReadFileBytes(file).value_or("");
  // The second call only appends and leaves the bytes already written as they are.
  EXPECT_TRUE(text.starts_with(sofar));
  // 47 is the length of the table tag with its line end, so the second table follows directly,
  // without a head.
  EXPECT_EQ(text.substr(sofar.size(), 47), "<TABLE  border=3 cellpadding=3 cellspacing=0>\r\n");
  EXPECT_EQ(Occurrences(text, "<HTML>"), 1u);
  EXPECT_EQ(Occurrences(text, "<BODY"), 1u);
  EXPECT_EQ(Occurrences(text, "<TABLE "), 2u);
  EXPECT_TRUE(
      text.ends_with(">second</FONT></TD>\r\n</TR>\r\n</TABLE><P>End</P>\r\n"
                     "</CENTER></BODY>\r\n</HTML>\r\n"));
}

TEST(GridHtml, ContinuingWithoutAnOpenPageStartsAFileWithoutHead) {
  TempFolder folder;
  GridHtmlExport page("");
  // With no page open the given path is used after all. The head is left out because of
  // continueFile, but the end is written, as closeFile is on by default.
  GridHtmlPart part{.title = "T", .continueFile = true};
  ASSERT_EQ(page.ExportGridHTML(SmallGrid(), folder.path() / "c.htm", part), "");
  const std::string text = ReadFileBytes(folder.path() / "c.htm").value_or("");
  EXPECT_TRUE(text.starts_with("<TABLE  border=3"));
  EXPECT_TRUE(text.ends_with("</HTML>\r\n"));
}

TEST(GridHtml, AnUnwritableFileIsReported) {
  TempFolder folder;
  std::ofstream(folder.path() / "plain") << "x";
  const auto file = folder.path() / "plain" / "out.htm";  // a folder that is a file
  GridHtmlExport page("");
  // The part asks for the page to stay open, so IsOpen shows that a failed call does not leave it
  // open.
  GridHtmlPart part{.title = "T", .closeFile = false};
  const std::string error = page.ExportGridHTML(SmallGrid(), file, part);
  // The wording may come from the system, so the test asks only for some text.
  EXPECT_NE(error, "");
  EXPECT_FALSE(page.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(GridHtml, AGridThatFailsIsReportedAndWritesNothing) {
  TempFolder folder;
  FakeGrid grid = SmallGrid();
  grid.fail_at_row = 2;
  // The exception does not leave ExportGridHTML; its description becomes the returned text. Since
  // the grid throws part way through, the check on the file shows that no half page stays behind.
  grid.fail = [] { throw RunTimeError(9, "Subscript out of range"); };
  GridHtmlPart part{.title = "T"};
  EXPECT_EQ(ExportGridHTML(grid, folder.path() / "f.htm", part, ""), "Subscript out of range");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "f.htm"));
}

}  // namespace
}  // namespace tavex
