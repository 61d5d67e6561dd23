#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "components/dialog_backend.h"
#include "components/dialog_hook.h"

// One call per dialog with plain arguments: fills the dialog's record,
// converts the "|"-separated filter, checks the proposed file name against
// the buffer, runs the dialog and copies the results back.
namespace tavex {

// Buffer sizes of the file dialogs: one file, and a multiple selection.
inline constexpr size_t kFileBuffer = 260;
inline constexpr size_t kMultiFileBuffer = 8192;

// "Text|*.txt|All|*.*" as the dialogs take it: every "|" and ":" becomes a
// NUL, and two NULs end it. Throws Overflow past 32767 characters.
std::string ConvertFilter(std::string_view filter);

// The n-th description NUL pattern pair (from 1) of a converted filter; empty
// for n below 1 or past the last pair.
std::string ListItem(std::string_view list, int n);

// The text up to the first NUL.
std::string StripNull(std::string_view text);

// The chosen file's name without its folder.
std::string VBGetFileTitle(std::string_view sFile);

// Throws the invalid-argument error when a proposed file name does not fit
// in a dialog's buffer.
void CheckFileBuffer(const std::string& filename, size_t buffer);

// A printer-like object that receives the settings a print or page-setup
// dialog chose, by these names. A member that throws is passed over.
class PrinterObject {
 public:
  virtual ~PrinterObject() = default;
  virtual void SetCopies(int16_t copies) = 0;
  virtual void SetOrientation(int16_t orientation) = 0;  // 1 portrait, 2 landscape
  virtual void SetPaperSize(int16_t paper_size) = 0;     // PrinterSettings::PaperSize
  virtual void SetPrintQuality(int16_t quality) = 0;     // dots per inch
};

class GCommonDialog {
 public:
  explicit GCommonDialog(DialogBackend& backend = ActiveDialogBackend()) : backend_(backend) {}

  DialogBackend& Backend() const { return backend_; }

  // Result of the last dialog call: 1 confirmed, 0 cancelled, other: failed.
  int32_t APIReturn() const { return api_return_; }
  // The backend's failure code when the last call failed, else 0.
  uint32_t ExtendedError() const { return extended_error_; }

