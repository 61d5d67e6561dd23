/*
 * Carries the properties of a dialog object into calls on a GCommonDialog wrapper and takes the
 * results back into the same fields. When a Show call does not succeed, HandleDialogResult tells
 * failure from cancelling and either throws or returns quietly. While a hooked dialog is open, the
 * sink methods at the end pass its events to the handlers in events_.
 */
#include "components/common_dialog.h"

#include "platform/colors.h"
#include "platform/numbers.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

bool HasFlag(uint32_t flags, uint32_t mask) {
  // True only when every bit of the mask is set.
  return (flags & mask) == mask;
}

// A colour value with system colours translated; -1 for a value that is
// neither a colour nor a known system colour.
int32_t TranslateColour(int32_t color) {
  const auto value = static_cast<uint32_t>(color);
  if ((value >> 24) == 0) return color;
  // A system colour has 0x80 in the top byte and an index from 0 to 30 below it: 0x8000000F is
  // translated, 0x8000001F (index 31) gives -1. The unsigned copy matters, since shifting a
  // negative value would not yield 0x80.
  if ((value >> 24) != 0x80 || (value & 0xFFFFFF) > 30) return -1;
  const ColorRgb rgb = ColorComponents(value);
  return static_cast<int32_t>(ColorValue(rgb.red, rgb.green, rgb.blue));
}

}  // namespace

FontChoice& cCommonDialog::MutableFont() {
  if (!font_) font_.emplace();
  return *font_;
}

const FontChoice& cCommonDialog::Font() {
  return MutableFont();
}

int32_t cCommonDialog::FontSize() {
  return rt::CLng(Font().Size);
}

void cCommonDialog::SetFontBold(bool on) {
  FontChoice& font = MutableFont();
  font.Bold = on;
  // Weight is kept in step with Bold: 700 is the usual bold weight, 400 the normal one.
  font.Weight = on ? 700 : 400;
}

GCommonDialog& cCommonDialog::Wrapper() {
  if (!wrapper_)
    wrapper_ = std::make_unique<GCommonDialog>(backend_ ? *backend_ : ActiveDialogBackend());
  return *wrapper_;
}

void cCommonDialog::HandleDialogResult() {
  const GCommonDialog& wrapper = Wrapper();
  // A nonzero APIReturn here means the dialog failed, which throws whatever CancelError says. Zero
  // means the user cancelled, which without CancelError just returns to the caller.
  if (wrapper.APIReturn() != 0)
    throw RunTimeError(static_cast<int>(wrapper.ExtendedError() | kErrDialogFailed), "",
                       kCommonDialogSource);
  if (cancel_error_)
    throw RunTimeError(kErrDialogCancelled, "User selected cancel.", kCommonDialogSource);
}

void cCommonDialog::ShowOpen() {
  file_dialog_ = true;
  const bool file_must_exist = HasFlag(flags_, kOfnFileMustExist);
  const bool multi_select = HasFlag(flags_, kOfnAllowMultiSelect);
  bool read_only = HasFlag(flags_, kOfnReadOnly);
  const bool hide_read_only = HasFlag(flags_, kOfnHideReadOnly);
  // A template needs a module to come from, so without a positive instance_ the flag is dropped,
  // in flags_ itself and not just for this call.
  if (HasFlag(flags_, kOfnEnableTemplate) && instance_ < 1) flags_ &= ~kOfnEnableTemplate;
  if (filter_index_ == 0) filter_index_ = 1;
  if (!Wrapper().VBGetOpenFileName2(filename_, file_title_, file_must_exist, multi_select,
                                    read_only, hide_read_only, filter_, filter_index_, init_dir_,
                                    dialog_title_, default_ext_, hwnd_, flags_, hook_dialog_,
                                    instance_, template_name_, this))
    HandleDialogResult();
}

