#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/dialog_backend.h"
#include "components/dialog_hook.h"
#include "components/g_common_dialog.h"
#include "platform/run_time_error.h"

namespace tavex {

inline constexpr const char* kCommonDialogSource = "Tavex.cCommonDialog";

// What a dialog object raises while a dialog it showed with HookDialog set
// is open. DialogOK: the user pressed OK in a file dialog; a handler that
// sets bCancel refuses the choice and the dialog stays open.
struct CommonDialogEvents {
  std::function<void(DialogWindow hDlg)> InitDialog;
  std::function<void(DialogWindow hDlg)> FileChange;
  std::function<void(DialogWindow hDlg)> FolderChange;
  std::function<void(bool& bCancel)> DialogOK;
  std::function<void(DialogWindow hDlg)> TypeChange;
  std::function<void()> DialogClose;
  std::function<void(DialogWindow hDlg, uintptr_t wParam, intptr_t lParam)> WMCommand;
};

// A dialog object: set its properties, call one Show operation, read the
// results back from the properties. With CancelError set a cancelled open,
// save, colour or font dialog throws RunTimeError 20001 "User selected
// cancel."; a failed one throws the backend's failure code Or 13450.
// ShowOpen and ShowSave rewrite Filename, FileTitle, Filter, FilterIndex and
// flags on every call.
class cCommonDialog : public DialogEventSink {
 public:
  // Dialogs go to `backend`, or to the active backend when null.
  explicit cCommonDialog(DialogBackend* backend = nullptr) : backend_(backend) {}

  CommonDialogEvents& Events() { return events_; }

  bool CancelError() const { return cancel_error_; }
  void SetCancelError(bool on) { cancel_error_ = on; }
  // In: the proposed file. Out: the chosen file; after a multiple selection
  // the folder, NUL, the names separated by NULs, NUL NUL (ParseMultiFileName).
  const std::string& Filename() const { return filename_; }
  void SetFilename(std::string name) { filename_ = std::move(name); }
  // Out: the chosen file's name without its folder.
  const std::string& FileTitle() const { return file_title_; }
  void SetFileTitle(std::string title) { file_title_ = std::move(title); }
  // In: "description|pattern" pairs joined by "|". Out: the chosen pair, its
  // description and pattern separated by a NUL.
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string filter) { filter_ = std::move(filter); }
  // The pair shown first and, out, the pair chosen, from 1 (1 for a new object).
  int32_t FilterIndex() const { return filter_index_; }
  void SetFilterIndex(int32_t index) { filter_index_ = index; }
  const std::string& DefaultExt() const { return default_ext_; }
  void SetDefaultExt(std::string ext) { default_ext_ = std::move(ext); }
  const std::string& DialogTitle() const { return dialog_title_; }
  void SetDialogTitle(std::string title) { dialog_title_ = std::move(title); }
  const std::string& InitDir() const { return init_dir_; }
  void SetInitDir(std::string dir) { init_dir_ = std::move(dir); }
  // The flag word: read-only 1, overwrite prompt 2, hide read-only 4,
  // template 64, multiple selection 512, file must exist 4096 for the file
  // dialogs; full open 2, prevent full open 4, any colour 256 for the colour
  // dialog; page numbers 2, no selection 4, collate 16, print to file 32,
  // no warning 128, no print to file 524288, hide print to file 1048576 for
  // the print dialog (only read there).
  uint32_t flags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  // The colour in and out of ShowColor (a system colour is translated).
  int32_t Color() const { return color_; }
  void SetColor(int32_t color) { color_ = color; }
  // The owner window of the dialogs and of the help.
  DialogOwner hwnd() const { return hwnd_; }
  void SetHwnd(DialogOwner owner) { hwnd_ = owner; }
  // The 16 custom colours of the colour dialog (-1 and nothing outside 0..15).
  int32_t CustomColor(int16_t I) { return Wrapper().CustomColor(I); }
  void SetCustomColor(int16_t I, int32_t color) { Wrapper().SetCustomColor(I, color); }
  // Events while a dialog is open (InitDialog ... WMCommand).
  bool HookDialog() const { return hook_dialog_; }
  void SetHookDialog(bool on) { hook_dialog_ = on; }

  // In and out of ShowPrinter: the copies and the page range.
  int32_t Copies() const { return copies_; }
  void SetCopies(int32_t copies) { copies_ = copies; }
  int32_t FromPage() const { return from_page_; }
  void SetFromPage(int32_t page) { from_page_ = page; }
  int32_t ToPage() const { return to_page_; }
  void SetToPage(int32_t page) { to_page_ = page; }
  // A printer-like object that takes the print settings ShowPrinter chose
  // (not owned; null: none).
  PrinterObject* Object() const { return object_; }
  void SetObject(PrinterObject* object) { object_ = object; }