  // A message of the hooked dialog this object opened, for its event sink:
  // initialisation, closing, the file dialogs' notifications (a refused OK
  // returns 1, which keeps the dialog open) and button commands. 0 for any
  // other message, and without a sink.
  intptr_t DialogHook(DialogWindow hDlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

  // The open dialog. On confirmation returns true; Filename is the chosen
  // file (with MultiSelect the whole buffer: folder, NUL, names, NUL NUL;
  // FileTitle then stays as it was), FileTitle its name, Filter the chosen
  // description NUL pattern pair, FilterIndex its number, flags the
  // dialog's flags and ReadOnly their read-only bit. Otherwise returns false
  // with Filename, FileTitle and Filter empty, FilterIndex -1 and flags 0.
  // Of the caller's flags only the template bit (64) counts, and only with
  // an hInstance above 0. With Hook, EventSink receives the dialog's events
  // while it is open. Throws the invalid-argument error for a proposed name
  // longer than the buffer (260 characters, 8192 with MultiSelect).
  bool VBGetOpenFileName2(std::string& Filename, std::string& FileTitle, bool FileMustExist,
                          bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::string& Filter,
                          int32_t& FilterIndex, const std::string& InitDir,
                          const std::string& DlgTitle, const std::string& DefaultExt,
                          DialogOwner Owner, uint32_t& flags, bool Hook, int32_t hInstance,
                          int32_t TemplateName, DialogEventSink* EventSink);
  // The same without a template.
  bool VBGetOpenFileName(std::string& Filename, std::string& FileTitle, bool FileMustExist,
                         bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::string& Filter,
                         int32_t& FilterIndex, const std::string& InitDir,
                         const std::string& DlgTitle, const std::string& DefaultExt,
                         DialogOwner Owner, uint32_t& flags, bool Hook = false,
                         DialogEventSink* EventSink = nullptr);

  // The save dialog, as the open dialog with one file only; a dialog not
  // confirmed leaves FilterIndex 0.
  bool VBGetSaveFileName2(std::string& Filename, std::string& FileTitle, bool OverWritePrompt,
                          std::string& Filter, int32_t& FilterIndex, const std::string& InitDir,
                          const std::string& DlgTitle, const std::string& DefaultExt,
                          DialogOwner Owner, uint32_t& flags, bool Hook, int32_t hInstance,
                          int32_t TemplateName, DialogEventSink* EventSink);
  bool VBGetSaveFileName(std::string& Filename, std::string& FileTitle, bool OverWritePrompt,
                         std::string& Filter, int32_t& FilterIndex, const std::string& InitDir,
                         const std::string& DlgTitle, const std::string& DefaultExt,
                         DialogOwner Owner, uint32_t& flags, bool Hook = false,
                         DialogEventSink* EventSink = nullptr);

  // The colour dialog starting from Color; true with the chosen colour in
  // Color, else false with Color -1. The custom colours keep the user's
  // changes between calls.
  bool VBChooseColor(int32_t& Color, bool AnyColor, bool FullOpen, bool DisableFullOpen,
                     DialogOwner Owner, bool Hook = false, DialogEventSink* EventSink = nullptr);

  // The 16 custom colours, filled from the system colours on first use.
  // Get gives -1 and Let does nothing outside 0 to 15.
  int32_t CustomColor(int I);
  void SetCustomColor(int I, int32_t color);

  // The font dialog starting from CurFont; true with CurFont, Color and
  // flags as chosen. A non-zero Color shows the effects (colour, underline,
  // strikethrough); a MinSize or MaxSize limits the sizes.
  bool VBChooseFont(FontChoice& CurFont, DialogOwner Owner, int32_t& Color, int MinSize,
                    int MaxSize, uint32_t& flags, bool Hook = false,
                    DialogEventSink* EventSink = nullptr);

  // The print dialog. flags and the Booleans set its flag word; PrintRange 1
  // starts on the page range, 2 on the selection. On confirmation returns
  // true with hdc the chosen printer (its name, empty for a PDF file),
  // PrintRange 1 for a page range, 2 for the selection, else 0, the pages,
  // PrintToFile, Collate and Copies as chosen; the chosen printer's settings
  // are kept (DevMode) and the next print dialog starts from them, and
  // Printer, when given, takes the copies, orientation, paper and quality.
  // Otherwise returns false and changes nothing. Throws Overflow for a page
  // outside -32768 to 32767.
  bool VBPrintDlg(std::string& hdc, int16_t& PrintRange, bool DisablePageNumbers, int32_t& FromPage,
                  int32_t& ToPage, bool DisableSelection, int16_t& Copies, bool ShowPrintToFile,
                  bool DisablePrintToFile, bool& PrintToFile, bool& Collate, bool PreventWarning,
                  DialogOwner Owner, PrinterObject* Printer, uint32_t flags, bool Hook,
                  DialogEventSink* EventSink);

  // The settings of the printer the last print dialog chose; none before.
  const std::optional<PrinterSettings>& DevMode() const { return dev_mode_; }

  // The page-setup dialog, starting from its own margins. Units 0 gives the
  // margins in inches, any other in millimetres (the dialog works in
  // thousandths of an inch or hundredths of a millimetre). Confirmed: true
  // with the eight margins (the minimums come back as they went), the
  // paper, orientation and quality, which Printer takes too, with the
  // copies. Otherwise false, the margins unchanged.
  bool VBPageSetupDlg2(DialogOwner Owner, bool DisableMargins, bool DisableOrientation,
                       bool DisablePaper, bool DisablePrinter, float& LeftMargin,
                       float& MinLeftMargin, float& RightMargin, float& MinRightMargin,
                       float& TopMargin, float& MinTopMargin, float& BottomMargin,
                       float& MinBottomMargin, int32_t& PaperSize, int32_t& Orientation,
                       int32_t& PrintQuality, int32_t Units, PrinterObject* Printer, uint32_t flags,
                       bool Hook, DialogEventSink* EventSink);
  // The same with whole-number margins: the dialog starts from margins 0 and
  // the eight results are stored rounded, whether confirmed or not.
  bool VBPageSetupDlg(DialogOwner Owner, bool DisableMargins, bool DisableOrientation,
                      bool DisablePaper, bool DisablePrinter, int32_t& LeftMargin,
                      int32_t& MinLeftMargin, int32_t& RightMargin, int32_t& MinRightMargin,
                      int32_t& TopMargin, int32_t& MinTopMargin, int32_t& BottomMargin,
                      int32_t& MinBottomMargin, int32_t& PaperSize, int32_t& Orientation,
                      int32_t& PrintQuality, int32_t Units, PrinterObject* Printer, uint32_t flags,
                      bool Hook, DialogEventSink* EventSink);

  // Runs an open (or save) dialog from a record whose flags, owner, folder,
  // title and default extension are set, with a file buffer of `buffer`
  // characters, and copies the results back as the calls above describe.
  // With `whole_buffer` a multiple selection comes back whole, else cut at
  // its first NUL. Returns whether the user confirmed.
  bool RunFileDialog(bool save, FileDialogRecord& record, size_t buffer, bool whole_buffer,
                     std::string& Filename, std::string& FileTitle, std::string& Filter,
                     int32_t& FilterIndex, uint32_t& flags);

 private:
  // While it lives, this object owns the hook and `sink` its events (when
  // `hook` is set); both are released however the dialog ends.
  class HookScope {
   public:
    HookScope(GCommonDialog& dialog, bool hook, DialogEventSink* sink);
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

   private:
    GCommonDialog& dialog_;
  };

  void InitCustomColors();
  // Hands the settings to the printer object, passing over members that fail.
  static void SetPrinter(PrinterObject* Printer, int16_t copies, const PrinterSettings& settings);

  DialogBackend& backend_;
  int32_t api_return_ = 0;
  uint32_t extended_error_ = 0;
  std::array<uint32_t, 16> custom_colors_{};
  bool colors_initialised_ = false;
  std::optional<PrinterSettings> dev_mode_;
  DialogEventSink* event_sink_ = nullptr;
};

}  // namespace tavex
