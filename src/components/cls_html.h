#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace tavex {

// The HTML report writer: writes a page line by line into one file (lines
// end in CR LF): a body with colours and an optional background picture,
// framed text boxes, and tables built cell by cell. Texts are written as
// given, byte for byte.
//
// Order of calls: BColor, FColor, BPic; OpenFile; any number of TextBox,
// AddBreak and tables (OpenGrid, rows of CellString starting at column 1,
// CloseGrid); CloseFile. BColor may change between cells. One object can
// write several files one after another.
class clsHTML {
 public:
  // Style codes of CellString: 1 bold, 2 italic, 3 both, others none.
  // Alignment codes: 1 centre, 2 left, 3 right, others none.

  // Creates or empties the file and writes the body line. Throws
  // RunTimeError 75 when the file cannot be opened.
  void OpenFile(const std::string& strFileName);
  // A framed box 600 wide holding the text.
  void TextBox(const std::string& strText);
  // Starts a table; a Width of 0 writes no width. Grid lines always show.
  void OpenGrid(bool blnGridlines, int16_t& Width);
  void CloseGrid();
  void CloseRow();
  void AddBreak();
  // Ends the page and closes the file. Throws RunTimeError 75 when the file
  // could not be written.
  void CloseFile();
  // Closes a page begun and not ended and removes its file: nothing of it is
  // left. Does nothing when no file is open.
  void AbandonFile();
  // One table cell; column 1 starts a row. Runs of spaces keep their width,
  // and CR LF, CR or LF give a line break. The row number has no effect.
  void CellString(int32_t r, uint8_t c, int32_t F, int32_t a, int32_t lngWidth,
                  const std::string& text);

  // The colour texts of the cells and page ("#0000FF").
  void FColor(const std::string& NewFColor) { text_color_ = NewFColor; }
  void BColor(const std::string& NewBColor) { back_color_ = NewBColor; }
  // The page's background picture; kept only when the file exists.
  void BPic(const std::string& NewBPic);

 private:
  // Writes one line; throws RunTimeError 52 when no file is open.
  void Line(const std::string& text);

  std::string back_color_ = "#FFFFFF";
  std::string text_color_ = "#000000";
  std::string picture_;
  std::string file_name_;
  std::ofstream file_;
};

}  // namespace tavex
