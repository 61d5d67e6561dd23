#pragma once

#include <array>
#include <cstdint>
#include <string>

// The dialogs that the common-dialog classes put up: open and save a file,
// choose a colour or a font. The running program shows Qt's dialogs; tests
// install a scripted backend.
namespace tavex {

// The owner window of a dialog: the Qt backend takes a QWidget*. Null: none.
using DialogOwner = void*;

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
inline constexpr uint32_t kCcAnyColor = 256;

// Flag bits of the font dialog.
inline constexpr uint32_t kCfScreenFonts = 1;
inline constexpr uint32_t kCfPrinterFonts = 2;
inline constexpr uint32_t kCfInitToLogFont = 64;
inline constexpr uint32_t kCfEffects = 256;
inline constexpr uint32_t kCfLimitSize = 8192;

// The text of an open or save dialog, in and out.
struct FileDialogRecord {
  uint32_t Flags = 0;
  DialogOwner Owner = nullptr;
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
  FontChoice Font;     // in: the font shown; out: the chosen one
  uint32_t Color = 0;  // text colour, shown with kCfEffects
  int MinSize = 0;     // with kCfLimitSize, the range of point sizes offered
  int MaxSize = 0;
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
  // The code of the last failure.
  virtual uint32_t ExtendedError() { return 0; }
};

// The backend every dialog class and function uses: the installed one, or
// one that cancels every dialog while none is installed.
DialogBackend& ActiveDialogBackend();

// Installs a backend (not owned; null restores the cancelling one).
void InstallDialogBackend(DialogBackend* backend);

}  // namespace tavex
