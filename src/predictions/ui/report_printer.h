#pragma once

#include "components/ui/printer.h"
#include "predictions/report_common.h"

namespace tavex {

// How many lines of a report's font fit on a page of the printer.
int ReportLinesPerPage(Printer& printer, int font_size);

// Prints a report's lines on the printer in its font size: each run at its
// x in twips, centred on the page, or where the run before it ended, bold and
// underlined as it says; a line asking for a new page starts one. The
// document stays open for EndDoc. Throws the printer's RunTimeError.
void PrintReportLines(Printer& printer, const PrintDocument& document);

}  // namespace tavex
