#pragma once

#include <initializer_list>

class QDialog;
class QPrintDialog;

namespace tavex {

// Qt's print dialog keeps its page-range and selection buttons usable whatever
// its options say; this disables them each time the dialog shows, where
// `no_pages` or `no_selection` asks.
void RestrictPrintRanges(QPrintDialog& dialog, bool no_pages, bool no_selection);

// Disables the widgets of the dialog with these object names (the names of
// Qt's print and page-setup forms).
void DisableNamedWidgets(QDialog& dialog, std::initializer_list<const char*> names);

}  // namespace tavex
