/*
 * Hands a child window's grid to the print and HTML helpers, filling in the folder, theme picture
 * and host from the shared context. Nothing is kept between calls: state is read from the context
 * each time. Only the export does more than forward, since it reports its own error and then opens
 * the page it wrote.
 */
#include "shell/ui/grid_outputs.h"

#include "components/grid_html.h"
#include "components/ui/grid_print.h"
#include "platform/dates.h"
#include "platform/ui/open_document.h"

namespace tavex {

bool GridOutputs::Print(const GridSource& grid, const std::string& text1, const std::string& text2,
                        GridPrintLayout layout) {
  return PrintGrid(grid, text1, text2, layout.titleFont, true, true, layout.scale, layout.fontSize,
                   context_.host());
}

bool GridOutputs::HtmlPrint(const GridSource& grid, const std::string& title,
                            const std::string& heading, const std::string& footer) {
  const AppState& state = context_.state();
  return PrintGridHTML(grid, title, heading, footer, state.session.ProgramFolder,
                       state.theme.ThemePictureFile, context_.host());
}

bool GridOutputs::ExportHtml(const GridSource& grid, const std::string& fileName,
                             const std::string& title, const std::string& heading,
                             const std::string& footer) {
  const AppState& state = context_.state();
  const std::filesystem::path page = state.session.ProgramFolder / fileName;
  GridHtmlPart part{title, heading, footer, 0, true, false};
  const std::string error = ExportGridHTML(grid, page, part, state.theme.ThemePictureFile);
  // An empty error text means success. On failure the return comes before HideFormulaEditor, so
  // the editor is left alone.
  if (!error.empty()) {
    context_.host().ShowMessage(error, "", MsgIcon::Critical);
    return false;
  }
  // The page in front of the formula editor.
  context_.HideFormulaEditor();
  // The result tells only that the page was written; opening it does not change the value
  // returned.
  OpenDocument('"' + page.string() + '"', kShowNormalNoActivate, context_.host());
  return true;
}

std::string GridOutputs::TodayText(const std::string& pattern) const {
  const rt::CivilDate today = context_.today();
  // Both formatters below take the date as a serial number, so the calendar parts are joined
  // first.
  const double date = rt::DateSerial(today.year, today.month, today.day);
  return pattern.empty() ? rt::DateText(date) : rt::FormatDate(date, pattern);
}

}  // namespace tavex
