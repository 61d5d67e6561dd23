/*
 * Greys out range choices in a print dialog through an event filter. RestrictPrintRanges attaches
 * the filter, which on every Show event passes widget names to DisableNamedWidgets.
 */
#include "components/ui/print_ranges.h"

#include <QEvent>
#include <QPrintDialog>
#include <QWidget>

namespace tavex {

namespace {

// Acts each time the dialog shows, after Qt has set its range widgets up.
class RangeRestriction : public QObject {
 public:
  RangeRestriction(QDialog& dialog, bool no_pages, bool no_selection)
      : QObject(&dialog), no_pages_(no_pages), no_selection_(no_selection) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto& dialog = static_cast<QDialog&>(*watched);
    if (no_pages_)
      DisableNamedWidgets(dialog,
                          {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"});
    if (no_selection_) DisableNamedWidgets(dialog, {"printSelection"});
    // False lets the dialog go on to handle the Show event itself.
    return false;
  }

 private:
  bool no_pages_;
  bool no_selection_;
};

}  // namespace

void DisableNamedWidgets(QDialog& dialog, std::initializer_list<const char*> names) {
  // A name the dialog does not contain is skipped, so names from different dialog layouts can
  // share one list.
  for (const char* name : names)
    if (auto* widget = dialog.findChild<QWidget*>(name)) widget->setEnabled(false);
}

void RestrictPrintRanges(QPrintDialog& dialog, bool no_pages, bool no_selection) {
  // The dialog is the filter's parent and deletes it.
  if (no_pages || no_selection) new RangeRestriction(dialog, no_pages, no_selection);
}

}  // namespace tavex
