/*
 * Runs the print and page-setup dialogs and passes the chosen settings on to an optional printer
 * object. Both calls build a record, open the dialog inside a HookScope and copy results out only
 * once it is confirmed. They share dev_mode_: the print dialog starts from it and replaces it on
 * confirmation, while page setup starts from it but does not store its own choice there. The
 * whole-number page setup is a wrapper that runs the one with fractional margins and rounds what
 * comes back.
 */
#include "components/g_common_dialog.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

// The print and page-setup dialogs of GCommonDialog.
namespace tavex {

namespace {

// A page number as the print dialog's record holds it (16 bits).
int16_t PageNumber(int32_t page) {
  // Refused instead of cut to 16 bits, where page 40000 would turn into -25536.
  if (page < INT16_MIN || page > INT16_MAX) throw OverflowError();
  return static_cast<int16_t>(page);
}

}  // namespace

void GCommonDialog::SetPrinter(PrinterObject* Printer, int16_t copies,
                               const PrinterSettings& settings) {
  if (!Printer) return;
  // Each setter gets its own try block, so one that throws does not keep the later ones from
  // running: if SetOrientation fails, the paper size and quality are still set.
  const auto passing_over_errors = [](auto set) {
    try {
      set();
    } catch (...) {
    }
  };
  passing_over_errors([&] { Printer->SetCopies(copies); });
  passing_over_errors([&] { Printer->SetOrientation(settings.Orientation); });
  passing_over_errors([&] { Printer->SetPaperSize(settings.PaperSize); });
  passing_over_errors([&] { Printer->SetPrintQuality(settings.PrintQuality); });
}

bool GCommonDialog::VBPrintDlg(std::string& hdc, int16_t& PrintRange, bool DisablePageNumbers,
                               int32_t& FromPage, int32_t& ToPage, bool DisableSelection,
                               int16_t& Copies, bool ShowPrintToFile, bool DisablePrintToFile,
                               bool& PrintToFile, bool& Collate, bool PreventWarning,
                               DialogOwner Owner, PrinterObject* Printer, uint32_t flags, bool Hook,
                               DialogEventSink* EventSink) {
  // 1. The flag word.
  api_return_ = 0;
  extended_error_ = 0;
  PrintDialogRecord record;
  // The arguments only add bits to the caller's flags, so a false Boolean does not switch off a
  // bit that flags already holds. ShowPrintToFile works the other way round: it is false that sets
  // a bit, the one hiding the box.
  record.Flags = flags | (DisablePageNumbers ? kPdNoPageNums : 0) |
                 (DisablePrintToFile ? kPdDisablePrintToFile : 0) |
                 (DisableSelection ? kPdNoSelection : 0) | (PrintToFile ? kPdPrintToFile : 0) |
                 (ShowPrintToFile ? 0 : kPdHidePrintToFile) | (PreventWarning ? kPdNoWarning : 0) |
                 (Collate ? kPdCollate : 0) | kPdUseDevModeCopiesAndCollate | kPdReturnDc;
  if (PrintRange == 1) record.Flags |= kPdPageNums;
  if (PrintRange == 2) record.Flags |= kPdSelection;
  // Hook and template bits from the caller are removed because the record has no procedure or
  // template to go with them; the fitting hook bit is put back below when Hook is set.
  record.Flags &=
      ~(kPdEnablePrintHook | kPdEnableSetupHook | kPdEnablePrintTemplate | kPdEnableSetupTemplate);
  // 2. The record, starting from the settings the last dialog chose.
  record.Owner = Owner;
  // May throw, but no dialog is open yet and none of the caller's arguments has been changed.
  record.FromPage = PageNumber(FromPage);
  record.ToPage = PageNumber(ToPage);
  // Empty until a print dialog has been confirmed.
  record.DevMode = dev_mode_;
  if (Hook) {
    record.Hook = DialogHookProc;
    // The print and setup forms of the dialog have separate hook bits, so the one set has to match
    // the form that kPdPrintSetup selects.
    record.Flags |= (record.Flags & kPdPrintSetup) != 0 ? kPdEnableSetupHook : kPdEnablePrintHook;
  }
  // 3. The dialog.
  {
    HookScope scope(*this, Hook, EventSink);
    api_return_ = backend_.PrintDlg(record);
  }
  // Leaves before any output is written, so after a cancel or a failure dev_mode_ still holds the
  // previous choice.
  if (api_return_ != 1) {
    if (api_return_ != 0) extended_error_ = backend_.ExtendedError();
    return false;
  }
  // 4. The choice.
  hdc = record.Device;
  // The page range wins if both bits are set; with neither, the result is 0.
  PrintRange = (record.Flags & kPdPageNums) != 0 ? 1 : (record.Flags & kPdSelection) != 0 ? 2 : 0;
  FromPage = record.FromPage;
  ToPage = record.ToPage;
  PrintToFile = (record.Flags & kPdPrintToFile) != 0;
  // Falls back to default settings, so dev_mode_ always has a value from here on and can be
  // dereferenced below.
  dev_mode_ = record.DevMode.value_or(PrinterSettings{});
  // The copy count is taken from where the collate choice was found: the record when its flag is
  // set, otherwise the printer settings.
  if ((record.Flags & kPdCollate) != 0) {
    Collate = true;
    Copies = record.Copies;
  } else {
    Collate = dev_mode_->Collate == 1;
    Copies = dev_mode_->Copies;
  }
  SetPrinter(Printer, Copies, *dev_mode_);
  return true;
}

bool GCommonDialog::VBPageSetupDlg2(DialogOwner Owner, bool DisableMargins, bool DisableOrientation,
                                    bool DisablePaper, bool DisablePrinter, float& LeftMargin,
                                    float& MinLeftMargin, float& RightMargin, float& MinRightMargin,
                                    float& TopMargin, float& MinTopMargin, float& BottomMargin,
                                    float& MinBottomMargin, int32_t& PaperSize,
                                    int32_t& Orientation, int32_t& PrintQuality, int32_t Units,
                                    PrinterObject* Printer, uint32_t /*flags*/, bool Hook,
                                    DialogEventSink* EventSink) {
  // 1. The flag word and the units: thousandths of an inch or hundredths of
  //    a millimetre.
  api_return_ = 0;
  extended_error_ = 0;
  PageSetupDialogRecord record;
  record.Flags = (DisableMargins ? kPsdDisableMargins : 0) |
                 (DisableOrientation ? kPsdDisableOrientation : 0) |
                 (DisablePaper ? kPsdDisablePaper : 0) | (DisablePrinter ? kPsdDisablePrinter : 0);
  // Units of the dialog per inch or per millimetre: 0.5 inch is passed as 500, 25.4 mm as 2540.
  // The same factor turns the results back, so it has to agree with the unit flag set here.
  double factor = 1000;
  if (Units == 0) {
    record.Flags |= kPsdInThousandthsOfInches;
  } else {
    record.Flags |= kPsdInHundredthsOfMillimeters;
    factor = 100;
  }
  // 2. The record: the dialog shows its own margins, not these.
  const auto in_units = [factor](float margin) { return rt::CLng(margin * factor); };
  record.Owner = Owner;
  // The record's order is left, top, right, bottom, while the parameters run left, right, top,
  // bottom; the values must be placed by name, not by parameter position.
  record.Margin = {in_units(LeftMargin), in_units(TopMargin), in_units(RightMargin),
                   in_units(BottomMargin)};
  record.MinMargin = {in_units(MinLeftMargin), in_units(MinTopMargin), in_units(MinRightMargin),
                      in_units(MinBottomMargin)};
  record.DevMode = dev_mode_;
  if (Hook) {
    record.Hook = DialogHookProc;
    record.Flags |= kPsdEnablePageSetupHook;
  }
  // 3. The dialog.
  int result = 0;
  {
    HookScope scope(*this, Hook, EventSink);
    result = backend_.PageSetupDlg(record);
  }
  // Any non-zero result counts as confirmed here, whereas the print dialog needs exactly 1.
  if (result == 0) return false;
  // 4. The choice.
  const auto in_inches_or_mm = [factor](int32_t margin) {
    // Divides as a double before narrowing, so 1250 thousandths come back as 1.25 inches.
    return rt::CSng(static_cast<double>(margin) / factor);
  };
  LeftMargin = in_inches_or_mm(record.Margin.left);
  TopMargin = in_inches_or_mm(record.Margin.top);
  RightMargin = in_inches_or_mm(record.Margin.right);
  BottomMargin = in_inches_or_mm(record.Margin.bottom);
  MinLeftMargin = in_inches_or_mm(record.MinMargin.left);
  MinTopMargin = in_inches_or_mm(record.MinMargin.top);
  MinRightMargin = in_inches_or_mm(record.MinMargin.right);
  MinBottomMargin = in_inches_or_mm(record.MinMargin.bottom);
  // Local on purpose of scope: dev_mode_ is not updated, so the next print dialog still starts
  // from the last print dialog's settings.
  const PrinterSettings settings = record.DevMode.value_or(PrinterSettings{});
  PaperSize = settings.PaperSize;
  Orientation = settings.Orientation;
  PrintQuality = settings.PrintQuality;
  SetPrinter(Printer, settings.Copies, settings);
  return true;
}

bool GCommonDialog::VBPageSetupDlg(
    DialogOwner Owner, bool DisableMargins, bool DisableOrientation, bool DisablePaper,
    bool DisablePrinter, int32_t& LeftMargin, int32_t& MinLeftMargin, int32_t& RightMargin,
    int32_t& MinRightMargin, int32_t& TopMargin, int32_t& MinTopMargin, int32_t& BottomMargin,
    int32_t& MinBottomMargin, int32_t& PaperSize, int32_t& Orientation, int32_t& PrintQuality,
    int32_t Units, PrinterObject* Printer, uint32_t flags, bool Hook, DialogEventSink* EventSink) {
  // Starts at zero and is changed only by a confirmed dialog, so after a cancel all eight of the
  // caller's margins become 0.
  float margins[8] = {};
  const bool confirmed = VBPageSetupDlg2(
      Owner, DisableMargins, DisableOrientation, DisablePaper, DisablePrinter, margins[0],
      margins[1], margins[2], margins[3], margins[4], margins[5], margins[6], margins[7], PaperSize,
      Orientation, PrintQuality, Units, Printer, flags, Hook, EventSink);
  // Has to list the margins in the order in which they were passed above, each followed by its
  // minimum; a different order would store results in the wrong variables.
  int32_t* const out[8] = {&LeftMargin, &MinLeftMargin, &RightMargin,  &MinRightMargin,
                           &TopMargin,  &MinTopMargin,  &BottomMargin, &MinBottomMargin};
  // Fractions are lost here: a margin of 1.25 inches is stored as 1, so millimetres keep more
  // detail than inches.
  for (int i = 0; i < 8; ++i)
    *out[i] = rt::CLng(margins[i]);
  return confirmed;
}

}  // namespace tavex
