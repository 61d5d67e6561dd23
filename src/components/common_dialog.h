#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/dialog_backend.h"
#include "components/g_common_dialog.h"
#include "platform/run_time_error.h"

namespace tavex {

inline constexpr const char* kCommonDialogSource = "Tavex.cCommonDialog";

// A dialog object: set its properties, call one Show operation, read the
// results back from the properties. With CancelError set a cancelled dialog
// throws RunTimeError 20001 "User selected cancel."; a failed one throws the
// backend's failure code Or 13450. ShowOpen and ShowSave rewrite Filename,
// FileTitle, Filter, FilterIndex and flags on every call.
class cCommonDialog {
 public:
  // Dialogs go to `backend`, or to the active backend when null.
  explicit cCommonDialog(DialogBackend* backend = nullptr) : backend_(backend) {}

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
  // multiple selection 512, file must exist 4096 for the file dialogs; full
  // open 2, prevent full open 4, any colour 256 for the colour dialog.
  uint32_t flags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  // The colour in and out of ShowColor (a system colour is translated).
  int32_t Color() const { return color_; }
  void SetColor(int32_t color) { color_ = color; }
  // The owner window of the dialogs.
  DialogOwner hwnd() const { return hwnd_; }
  void SetHwnd(DialogOwner owner) { hwnd_ = owner; }
  // The 16 custom colours of the colour dialog (-1 and nothing outside 0..15).
  int32_t CustomColor(int16_t I) { return Wrapper().CustomColor(I); }
  void SetCustomColor(int16_t I, int32_t color) { Wrapper().SetCustomColor(I, color); }

  void ShowOpen();
  void ShowSave();
  void ShowColor();

  // Splits Filename as ShowOpen left it into the folder and the file names,
  // appended to sFiles and counted in iFileCount. A multiple selection gives
  // its folder and names; one file from it, or a single file whose last "/"
  // stands after its first character, gives no folder and the whole name,
  // or the folder before that "/" and the name after it.
  void ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                          int32_t& iFileCount) const;

 private:
  GCommonDialog& Wrapper();
  void HandleDialogResult();

  DialogBackend* backend_;
  std::unique_ptr<GCommonDialog> wrapper_;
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
};

}  // namespace tavex
