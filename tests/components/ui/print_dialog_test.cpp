#include "components/ui/print_dialog.h"

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>

#include "components/ui/grid_print.h"
#include "components/ui/printer.h"
#include "platform/run_time_error.h"
#include "support/fake_grid.h"
#include "support/recording_host.h"
#include "support/temp_folder.h"
#include "support/ui/pdf_text.h"
#include "support/ui/pdf_words.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Printer::Reset();
    Printer::SetPdfFileChooser([this] {
      ++files_asked;
      return QString::fromStdString((folder.path() / "asked.pdf").string());
    });
  }
  void TearDown() override {
    Printer::Reset();
    Printer::SetPdfFileChooser(nullptr);
    clsPrintDialog::SetDialogRunner(nullptr);
  }

  QPrinter& current() { return Printer::Current().device(); }

  // Prints a grid of one cell, `text`, through the dialog, in which the user
  // picks the file "chosen.pdf"; returns that file.
  std::filesystem::path PrintChosen(const std::string& text, const std::string& title,
                                    float scale) {
    const auto chosen = folder.path() / "chosen.pdf";
    clsPrintDialog::SetDialogRunner([chosen](QPrinter& printer, int32_t&, QWidget*) {
      printer.setOutputFileName(QString::fromStdString(chosen.string()));
      return true;
    });
    grid.AddColumn("a", "A");
    grid.AddRow({text});
    EXPECT_TRUE(PrintGrid(grid, title, "", titleFont, true, true, scale, 0, host));
    return chosen;
  }

  testing::FakeGrid grid;
  testing::RecordingHost host;
  std::optional<GridFont> titleFont;

  testing::TempFolder folder;
  int files_asked = 0;
};

TEST_F(PrintDialogTest, CancelReturnsFalseAndChangesNothing) {
  current().setCopyCount(2);
  current().setPageOrientation(QPageLayout::Landscape);
  clsPrintDialog::SetDialogRunner([](QPrinter& printer, int32_t& flags, QWidget*) {
    printer.setCopyCount(5);
    printer.setPageOrientation(QPageLayout::Portrait);
    flags = PD_COLLATE;
    return false;
  });
  clsPrintDialog dialog;
  dialog.SetFlags(PD_NOSELECTION);
  EXPECT_FALSE(dialog.ShowPrinter());
  EXPECT_EQ(dialog.Flags(), PD_NOSELECTION);
  EXPECT_EQ(current().copyCount(), 2);
  EXPECT_EQ(current().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintDialogTest, CancelWithCancelErrorRaisesError32755) {
  clsPrintDialog::SetDialogRunner([](QPrinter&, int32_t&, QWidget*) { return false; });
  clsPrintDialog dialog;
  dialog.SetCancelError(true);
  try {
    dialog.ShowPrinter();
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), 32755);
    EXPECT_EQ(error.description(), "Cancel.");
    EXPECT_EQ(error.source(), "clsPrintDialog");
  }
}

// Qt's own dialog: the flags that take the page range or the selection away
// leave their buttons unusable, and without them both are offered.
TEST_F(PrintDialogTest, TheFlagsTakeThePageRangeAndTheSelectionAway) {
  struct Case {
    int32_t flags;
    bool pages, selection;
  };
  for (const Case& c :
       {Case{0, true, true}, Case{PD_NOPAGENUMS, false, true}, Case{PD_NOSELECTION, true, false},
        Case{PD_NOPAGENUMS | PD_NOSELECTION, false, false}}) {
    SCOPED_TRACE(c.flags);
    bool seen = false;
    testing::WhenShown<QPrintDialog> user([&](QPrintDialog* shown) {
      auto* range = shown->findChild<QRadioButton*>("printRange");
      auto* from = shown->findChild<QSpinBox*>("from");
      auto* selection = shown->findChild<QRadioButton*>("printSelection");
      ASSERT_TRUE(range && from && selection);
      seen = true;
      EXPECT_EQ(range->isEnabled(), c.pages);
      if (!c.pages) {
        EXPECT_FALSE(from->isEnabled());  // (else usable once the range is chosen)
      }
      EXPECT_EQ(selection->isEnabled(), c.selection);
      shown->reject();
    });
    clsPrintDialog dialog;
    dialog.SetFlags(c.flags);
    EXPECT_FALSE(dialog.ShowPrinter());
    EXPECT_TRUE(seen);
  }
}