void cCommonDialog::ShowSave() {
  file_dialog_ = true;
  const bool overwrite_prompt = HasFlag(flags_, kOfnOverwritePrompt);
  if (HasFlag(flags_, kOfnEnableTemplate) && instance_ < 1) flags_ &= ~kOfnEnableTemplate;
  if (!Wrapper().VBGetSaveFileName2(filename_, file_title_, overwrite_prompt, filter_,
                                    filter_index_, init_dir_, dialog_title_, default_ext_, hwnd_,
                                    flags_, hook_dialog_, instance_, template_name_, this))
    HandleDialogResult();
}

void cCommonDialog::ShowColor() {
  file_dialog_ = false;
  // Works on a copy, so a cancelled or failed dialog leaves color_ as it was, a system colour
  // included.
  int32_t color = TranslateColour(color_);
  if (Wrapper().VBChooseColor(color, HasFlag(flags_, kCcAnyColor), HasFlag(flags_, kCcFullOpen),
                              HasFlag(flags_, kCcPreventFullOpen), hwnd_, hook_dialog_, this)) {
    color_ = color;
  } else {
    HandleDialogResult();
  }
}

void cCommonDialog::ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                                       int32_t& iFileCount) const {
  const auto add = [&](std::string name) {
    ++iFileCount;
    // Cuts sFiles to the names already counted before appending: with a count of 0 and three old
    // entries, the list ends up holding just the new name. The count passed in must therefore not
    // be negative.
    sFiles.resize(static_cast<size_t>(iFileCount - 1));
    sFiles.push_back(std::move(name));
  };
  // Two NULs in a row mark a multiple selection. "/data", "a.txt" and "b.txt" joined by NULs give
  // the folder "/data" and two files.
  const size_t end = filename_.find(std::string(2, '\0'));
  if (end != std::string::npos) {
    const std::string_view items(filename_.data(), end);
    size_t start = 0;
    for (size_t nul = items.find('\0'); nul != std::string_view::npos;
         nul = items.find('\0', start)) {
      std::string item(items.substr(start, nul - start));
      // The first item is the folder only if sDir comes in empty; otherwise it is added as a file
      // name.
      if (sDir.empty()) {
        sDir = std::move(item);
      } else {
        add(std::move(item));
      }
      start = nul + 1;
    }
    // The last name has no NUL after it within items, so the loop leaves it for here.
    add(std::string(items.substr(start)));
    return;
  }
  // A single file starts the list afresh, while a multiple selection continues from the caller's
  // count.
  iFileCount = 0;
  sFiles.clear();
  const size_t slash = filename_.rfind('/');
  // "/data/a.txt" splits into "/data" and "a.txt"; "/a.txt" has its slash at 0, so the whole name
  // is kept and sDir is left untouched.
  if (slash != std::string::npos && slash >= 1) {
    sDir = filename_.substr(0, slash);
    add(filename_.substr(slash + 1));
  } else {
    add(filename_);
  }
}

int32_t cCommonDialog::InitDialog(DialogWindow hDlg) {
  if (events_.InitDialog) events_.InitDialog(hDlg);
  return 0;
}

void cCommonDialog::DialogClose() {
  if (events_.DialogClose) events_.DialogClose();
}

int32_t cCommonDialog::TypeChange(DialogWindow hDlg) {
  if (events_.TypeChange) events_.TypeChange(hDlg);
  return 0;
}

bool cCommonDialog::ConfirmOK() {
  // Starts as false, so without a DialogOK handler the choice is accepted.
  bool bCancel = false;
  if (events_.DialogOK) events_.DialogOK(bCancel);
  return !bCancel;
}

int32_t cCommonDialog::FolderChange(DialogWindow hDlg) {
  if (events_.FolderChange) events_.FolderChange(hDlg);
  return 0;
}

int32_t cCommonDialog::FileChange(DialogWindow hDlg) {
  if (events_.FileChange) events_.FileChange(hDlg);
  return 0;
}

void cCommonDialog::WMCommand(DialogWindow hDlg, uintptr_t wParam, intptr_t lParam) {
  if (events_.WMCommand) events_.WMCommand(hDlg, wParam, lParam);
}

}  // namespace tavex