  // The font object, kept only (the class has no font dialog): created empty
  // on first use. FontSize reads the size rounded to a whole number.
  const FontChoice& Font();
  void SetFont(const FontChoice& font) { font_ = font; }
  const std::string& FontName() { return Font().Name; }
  void SetFontName(std::string name) { MutableFont().Name = std::move(name); }
  int32_t FontSize();
  void SetFontSize(int32_t size) { MutableFont().Size = size; }
  bool FontBold() { return Font().Bold; }
  void SetFontBold(bool on);
  bool FontItalic() { return Font().Italic; }
  void SetFontItalic(bool on) { MutableFont().Italic = on; }
  bool FontUnderline() { return Font().Underline; }
  void SetFontUnderline(bool on) { MutableFont().Underline = on; }
  bool FontStrikethru() { return Font().Strikethrough; }
  void SetFontStrikethru(bool on) { MutableFont().Strikethrough = on; }
  // Kept only, like the font: no operation reads them.
  int32_t FontColor() const { return font_color_; }
  void SetFontColor(int32_t color) { font_color_ = color; }
  int32_t Min() const { return min_; }
  void SetMin(int32_t value) { min_ = value; }
  int32_t Max() const { return max_; }
  void SetMax(int32_t value) { max_ = value; }
  // Kept only: the file buffers have fixed sizes, and the printer dialog
  // never changes the system's default printer.
  int32_t MaxFileSize() const { return max_file_size_; }
  void SetMaxFileSize(int32_t size) { max_file_size_ = size; }
  bool PrinterDefault() const { return printer_default_; }
  void SetPrinterDefault(bool on) { printer_default_ = on; }

  // ShowHelp: the help file (empty: the program's own help page), the
  // command (help_engine.h), and the topic a context command (1, 8) or a
  // keyword command (257, 261) opens.
  const std::string& HelpFile() const { return help_file_; }
  void SetHelpFile(std::string file) { help_file_ = std::move(file); }
  int32_t HelpCommand() const { return help_command_; }
  void SetHelpCommand(int32_t command) { help_command_ = command; }
  const std::string& HelpContext() const { return help_context_; }
  void SetHelpContext(std::string context) { help_context_ = std::move(context); }
  const std::string& HelpKey() const { return help_key_; }
  void SetHelpKey(std::string key) { help_key_ = std::move(key); }

  // A module with dialog templates and the number of a template in it. No
  // module holds dialog templates here: cdLoadLibrary finds none and leaves
  // hInstance 0, cdFreeLibrary does nothing, and a template named while
  // hInstance is set by hand is passed on and ignored by the dialogs.
  int32_t hInstance() const { return instance_; }
  void SethInstance(int32_t instance) { instance_ = instance; }
  int32_t TemplateName() const { return template_name_; }
  void SetTemplateName(int32_t name) { template_name_ = name; }
  void cdLoadLibrary(const std::string& DllName);
  void cdFreeLibrary() {}

  void ShowOpen();
  void ShowSave();
  void ShowColor();
  // The print dialog over Copies, FromPage, ToPage, Object and flags. Raises
  // nothing when cancelled, whatever CancelError says. Throws Overflow for
  // Copies outside -32768 to 32767.
  void ShowPrinter();
  // Carries out HelpCommand on HelpFile. Throws 13705 for the keyword-table
  // and window-position commands (513, 515), and the help engine's error
  // (its code and the system's text for it) when the command fails.
  void ShowHelp();
  // Places the help window: x, y, dx, dy in 1024ths of the screen's work
  // area, eWindowType 1 normal, 2 minimised, 3 maximised.
  void SetHelpPosition(int32_t X, int32_t y, int32_t dx, int32_t dy, int32_t eWindowType);

  // Centres the dialog whose window an event passed on oCentreTo's window,
  // or on the screen's work area when it is null (the whole screen when the
  // work area is unknown). Nothing moves when the target has no size.
  void CentreDialog(DialogWindow hDlg, DialogOwner oCentreTo);
  // The dialog's left, top, width and height in screen pixels.
  void GetDialogSize(DialogWindow hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH);

  // Splits Filename as ShowOpen left it into the folder and the file names,
  // appended to sFiles and counted in iFileCount. A multiple selection gives
  // its folder and names; one file from it, or a single file whose last "/"
  // stands after its first character, gives no folder and the whole name,
  // or the folder before that "/" and the name after it.
  void ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                          int32_t& iFileCount) const;

  // The event sink of the hooked dialogs: each raises its event; ConfirmOK
  // returns false when a DialogOK handler set bCancel.
  int32_t InitDialog(DialogWindow hDlg) override;
  void DialogClose() override;
  int32_t TypeChange(DialogWindow hDlg) override;
  bool ConfirmOK() override;
  int32_t FolderChange(DialogWindow hDlg) override;
  int32_t FileChange(DialogWindow hDlg) override;
  void WMCommand(DialogWindow hDlg, uintptr_t wParam, intptr_t lParam) override;

 private:
  GCommonDialog& Wrapper();
  FontChoice& MutableFont();
  void HandleDialogResult();
  // The window of a dialog: for a file dialog, the dialog holding hDlg.
  DialogWindow DialogWindowOf(DialogWindow hDlg);

  DialogBackend* backend_;
  std::unique_ptr<GCommonDialog> wrapper_;
  CommonDialogEvents events_;
  bool file_dialog_ = false;
  std::string device_;  // the printer ShowPrinter chose
  bool cancel_error_ = false;
  std::string filename_;
  std::string file_title_;
  std::string filter_;
  int32_t filter_index_ = 1;
  std::string default_ext_;
  std::string dialog_title_;
  std::string init_dir_;
  uint32_t flags_ = 0;
  int32_t color_ = 0;
  DialogOwner hwnd_ = nullptr;
  bool hook_dialog_ = false;
  int32_t copies_ = 0;
  int32_t from_page_ = 0;
  int32_t to_page_ = 0;
  PrinterObject* object_ = nullptr;
  std::optional<FontChoice> font_;
  int32_t font_color_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t max_file_size_ = 0;
  bool printer_default_ = false;
  std::string help_file_;
  int32_t help_command_ = 0;
  std::string help_context_;
  std::string help_key_;
  int32_t instance_ = 0;
  int32_t template_name_ = 0;
};

}  // namespace tavex
