/*
 * Checks what the print and page setup dialogs are asked for and what comes back, with no real
 * dialog on screen. A ScriptedDialogBackend copies each request, then runs the next queued answer,
 * which edits the record and returns 1 to accept; with none queued the dialog counts as cancelled.
 * cCommonDialog finds the live backend by itself, so one must exist before a dialog is shown,
 * while GCommonDialog is handed it. Results are read from properties on the one and from reference
 * arguments on the other.
 */
#include <gtest/gtest.h>

#include "components/common_dialog.h"
#include "components/g_common_dialog.h"
#include "platform/run_time_error.h"
#include "support/scripted_dialog_backend.h"

namespace tavex {
namespace {

using testing::ScriptedDialogBackend;

// A printer-like object that records what it is given; a member named in
// `failing` throws.
class RecordingPrinter : public PrinterObject {
 public:
  void SetCopies(int16_t copies) override { Take("copies", copies); }
  void SetOrientation(int16_t orientation) override { Take("orientation", orientation); }
  void SetPaperSize(int16_t paper_size) override { Take("paper", paper_size); }
  void SetPrintQuality(int16_t quality) override { Take("quality", quality); }

  std::map<std::string, int> taken;
  std::string failing;

 private:
  // The throw comes before the store, so a refused member leaves no entry in `taken` and can be
  // told from one that was set.
  void Take(const std::string& name, int value) {
    if (name == failing) throw RunTimeError(kErrInvalidCall, "no");
    taken[name] = value;
  }
};

// Serves both as the user's choice and as the expected value when settings are compared whole. The
// numbers differ from each other, so a value sent to the wrong setter shows up.
PrinterSettings Chosen() {
  PrinterSettings settings;
  settings.PrinterName = "Office";
  settings.Copies = 4;
  settings.Collate = 1;
  settings.Orientation = 2;
  settings.PaperSize = 9;
  settings.PrintQuality = 600;
  return settings;
}

TEST(CommonDialogPrint, ShowPrinterFlagWordFromTheProperties) {
  // These two bits are in every expected word whatever the caller set: flags of 0, for instance,
  // become kPdNoPageNums plus these two.
  constexpr uint32_t kAlways = kPdUseDevModeCopiesAndCollate | kPdReturnDc;
  const struct {
    uint32_t flags;
    uint32_t asked;
  } cases[] = {
      {0, kPdNoPageNums | kAlways},  // page numbers only when asked for
      {kPdPageNums, kPdPageNums | kAlways},
      {kPdNoSelection | kPdPageNums, kPdNoSelection | kPdPageNums | kAlways},
      {kPdCollate | kPdPrintToFile | kPdPageNums,
       kPdCollate | kPdPrintToFile | kPdPageNums | kAlways},
      {kPdHidePrintToFile | kPdPageNums, kPdHidePrintToFile | kPdPageNums | kAlways},
      {kPdDisablePrintToFile | kPdNoWarning | kPdPageNums,
       kPdDisablePrintToFile | kPdNoWarning | kPdPageNums | kAlways},
      // Hook and template bits of the caller are dropped.
      {kPdEnablePrintHook | kPdEnableSetupTemplate | kPdPageNums, kPdPageNums | kAlways},
  };
  for (const auto& c : cases) {
    ScriptedDialogBackend backend;
    cCommonDialog dialog;
    dialog.SetFlags(c.flags);
    dialog.SetFromPage(2);
    dialog.SetToPage(9);
    dialog.ShowPrinter();
    ASSERT_EQ(backend.prints.size(), 1u);
    EXPECT_EQ(backend.prints[0].Flags, c.asked) << c.flags;
    EXPECT_EQ(backend.prints[0].FromPage, 2);
    EXPECT_EQ(backend.prints[0].ToPage, 9);
    EXPECT_EQ(backend.prints[0].MinPage, 1);
    EXPECT_EQ(backend.prints[0].MaxPage, 65535);
    EXPECT_EQ(dialog.flags(), c.flags);  // only read
  }
}

TEST(CommonDialogPrint, ShowPrinterReadsTheChoiceBackAndKeepsThePrinter) {
  ScriptedDialogBackend backend;
  // The answer leaves record.Copies alone, so the 4 copies expected afterwards come from the
  // settings in DevMode.
  backend.print_answers.push_back([](PrintDialogRecord& record) {
    record.Flags |= kPdPageNums;
    record.FromPage = 3;
    record.ToPage = 7;
    record.DevMode = Chosen();
    record.Device = "Office";
    return 1;
  });
  backend.print_answers.push_back(ScriptedDialogBackend::Cancel<PrintDialogRecord>());
  RecordingPrinter printer;
  // The orientation setter throws, yet ShowPrinter must still set the paper size and quality and
  // let no error out.
  printer.failing = "orientation";  // passed over
  cCommonDialog dialog;
  dialog.SetObject(&printer);
  dialog.SetFlags(kPdPageNums);
  dialog.SetCopies(1);
  dialog.SetFromPage(1);
  dialog.SetToPage(9);
  dialog.ShowPrinter();
  // The backend keeps the record as it was before the answer ran, which is why DevMode is still
  // empty here although the answer filled it in.
  EXPECT_FALSE(backend.prints[0].DevMode.has_value());  // the first starts from the default
  EXPECT_EQ(dialog.Copies(), 4);
  EXPECT_EQ(dialog.FromPage(), 3);
  EXPECT_EQ(dialog.ToPage(), 7);
  EXPECT_EQ(printer.taken,
            (std::map<std::string, int>{{"copies", 4}, {"paper", 9}, {"quality", 600}}));
  EXPECT_EQ(dialog.Object(), &printer);

  // The next dialog starts from the printer chosen; a cancel raises nothing,
  // even with CancelError, and changes nothing.
  dialog.SetCancelError(true);
  dialog.ShowPrinter();
  ASSERT_TRUE(backend.prints[1].DevMode.has_value());
  EXPECT_EQ(*backend.prints[1].DevMode, Chosen());
  EXPECT_EQ(dialog.Copies(), 4);
  EXPECT_EQ(dialog.FromPage(), 3);

  // The setter accepts 40000; it is ShowPrinter that fails, since the number is over the signed
  // 16-bit limit of 32767. The unchanged count of two requests shows that it throws before
  // reaching the backend.
  dialog.SetCopies(40000);
  EXPECT_THROW(dialog.ShowPrinter(), RunTimeError);
  EXPECT_EQ(backend.prints.size(), 2u);
}

// The range is a number outside and flag bits inside, in both directions: 0 is all and sets
// neither bit, 1 is kPdPageNums, 2 is kPdSelection.
TEST(CommonDialogPrint, RangeCopiesAndCollateThroughTheWrapper) {
  const struct {
    const char* name;
    int16_t range_in;
    uint32_t bit_in;     // the range bit the dialog gets
    uint32_t flags_out;  // what the dialog leaves in its flags
    // A record that says 1 copy yields the 4 of DevMode, while 6 in the record comes out as 6.
    int16_t n_copies;    // the record's copies
    int16_t range_out;
    int16_t copies;
    bool collate;
  } cases[] = {
      {"selection in, all out", 2, kPdSelection, 0, 1, 0, 4, true},
      {"pages in, pages out", 1, kPdPageNums, kPdPageNums, 1, 1, 4, true},
      {"selection out", 0, 0, kPdSelection, 1, 2, 4, true},
      {"collated in the flags", 0, 0, kPdCollate, 6, 0, 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogBackend backend;
    backend.print_answers.push_back([&](PrintDialogRecord& record) {
      EXPECT_EQ(record.Flags & (kPdSelection | kPdPageNums), c.bit_in);
      // Both range bits are cleared before the answer's own are added; otherwise the first case
      // would keep kPdSelection and could not come out as range 0.
      record.Flags = (record.Flags & ~(kPdSelection | kPdPageNums)) | c.flags_out;
      record.Copies = c.n_copies;
      record.DevMode = Chosen();
      return 1;
    });
    GCommonDialog wrapper(backend);
    std::string device;
    int16_t range = c.range_in, copies = 1;
    int32_t from = 1, to = 5;
    bool to_file = false, collate = false;
    ASSERT_TRUE(wrapper.VBPrintDlg(device, range, false, from, to, false, copies, true, false,
                                   to_file, collate, false, nullptr, nullptr, 0, false, nullptr));
    EXPECT_EQ(range, c.range_out);
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(collate, c.collate);
    EXPECT_FALSE(to_file);
    ASSERT_TRUE(wrapper.DevMode().has_value());
    EXPECT_EQ(wrapper.DevMode()->PrinterName, "Office");
  }
  // A page past 16 bits overflows before the dialog opens; the print setup
  // takes the setup hook.
  ScriptedDialogBackend backend;
  GCommonDialog wrapper(backend);
  std::string device;
  int16_t range = 0, copies = 1;
  // 40000 would fit an unsigned 16-bit page number but is over 32767, the signed limit, so the
  // call throws.
  int32_t from = 40000, to = 1;
  bool to_file = false, collate = false;
  EXPECT_THROW(wrapper.VBPrintDlg(device, range, false, from, to, false, copies, true, false,
                                  to_file, collate, false, nullptr, nullptr, 0, false, nullptr),
               RunTimeError);
  from = 1;
  EXPECT_FALSE(wrapper.VBPrintDlg(device, range, false, from, to, false, copies, true, false,
                                  to_file, collate, false, nullptr, nullptr, kPdPrintSetup, true,
                                  nullptr));
  // One request in all: the call that overflowed left no record.
  ASSERT_EQ(backend.prints.size(), 1u);
  EXPECT_EQ(backend.prints[0].Flags & (kPdEnablePrintHook | kPdEnableSetupHook),
            kPdEnableSetupHook);
}

// Margins are multiplied by the factor of their unit on the way in and divided by it on the way
// back: 750 thousandths is 0.75 inch, 1905 hundredths is 19.05 mm.
TEST(CommonDialogPrint, PageSetupMarginsInInchesAndMillimetres) {
  const struct {
    int32_t units;
    uint32_t unit_flag;
    float factor;       // record units per margin unit
    DialogRect chosen;  // what the user leaves, in the record's units
    float left, top, right, bottom;
  } cases[] = {
      {0, kPsdInThousandthsOfInches, 1000, {750, 1000, 500, 1250}, 0.75f, 1.0f, 0.5f, 1.25f},
      {1,
       kPsdInHundredthsOfMillimeters,
       100,
       {1905, 2540, 1270, 3175},
       19.05f,
       25.4f,
       12.7f,
       31.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    ScriptedDialogBackend backend;
    backend.page_setup_answers.push_back([&](PageSetupDialogRecord& record) {
      record.Margin = c.chosen;
      PrinterSettings settings = Chosen();
      record.DevMode = settings;
      return 1;
    });
    GCommonDialog wrapper(backend);
    RecordingPrinter printer;
    // The call pairs each margin with its minimum in the order left, right, top, bottom, whereas
    // DialogRect runs left, top, right, bottom. The minimums differ between the two axes, so a
    // mix-up shows.
    float left = 1, min_left = 0.25f, right = 1, min_right = 0.25f, top = 1, min_top = 0.5f,
          bottom = 1, min_bottom = 0.5f;
    int32_t paper = 0, orientation = 0, quality = 0;
    ASSERT_TRUE(wrapper.VBPageSetupDlg2(
        nullptr, true, false, true, false, left, min_left, right, min_right, top, min_top, bottom,
        min_bottom, paper, orientation, quality, c.units, &printer, 0, false, nullptr));
    const PageSetupDialogRecord& asked = backend.page_setups.at(0);
    // The two true switches in the call account for the two disable bits. Margins are still sent
    // and read back although kPsdDisableMargins is set.
    EXPECT_EQ(asked.Flags, c.unit_flag | kPsdDisableMargins | kPsdDisablePaper);
    const auto in = [&](float margin) { return static_cast<int32_t>(margin * c.factor); };
    EXPECT_EQ(asked.Margin, (DialogRect{in(1), in(1), in(1), in(1)}));
    EXPECT_EQ(asked.MinMargin, (DialogRect{in(0.25f), in(0.5f), in(0.25f), in(0.5f)}));
    EXPECT_FLOAT_EQ(left, c.left);
    EXPECT_FLOAT_EQ(top, c.top);
    EXPECT_FLOAT_EQ(right, c.right);
    EXPECT_FLOAT_EQ(bottom, c.bottom);
    EXPECT_FLOAT_EQ(min_left, 0.25f);  // the minimums come back as they went
    EXPECT_FLOAT_EQ(min_top, 0.5f);
    EXPECT_EQ(paper, 9);
    EXPECT_EQ(orientation, 2);
    EXPECT_EQ(quality, 600);
    EXPECT_EQ(printer.taken,
              (std::map<std::string, int>{
                  {"copies", 4}, {"orientation", 2}, {"paper", 9}, {"quality", 600}}));
  }
}

TEST(CommonDialogPrint, PageSetupWithWholeNumbers) {
  ScriptedDialogBackend backend;
  backend.page_setup_answers.push_back([](PageSetupDialogRecord& record) {
    // Millimetres: 12.5 rounds to 12, 13.5 to 14 (halves to even).
    record.Margin = {1250, 1350, 1000, 2551};
    return 1;
  });
  GCommonDialog wrapper(backend);
  int32_t left = 5, min_left = 5, right = 5, min_right = 5, top = 5, min_top = 5, bottom = 5,
          min_bottom = 5, paper = 0, orientation = 0, quality = 0;
  ASSERT_TRUE(wrapper.VBPageSetupDlg(nullptr, false, false, false, false, left, min_left, right,
                                     min_right, top, min_top, bottom, min_bottom, paper,
                                     orientation, quality, 1, nullptr, 0, false, nullptr));
  EXPECT_EQ(backend.page_setups[0].Margin, DialogRect{});  // the caller's margins are not passed
  EXPECT_EQ(left, 12);
  EXPECT_EQ(top, 14);
  EXPECT_EQ(right, 10);
  // Rounded, not cut off: 2551 hundredths is 25.51, which gives 26.
  EXPECT_EQ(bottom, 26);
  // The 5 passed in is overwritten, as the minimums are written back too.
  EXPECT_EQ(min_left, 0);
  // Cancelled: false, and the margins as the dialog started, 0.
  EXPECT_FALSE(wrapper.VBPageSetupDlg(nullptr, false, false, false, false, left, min_left, right,
                                      min_right, top, min_top, bottom, min_bottom, paper,
                                      orientation, quality, 1, nullptr, 0, false, nullptr));
  // The reference arguments are written even when the call returns false, so the 12 and 26 of the
  // accepted dialog are lost.
  EXPECT_EQ(left, 0);
  EXPECT_EQ(bottom, 0);
}

}  // namespace
}  // namespace tavex
