#include <cstring>

#include "components/c_memory.h"
#include "components/common_dialog.h"
#include "components/help_engine.h"

// The print dialog, the help and the placing of a dialog of cCommonDialog.
namespace tavex {

namespace {

bool HasFlag(uint32_t flags, uint32_t mask) {
  return (flags & mask) == mask;
}

// The system's text for an error code.
std::string ApiErrorText(int code) {
  return code == 0 ? std::string() : std::string(std::strerror(code));
}

}  // namespace

void cCommonDialog::ShowPrinter() {
  // 1. The copies as a 16-bit number, and the options from the flag word.
  file_dialog_ = false;
  if (copies_ < INT16_MIN || copies_ > INT16_MAX) throw OverflowError();
  auto copies = static_cast<int16_t>(copies_);
  const bool disable_page_numbers = !HasFlag(flags_, kPdPageNums);
  const bool disable_selection = HasFlag(flags_, kPdNoSelection);
  const bool show_print_to_file = !HasFlag(flags_, kPdHidePrintToFile);
  const bool disable_print_to_file = HasFlag(flags_, kPdDisablePrintToFile);
  bool print_to_file = HasFlag(flags_, kPdPrintToFile);
  bool collate = HasFlag(flags_, kPdCollate);
  const bool prevent_warning = HasFlag(flags_, kPdNoWarning);
  int16_t print_range = 0;
  // 2. The dialog; a cancel changes nothing and raises nothing.
  if (Wrapper().VBPrintDlg(device_, print_range, disable_page_numbers, from_page_, to_page_,
                           disable_selection, copies, show_print_to_file, disable_print_to_file,
                           print_to_file, collate, prevent_warning, hwnd_, object_, flags_,
                           hook_dialog_, this))
    copies_ = copies;
}

void cCommonDialog::ShowHelp() {
  file_dialog_ = false;
  try {
    if (help_command_ == static_cast<int32_t>(kHelpMultiKey) ||
        help_command_ == static_cast<int32_t>(kHelpSetWinPos))
      throw RunTimeError(kErrInvalidHelpCommand,
                         "Invalid WinHelp Command Passed to ShowHelp function.");
    const auto command = static_cast<uint32_t>(help_command_);
    const char* data = nullptr;
    if (command == kHelpContext || command == kHelpContextPopup) data = help_context_.c_str();
    if (command == kHelpKey || command == kHelpPartialKey) data = help_key_.c_str();
    HelpEngine& engine = ActiveHelpEngine();
    if (!engine.WinHelp(hwnd_, help_file_, command, data)) {
      const int code = engine.LastError();
      throw RunTimeError(code, ApiErrorText(code));
    }
  } catch (const RunTimeError& error) {
    throw RunTimeError(error.number(), error.description(), kCommonDialogSource);
  }
}

void cCommonDialog::SetHelpPosition(int32_t X, int32_t y, int32_t dx, int32_t dy,
                                    int32_t eWindowType) {
  // The window block in memory of its own, handed to the help engine.
  uint8_t record[kHelpWindowInfoSize];
  WriteHelpWindowInfo({X, y, dx, dy, eWindowType}, record);
  cMemory memory;
  memory.AllocateMemory(static_cast<int32_t>(kHelpWindowInfoSize), 64);
  void* block = memory.Pointer();
  std::memcpy(block, record, sizeof record);
  ActiveHelpEngine().WinHelp(hwnd_, help_file_, kHelpSetWinPos, block);
  memory.FreeMemory();
}

void cCommonDialog::cdLoadLibrary(const std::string& /*DllName*/) {
  instance_ = 0;
}

DialogWindow cCommonDialog::DialogWindowOf(DialogWindow hDlg) {
  return file_dialog_ ? Wrapper().Backend().DialogFrame(hDlg) : hDlg;
}

void cCommonDialog::CentreDialog(DialogWindow hDlg, DialogOwner oCentreTo) {
  // 1. The dialog's rectangle.
  DialogBackend& windows = Wrapper().Backend();
  const DialogWindow w = DialogWindowOf(hDlg);
  const DialogRect r = windows.WindowRect(w).value_or(DialogRect{});
  // 2. What to centre on: the window given, else the work area, else the
  //    screen.
  DialogRect target;
  if (oCentreTo) {
    target = windows.WindowRect(oCentreTo).value_or(DialogRect{});
  } else if (const std::optional<DialogRect> area = windows.WorkArea()) {
    target = *area;
  } else {
    target = windows.ScreenRect();
  }
  // 3. Only onto a target with a size.
  if (target.right <= 0 || target.bottom <= 0) return;
  const int32_t x = target.left + ((target.right - target.left) - (r.right - r.left)) / 2;
  const int32_t y = target.top + ((target.bottom - target.top) - (r.bottom - r.top)) / 2;
  windows.MoveWindow(w, x, y);
}

void cCommonDialog::GetDialogSize(DialogWindow hDlg, int32_t& lL, int32_t& lT, int32_t& lW,
                                  int32_t& lH) {
  const DialogRect r = Wrapper().Backend().WindowRect(DialogWindowOf(hDlg)).value_or(DialogRect{});
  lL = r.left;
  lT = r.top;
  lW = r.right - r.left;
  lH = r.bottom - r.top;
}

}  // namespace tavex
