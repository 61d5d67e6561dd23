/*
 * Drives Qt's print and page-setup dialogs from the program's dialog calls, with a lambda changing
 * spin boxes and radio buttons and then pressing OK or rejecting. The calls block until the dialog
 * closes, so the WhenShown that answers it is made first. The tests then compare the values handed
 * back with those the user set, and for printing also the copies kept by the current printer. They
 * go through both cCommonDialog's properties and the reference arguments of GCommonDialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "components/common_dialog.h"
#include "components/ui/printer.h"
#include "components/ui/printer_settings.h"
#include "components/ui/qt_dialog_backend.h"
#include "support/temp_folder.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

using testing::WhenShown;

// Qt's print and page-setup dialogs offscreen, answered through their own
// widgets (the names of Qt's forms).
class QtPrintDialogs : public ::testing::Test {
 protected:
  QtPrintDialogs() {
    InstallQtDialogBackend();
    // The current printer is shared by the program; resetting it before and after keeps copies
    // chosen in one test out of the next.
    Printer::Reset();
  }
  ~QtPrintDialogs() override {
    InstallDialogBackend(nullptr);
    Printer::Reset();
  }

  // EXPECT only records the failure, so null can come back. The lambdas that test for it reject
  // the dialog, which lets the blocked call return.
  template <typename Widget>
  static Widget* Find(QDialog* dialog, const char* name) {
    auto* widget = dialog->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  testing::TempFolder folder_;
  // Presses the dialog's OK (Print) button as the user does; a print to a
  // PDF file (no printer here) names its file first.
  void PressOk(QDialog* dialog) {
    // Only an enabled file field is filled in; when it is missing or disabled, the print goes to a
    // printer and needs no name.
    if (auto* file = dialog->findChild<QLineEdit*>("filename"); file && file->isEnabled())
      file->setText(QString::fromStdString((folder_.path() / "printed.pdf").string()));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
};

TEST_F(QtPrintDialogs, PrinterDialogRangePagesAndCopiesComeBack) {
  ProgramPrinterObject printer;
  cCommonDialog dialog;
  dialog.SetObject(&printer);
  dialog.SetFlags(kPdPageNums);
  dialog.SetFromPage(1);
  dialog.SetToPage(9);
  dialog.SetCopies(1);
  WhenShown<QPrintDialog> user([&](QPrintDialog* shown) {
    auto* range = Find<QRadioButton>(shown, "printRange");
    auto* from = Find<QSpinBox>(shown, "from");
    auto* to = Find<QSpinBox>(shown, "to");
    auto* copies = Find<QSpinBox>(shown, "copies");
    auto* collate = Find<QCheckBox>(shown, "collate");
    // Without the reject the dialog would stay open and the test would hang in ShowPrinter.
    if (!range || !from || !to || !copies || !collate) return shown->reject();
    // kPdPageNums opens the dialog with the page range already chosen, from the pages set before
    // the call.
    EXPECT_TRUE(range->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(shown, "printSelection")->isEnabled());
    EXPECT_EQ(from->value(), 1);
    EXPECT_EQ(to->value(), 9);
    from->setValue(2);
    to->setValue(5);
    copies->setValue(3);
    collate->setChecked(true);
    PressOk(shown);
  });
  dialog.ShowPrinter();
  EXPECT_EQ(dialog.FromPage(), 2);
  EXPECT_EQ(dialog.ToPage(), 5);
  EXPECT_EQ(dialog.Copies(), 3);
  // The program's next print takes the copies.
  EXPECT_EQ(Printer::Current().device().copyCount(), 3);

  // The next dialog starts from the printer and copies chosen; without page
  // numbers in the flags it offers no range. Cancel changes nothing.
  dialog.SetFlags(kPdNoSelection);
  // ShowPrinter lets a cancel pass without an error even with this set, unlike ShowSave; an
  // exception would fail the test.
  dialog.SetCancelError(true);
  WhenShown<QPrintDialog> next([&](QPrintDialog* shown) {
    EXPECT_EQ(Find<QSpinBox>(shown, "copies")->value(), 3);
    EXPECT_TRUE(Find<QCheckBox>(shown, "collate")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(shown, "printRange")->isEnabled());
    EXPECT_FALSE(Find<QSpinBox>(shown, "from")->isEnabled());
    EXPECT_FALSE(Find<QRadioButton>(shown, "printSelection")->isEnabled());
    shown->reject();
  });
  dialog.ShowPrinter();  // raises nothing
  // The values of the first, accepted dialog still stand after the cancel.
  EXPECT_EQ(dialog.Copies(), 3);
  EXPECT_EQ(dialog.FromPage(), 2);
}

TEST_F(QtPrintDialogs, PrinterDialogSelection) {
  const struct {
    // The range goes in and comes out as a number: 0 for the whole document, 1 for pages and 2 for
    // the selection.
    int16_t range_in;
    const char* checked;  // the range shown
    const char* chosen;   // the range the user picks
    int16_t range_out;
  } cases[] = {
      {2, "printSelection", "printAll", 0},
      {0, "printAll", "printSelection", 2},
      {1, "printRange", "printRange", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // A new wrapper for each case, so that the DevMode checked below comes from this dialog.
    GCommonDialog wrapper;
    WhenShown<QPrintDialog> user([&](QPrintDialog* shown) {
      EXPECT_TRUE(Find<QRadioButton>(shown, c.checked)->isChecked());
      Find<QRadioButton>(shown, c.chosen)->click();
      PressOk(shown);
    });
    std::string device;
    int16_t range = c.range_in, copies = 1;
    int32_t from = 4, to = 6;
    bool to_file = false, collate = false;
    ASSERT_TRUE(wrapper.VBPrintDlg(device, range, false, from, to, false, copies, true, false,
                                   to_file, collate, false, nullptr, nullptr, 0, false, nullptr));
    EXPECT_EQ(range, c.range_out);
    EXPECT_EQ(copies, 1);
    // The page numbers count only when a range was chosen; the other cases leave them unchecked.
    if (c.range_out == 1) {
      EXPECT_EQ(from, 4);
      EXPECT_EQ(to, 6);
    }
    ASSERT_TRUE(wrapper.DevMode().has_value());
    // An empty printer name goes with printing to a file, so the check holds with or without a
    // printer installed.
    EXPECT_EQ(to_file, wrapper.DevMode()->PrinterName.empty());  // a PDF file without printers
  }
}

TEST_F(QtPrintDialogs, PageSetupMarginsInBothUnits) {
  const struct {
    // 0 stands for inches and 1 for millimetres, as the unit box is expected to show.
    int32_t units;
    bool disable_margins;
    double top, left;  // typed, in the units shown
  } cases[] = {{0, false, 0.5, 0.75}, {1, false, 12.5, 20}, {1, true, 12.5, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "units " << c.units << " disabled " << c.disable_margins);
    GCommonDialog wrapper;
    double shown_margins[4] = {};  // left, top, right, bottom as the dialog closed
    WhenShown<QPageSetupDialog> user([&](QPageSetupDialog* shown) {
      auto* top = Find<QDoubleSpinBox>(shown, "topMargin");
      auto* left = Find<QDoubleSpinBox>(shown, "leftMargin");
      auto* right = Find<QDoubleSpinBox>(shown, "rightMargin");
      auto* bottom = Find<QDoubleSpinBox>(shown, "bottomMargin");
      auto* unit = Find<QComboBox>(shown, "unitCombo");
      if (!top || !left || !right || !bottom || !unit) return shown->reject();
      EXPECT_TRUE(unit->currentText().startsWith(c.units == 0 ? "Inch" : "Millimet"))
          << unit->currentText().toStdString();
      EXPECT_EQ(top->isEnabled(), !c.disable_margins);
      EXPECT_TRUE(Find<QRadioButton>(shown, "landscape")->isEnabled());
      // In the third case the margin fields are disabled, so nothing is typed and the dialog's own
      // values must come back.
      if (top->isEnabled()) {
        top->setValue(c.top);
        left->setValue(c.left);
      }
      Find<QRadioButton>(shown, "landscape")->click();
      // Read after the page has been turned to landscape, so these are the values the dialog
      // closes with.
      shown_margins[0] = left->value();
      shown_margins[1] = top->value();
      shown_margins[2] = right->value();
      shown_margins[3] = bottom->value();
      PressOk(shown);
    });
    // Margins and their minimums alternate: left, right, top and bottom are at 0, 2, 4 and 6, with
    // the minimum of each just after it.
    float margin[8] = {9, 0.1f, 9, 0.1f, 9, 0.2f, 9, 0.2f};
    int32_t paper = 0, orientation = 0, quality = 0;
    ASSERT_TRUE(wrapper.VBPageSetupDlg2(nullptr, c.disable_margins, false, false, false, margin[0],
                                        margin[1], margin[2], margin[3], margin[4], margin[5],
                                        margin[6], margin[7], paper, orientation, quality, c.units,
                                        nullptr, 0, false, nullptr));
    if (!c.disable_margins) {
      EXPECT_FLOAT_EQ(margin[4], static_cast<float>(c.top));
      EXPECT_FLOAT_EQ(margin[0], static_cast<float>(c.left));
    }
    // Every margin as the dialog showed it (rounded to the record's units).
    EXPECT_NEAR(margin[0], shown_margins[0], 0.01);
    // The two arrays differ in order: shown_margins has top second, while in margin it is the
    // third pair, at index 4.
    EXPECT_NEAR(margin[4], shown_margins[1], 0.01);
    EXPECT_NEAR(margin[2], shown_margins[2], 0.01);
    EXPECT_NEAR(margin[6], shown_margins[3], 0.01);
    EXPECT_FLOAT_EQ(margin[1], 0.1f);  // the minimums as they went
    EXPECT_FLOAT_EQ(margin[7], 0.2f);
    // 2 is landscape, as clicked. Orientation, paper and quality went in as 0, so values above 0
    // show that the call filled them in.
    EXPECT_EQ(orientation, 2);
    EXPECT_GT(paper, 0);
    EXPECT_GT(quality, 0);
  }
}

}  // namespace
}  // namespace tavex
