#pragma once

#include <optional>
#include <string>

#include "components/grid_source.h"
#include "shell/ui/child_context.h"

namespace tavex {

// How Print lays the grid out (PrintGrid's arguments): the font of the two
// texts (none: one named after the grid's font), the part of the page width
// the table fills (0: as wide as on the screen) and the body font size in
// points (0: the grid's own).
struct GridPrintLayout {
  std::optional<GridFont> titleFont;
  float scale = 0;
  int16_t fontSize = 0;
};

// The File menu's outputs of a child window's grid, as the windows share
// them: Print, HTML Print and Export to HTML. Everything goes through the
// window's context: the program folder and theme picture from its state,
// messages through its host.
class GridOutputs {
 public:
  explicit GridOutputs(ChildContext& context) : context_(context) {}

  // Print: the printer dialog, then the grid on the printer under `text1` and
  // `text2` (lines separated by CR LF), and the document ends. A cancelled
  // dialog prints nothing and says nothing; another failure is shown. Returns
  // whether it printed.
  bool Print(const GridSource& grid, const std::string& text1, const std::string& text2,
             GridPrintLayout layout = {});

  // HTML Print: the grid as a page "~Temp.htm" in the program folder, printed.
  // Returns whether it printed.
  bool HtmlPrint(const GridSource& grid, const std::string& title, const std::string& heading,
                 const std::string& footer);

  // Export to HTML: writes the grid as the page `fileName` in the program
  // folder, over the theme's picture; then hides the formula editor and opens
  // the page with the desktop's program for it. A page that cannot be written
  // is reported and nothing is opened. Returns whether the page was written.
  bool ExportHtml(const GridSource& grid, const std::string& fileName, const std::string& title,
                  const std::string& heading, const std::string& footer);

  // Today's date as text: in a date pattern ("mm-dd-yyyy"), or without one in
  // the run time's short date form.
  std::string TodayText(const std::string& pattern = "") const;

 private:
  ChildContext& context_;
};

}  // namespace tavex