// (A PDF file has no duplex mode: the printers of these tests keep none.)
TEST_F(PrintDialogTest, OkMakesTheChoicesCurrent) {
  current().setPageOrientation(QPageLayout::Landscape);
  QPageLayout::Orientation offered = QPageLayout::Portrait;
  clsPrintDialog::SetDialogRunner([&](QPrinter& printer, int32_t& flags, QWidget*) {
    offered = printer.pageLayout().orientation();
    printer.setCopyCount(3);
    printer.setPageOrientation(QPageLayout::Portrait);
    flags |= PD_COLLATE;
    return true;
  });
  clsPrintDialog dialog;
  dialog.SetFlags(PD_NOPAGENUMS);
  EXPECT_TRUE(dialog.ShowPrinter());
  // The dialog was pre-set from the current printer.
  EXPECT_EQ(offered, QPageLayout::Landscape);
  EXPECT_EQ(dialog.Flags(), PD_NOPAGENUMS | PD_COLLATE);
  EXPECT_EQ(current().copyCount(), 3);
  EXPECT_EQ(current().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintDialogTest, APdfFileChosenInTheDialogTakesTheNextPrint) {
  float scale = 0.5f;
  const auto chosen = PrintChosen("printed where chosen", "T", scale);
  EXPECT_EQ(files_asked, 0);
  const auto pages = testing::PdfPages(chosen);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("printed where chosen"), std::string::npos);
  // The next document asks for a file of its own.
  ASSERT_TRUE(PrintGrid(grid, "T", "", titleFont, false, true, scale, 0, host));
  EXPECT_EQ(files_asked, 1);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "asked.pdf"));
}

// A PDF file has no border of its own: its pages keep the margins an office
// printer needs, so that they print on paper whole; wider margins stay.
TEST_F(PrintDialogTest, APdfFileKeepsTheMarginsOfAPrinterOnPaper) {
  if (!Printer::Current().IsPdfFallback()) GTEST_SKIP() << "a printer is installed";
  auto margins = [&] { return current().pageLayout().margins(QPageLayout::Millimeter); };
  for (double side : {margins().left(), margins().top(), margins().right(), margins().bottom()})
    EXPECT_GE(side, kPaperMarginMm);
  const double paper = current().pageLayout().fullRectPoints().width() * 20;  // twips
  EXPECT_NEAR(Printer::Current().ScaleWidth(), paper - 2 * kPaperMarginMm * 1440 / 25.4, 2);

  // A page without margins, and then the dialog's PDF file: the paper's margins
  // again, a wider one kept.
  current().setPageMargins(QMarginsF(0, 10, 0, 2), QPageLayout::Millimeter);
  const auto chosen = PrintChosen("Leftmost", "Top", 0.99f);
  EXPECT_NEAR(margins().left(), kPaperMarginMm, 0.01);
  EXPECT_NEAR(margins().top(), 10, 0.01);
  EXPECT_NEAR(margins().bottom(), kPaperMarginMm, 0.01);
  const std::vector<testing::PdfPage> pages = testing::PdfWords(chosen);
  ASSERT_EQ(pages.size(), 1u);
  for (const std::string& fault : testing::WordFaults(pages, 6))
    ADD_FAILURE() << fault;
  double left = 1e9, top = 1e9;
  for (const testing::PdfWord& word : pages[0].words) {
    left = std::min(left, word.x0);
    top = std::min(top, word.y0);
  }
  EXPECT_NEAR(left * 25.4 / 72, kPaperMarginMm, 1.5);  // the table at 0.99 of the width
  EXPECT_NEAR(top * 25.4 / 72, 10, 0.5);
}

}  // namespace
}  // namespace tavex
