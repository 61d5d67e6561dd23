#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "components/pixel_rect.h"

// The dialogs that the common-dialog classes put up: open and save a file,
// choose a colour or a font, print and page setup; and the window functions
// that place a dialog. The running program shows Qt's dialogs; tests install
// a scripted backend.
namespace tavex {

// The owner window of a dialog: the Qt backend takes a QWidget*. Null: none.
using DialogOwner = void*;

// A dialog's window as its hook sees it (the Qt backend's QWidget*).
using DialogWindow = void*;

// The procedure a hooked dialog calls while it is open, with a message and
// its two values (dialog_hook.h lists the messages); what it returns goes
// back to the dialog.
using HookProcedure = intptr_t (*)(DialogWindow hDlg, uint32_t msg, uintptr_t wParam,
                                   intptr_t lParam);

// A window's rectangle on the screen, or a page's four margins.
using DialogRect = PixelRect;

// Flag bits of the open and save dialogs.
inline constexpr uint32_t kOfnReadOnly = 1;
inline constexpr uint32_t kOfnOverwritePrompt = 2;
inline constexpr uint32_t kOfnHideReadOnly = 4;
inline constexpr uint32_t kOfnEnableHook = 32;
inline constexpr uint32_t kOfnEnableTemplate = 64;
inline constexpr uint32_t kOfnAllowMultiSelect = 512;
inline constexpr uint32_t kOfnFileMustExist = 4096;
inline constexpr uint32_t kOfnExplorer = 524288;

// Flag bits of the colour dialog.
inline constexpr uint32_t kCcRgbInit = 1;
inline constexpr uint32_t kCcFullOpen = 2;
inline constexpr uint32_t kCcPreventFullOpen = 4;
inline constexpr uint32_t kCcSolidColor = 128;
inline constexpr uint32_t kCcEnableHook = 16;
inline constexpr uint32_t kCcAnyColor = 256;

// Flag bits of the font dialog.
inline constexpr uint32_t kCfScreenFonts = 1;
inline constexpr uint32_t kCfPrinterFonts = 2;
inline constexpr uint32_t kCfEnableHook = 8;
inline constexpr uint32_t kCfInitToLogFont = 64;
inline constexpr uint32_t kCfEffects = 256;
inline constexpr uint32_t kCfLimitSize = 8192;

// Flag bits of the print dialog.
inline constexpr uint32_t kPdSelection = 0x1;           // out: print the selection
inline constexpr uint32_t kPdPageNums = 0x2;            // in and out: print a page range
inline constexpr uint32_t kPdNoSelection = 0x4;         // in: no "selection" choice
inline constexpr uint32_t kPdNoPageNums = 0x8;          // in: no page range
inline constexpr uint32_t kPdCollate = 0x10;            // in and out: collate copies
inline constexpr uint32_t kPdPrintToFile = 0x20;        // in and out: print to a (PDF) file
inline constexpr uint32_t kPdPrintSetup = 0x40;         // the printer and paper only
inline constexpr uint32_t kPdNoWarning = 0x80;          // no warning without a printer
inline constexpr uint32_t kPdReturnDc = 0x100;          // return the printer
inline constexpr uint32_t kPdEnablePrintHook = 0x1000;  // hooked (print)
inline constexpr uint32_t kPdEnableSetupHook = 0x2000;  // hooked (print setup)
inline constexpr uint32_t kPdEnablePrintTemplate = 0x4000;
inline constexpr uint32_t kPdEnableSetupTemplate = 0x8000;
inline constexpr uint32_t kPdUseDevModeCopiesAndCollate = 0x40000;  // copies in DevMode
inline constexpr uint32_t kPdDisablePrintToFile = 0x80000;
inline constexpr uint32_t kPdHidePrintToFile = 0x100000;

// Flag bits of the page-setup dialog.
inline constexpr uint32_t kPsdInThousandthsOfInches = 0x4;
inline constexpr uint32_t kPsdInHundredthsOfMillimeters = 0x8;
inline constexpr uint32_t kPsdDisableMargins = 0x10;
inline constexpr uint32_t kPsdDisablePrinter = 0x20;
inline constexpr uint32_t kPsdDisableOrientation = 0x100;
inline constexpr uint32_t kPsdDisablePaper = 0x200;
inline constexpr uint32_t kPsdEnablePageSetupHook = 0x2000;

// The text of an open or save dialog, in and out.
struct FileDialogRecord {
  uint32_t Flags = 0;
  DialogOwner Owner = nullptr;
  HookProcedure Hook = nullptr;  // with kOfnEnableHook
  // With kOfnEnableTemplate: the module and number of a dialog template.
  // Qt's dialogs take no templates: they are kept and ignored.
  int32_t Instance = 0;
  int32_t TemplateName = 0;
  std::string InitialDir;
  std::string Title;
  std::string DefaultExt;
  // Description NUL pattern NUL ... NUL NUL; a pattern may list several
  // patterns separated by ";".
  std::string Filter;
  int32_t FilterIndex = 0;  // the pair shown, from 1; out: the pair chosen
  // In: the proposed file. Out: the chosen file; with kOfnAllowMultiSelect,
  // the folder, NUL and each name followed by NUL, then one more NUL (one
  // file alone: its whole path, NUL, NUL).
  std::string File;
  std::string FileTitle;  // out: the chosen file's name without folder
};

struct ColorDialogRecord {
  uint32_t Flags = 0;
  DialogOwner Owner = nullptr;
  HookProcedure Hook = nullptr;           // with kCcEnableHook
  uint32_t RgbResult = 0;                 // in: the colour shown; out: the chosen one
  std::array<uint32_t, 16> CustColors{};  // kept by the caller between dialogs
};

// A font as the dialogs see it.
struct FontChoice {
  std::string Name;
  double Size = 0;  // points
  int Weight = 400;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

struct FontDialogRecord {
  uint32_t Flags = 0;
  DialogOwner Owner = nullptr;
  HookProcedure Hook = nullptr;  // with kCfEnableHook
  FontChoice Font;               // in: the font shown; out: the chosen one
  uint32_t Color = 0;            // text colour, shown with kCfEffects
  int MinSize = 0;               // with kCfLimitSize, the range of point sizes offered
  int MaxSize = 0;
};

// The settings of a printer as the print and page-setup dialogs leave them,
// kept in place of the platform's device-mode record.
struct PrinterSettings {
  std::string PrinterName;  // empty: a PDF file
  std::string OutputFile;   // the PDF file chosen in the dialog, if any
  int16_t Copies = 1;
  int16_t Collate = 0;       // 1: collate the copies
  int16_t Orientation = 1;   // 1 portrait, 2 landscape
  int16_t PaperSize = 0;     // the paper's number: 1 Letter, 5 Legal, 9 A4 ...; 0 other
  int16_t PrintQuality = 0;  // dots per inch
  int16_t Duplex = 1;        // 1 one-sided, 2 long edge, 3 short edge
  friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

struct PrintDialogRecord {
  uint32_t Flags = 0;
  DialogOwner Owner = nullptr;
  HookProcedure Hook = nullptr;  // with kPdEnablePrintHook or kPdEnableSetupHook
  int16_t FromPage = 0;          // in and out: the page range
  int16_t ToPage = 0;
  int32_t MinPage = 1;
  int32_t MaxPage = 65535;
  // Out: the copies, unless kPdUseDevModeCopiesAndCollate puts them (and
  // the collation) into DevMode.
  int16_t Copies = 1;
  // In: the settings to start from (none: the default printer). Out: the
  // settings chosen.
  std::optional<PrinterSettings> DevMode;
  std::string Device;  // out, with kPdReturnDc: the printer the user chose
};

struct PageSetupDialogRecord {
  uint32_t Flags = 0;
  DialogOwner Owner = nullptr;
  HookProcedure Hook = nullptr;  // with kPsdEnablePageSetupHook
  // In thousandths of an inch or hundredths of a millimetre as the flags say.
  // In: not shown (the dialog starts from the printer's margins). Out: the
  // margins chosen; MinMargin comes back as it went.
  DialogRect Margin;
  DialogRect MinMargin;
  std::optional<PrinterSettings> DevMode;  // in: to start from; out: chosen
};

// Puts up the dialogs. Each call is modal and returns 1 when the user
// confirmed, 0 when the user cancelled, another value when the dialog failed.
class DialogBackend {
 public:
  virtual ~DialogBackend() = default;
  virtual int GetOpenFileName(FileDialogRecord& record) = 0;
  virtual int GetSaveFileName(FileDialogRecord& record) = 0;
  virtual int ChooseColor(ColorDialogRecord& record) = 0;
  virtual int ChooseFont(FontDialogRecord& record) = 0;
  virtual int PrintDlg(PrintDialogRecord& record) = 0;
  virtual int PageSetupDlg(PageSetupDialogRecord& record) = 0;
  // The code of the last failure.
  virtual uint32_t ExtendedError() { return 0; }

  // Window functions, in screen pixels. The dialog window that holds a
  // window a hook was given; a window's rectangle (none without a window);
  // moving a window's top left corner; the screen's work area (none when it
  // is unknown) and the whole screen.
  virtual DialogWindow DialogFrame(DialogWindow window) { return window; }
  virtual std::optional<DialogRect> WindowRect(DialogWindow) { return std::nullopt; }
  virtual void MoveWindow(DialogWindow, int32_t /*x*/, int32_t /*y*/) {}
  virtual std::optional<DialogRect> WorkArea() { return std::nullopt; }
  virtual DialogRect ScreenRect() { return {}; }
};

// The backend every dialog class and function uses: the installed one, or
// one that cancels every dialog while none is installed.
DialogBackend& ActiveDialogBackend();

// Installs a backend (not owned; null restores the cancelling one).
void InstallDialogBackend(DialogBackend* backend);

}  // namespace tavex
