/*
 * Runs the open, save, colour and font dialogs through the backend the object was built with. A
 * call turns its plain arguments into a record, holds a HookScope while the dialog is open, and
 * reads the user's choice back from that same record; the two file dialogs share RunFileDialog for
 * this. The result and failure code are reset before each run and describe only the latest one, so
 * a caller has to read them before opening another dialog. The custom colours also live in the
 * object and carry over from one colour dialog to the next.
 */
#include "components/g_common_dialog.h"

#include "platform/colors.h"
#include "platform/run_time_error.h"

namespace tavex {

namespace {

constexpr size_t kMaxFilter = 32767;

}  // namespace

std::string ConvertFilter(std::string_view filter) {
  if (filter.size() > kMaxFilter) throw OverflowError();
  std::string out;
  // "Text|*.txt" becomes Text NUL *.txt NUL NUL: the first added NUL closes the last pattern, the
  // second is the empty entry at which ListItem stops.
  for (char c : filter)
    out += (c == '|' || c == ':') ? '\0' : c;
  out.append(2, '\0');
  return out;
}

// Steps over n - 1 pairs, two NULs at a time. In "Text|*.txt|All|*.*" converted, n = 2 skips to
// position 11, finds the NULs at 14 and 18 and returns the 7 characters "All", NUL, "*.*". For n =
// 3 the search starts on the closing NUL at 19, so first equals start and the result is empty.
std::string ListItem(std::string_view list, int n) {
  size_t start = 0;
  for (int k = 1; k <= n; ++k) {
    const size_t first = list.find('\0', start);
    if (first == std::string_view::npos || first == start) return "";
    const size_t second = list.find('\0', first + 1);
    if (k == n)
      return std::string(list.substr(start, second == list.npos ? second : second - start));
    if (second == std::string_view::npos) return "";
    start = second + 1;
  }
  return "";
}

std::string StripNull(std::string_view text) {
  // Without a NUL, find gives npos and the whole text is kept.
  return std::string(text.substr(0, text.find('\0')));
}

std::string VBGetFileTitle(std::string_view sFile) {
  const std::string file = StripNull(sFile);
  // When there is no "/", npos + 1 wraps to 0 and the full name is returned; a path ending in "/"
  // gives an empty title.
  return file.substr(file.find_last_of('/') + 1);
}

void CheckFileBuffer(const std::string& filename, size_t buffer) {
  // A name of exactly the buffer's size still passes: 260 characters are accepted for a single
  // file, 261 throw.
  if (filename.size() > buffer)
    throw RunTimeError(kErrInvalidCall, "Invalid procedure call or argument");
}

bool GCommonDialog::RunFileDialog(bool save, FileDialogRecord& record, size_t buffer,
                                  bool whole_buffer, std::string& Filename, std::string& FileTitle,
                                  std::string& Filter, int32_t& FilterIndex, uint32_t& flags) {
  api_return_ = 0;
  extended_error_ = 0;
  // Checked before the record or the caller's strings are touched, so a name that is too long
  // throws with the arguments unchanged and no dialog opened.
  CheckFileBuffer(Filename, buffer);
  // Kept until after the dialog, because the chosen FilterIndex is looked up in this converted
  // text, not in the caller's Filter.
  const std::string converted = ConvertFilter(Filter);
  record.Filter = converted;
  record.FilterIndex = FilterIndex;
  record.File = Filename;
  record.FileTitle = FileTitle;
  api_return_ = save ? backend_.GetSaveFileName(record) : backend_.GetOpenFileName(record);
  if (api_return_ == 1) {
    // A multiple selection holds its names behind NULs, so cutting it at the first one would leave
    // only the folder.
    Filename = whole_buffer ? record.File : StripNull(record.File);
    if (!whole_buffer) FileTitle = StripNull(record.FileTitle);
    flags = record.Flags;
    FilterIndex = record.FilterIndex;
    Filter = ListItem(converted, FilterIndex);
    return true;
  }
  // Only a failure asks the backend for a code; after a cancel (0) the error stays 0, which lets a
  // caller tell the two apart.
  if (api_return_ != 0) extended_error_ = backend_.ExtendedError();
  Filename.clear();
  FileTitle.clear();
  Filter.clear();
  flags = 0;
  FilterIndex = save ? 0 : -1;
  return false;
}

GCommonDialog::HookScope::HookScope(GCommonDialog& dialog, bool hook, DialogEventSink* sink)
    : dialog_(dialog) {
  // Without a hook nothing is registered and the sink is ignored, even if the caller passed one.
  if (!hook) return;
  SetHookOwner(&dialog);
  dialog.event_sink_ = sink;
}

GCommonDialog::HookScope::~HookScope() {
  dialog_.event_sink_ = nullptr;
  // The owner is compared first so that ending this scope does not drop a registration that
  // another dialog object has made in the meantime.
  if (GetHookOwner() == &dialog_) ClearHookOwner();
}

intptr_t GCommonDialog::DialogHook(DialogWindow hDlg, uint32_t msg, uintptr_t wParam,
                                   intptr_t lParam) {
  // Without a sink, as outside a HookScope, every message gets 0 before its parameters are looked
  // at.
  DialogEventSink* sink = event_sink_;
  if (!sink) return 0;
  switch (msg) {
    case kWmInitDialog:
      return sink->InitDialog(hDlg);
    case kWmDestroy:
      sink->DialogClose();
      return 0;
    case kWmNotify: {
      // lParam is a pointer to the notification only for this message, so the cast must stay
      // inside this case.
      const auto* header = reinterpret_cast<const DialogNotification*>(lParam);
      if (!header) return 0;
      switch (header->code) {
        case kCdnTypeChange:
          return sink->TypeChange(hDlg);
        case kCdnFileOk:
          return sink->ConfirmOK() ? 0 : 1;
        case kCdnFolderChange:
          return sink->FolderChange(hDlg);
        case kCdnSelChange:
          return sink->FileChange(hDlg);
        default:
          return 0;
      }
    }
    case kWmCommand:
      sink->WMCommand(hDlg, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

namespace {

// The hook and template of a file dialog's record.
void HookAndTemplate(FileDialogRecord& record, uint32_t flags, bool hook, int32_t instance,
                     int32_t template_name) {
  // Must run after the record's Flags are assigned, since it only adds bits. The Explorer flag
  // goes with the hook because Win32 sends the kCdn notifications that DialogHook handles only
  // from Explorer-style dialogs.
  if (hook) {
    record.Hook = DialogHookProc;
    record.Flags |= kOfnExplorer | kOfnEnableHook;
  }
  // Both the caller's bit and a positive instance are needed; with either missing, the record
  // keeps its default template fields.
  if ((flags & kOfnEnableTemplate) != 0 && instance > 0) {
    record.Instance = instance;
    record.Flags |= kOfnEnableTemplate;
    record.TemplateName = template_name;
  }
}

}  // namespace

bool GCommonDialog::VBGetOpenFileName2(std::string& Filename, std::string& FileTitle,
                                       bool FileMustExist, bool MultiSelect, bool& ReadOnly,
                                       bool HideReadOnly, std::string& Filter, int32_t& FilterIndex,
                                       const std::string& InitDir, const std::string& DlgTitle,
                                       const std::string& DefaultExt, DialogOwner Owner,
                                       uint32_t& flags, bool Hook, int32_t hInstance,
                                       int32_t TemplateName, DialogEventSink* EventSink) {
  FileDialogRecord record;
  // The word is built from the Booleans alone. A multiple selection also needs the Explorer style,
  // in which Win32 separates the names by NULs; the older style uses spaces.
  record.Flags = (ReadOnly ? kOfnReadOnly : 0) | (HideReadOnly ? kOfnHideReadOnly : 0) |
                 (FileMustExist ? kOfnFileMustExist : 0) |
                 (MultiSelect ? kOfnAllowMultiSelect | kOfnExplorer : 0);
  record.Owner = Owner;
  record.InitialDir = InitDir;
  record.DefaultExt = DefaultExt;
  record.Title = DlgTitle;
  HookAndTemplate(record, flags, Hook, hInstance, TemplateName);
  // Lives to the end of the function, so the hook is released on a cancel, on success and when
  // RunFileDialog throws.
  HookScope scope(*this, Hook, EventSink);
  if (!RunFileDialog(false, record, MultiSelect ? kMultiFileBuffer : kFileBuffer, MultiSelect,
                     Filename, FileTitle, Filter, FilterIndex, flags))
    return false;
  // Reached only after a confirmation, so a cancelled dialog leaves the caller's ReadOnly as it
  // was.
  ReadOnly = (record.Flags & kOfnReadOnly) != 0;
  return true;
}

bool GCommonDialog::VBGetOpenFileName(std::string& Filename, std::string& FileTitle,
                                      bool FileMustExist, bool MultiSelect, bool& ReadOnly,
                                      bool HideReadOnly, std::string& Filter, int32_t& FilterIndex,
                                      const std::string& InitDir, const std::string& DlgTitle,
                                      const std::string& DefaultExt, DialogOwner Owner,
                                      uint32_t& flags, bool Hook, DialogEventSink* EventSink) {
  // Cleared in the caller's own variable, so the bit stays off there even if the buffer check then
  // throws.
  flags &= ~kOfnEnableTemplate;
  return VBGetOpenFileName2(Filename, FileTitle, FileMustExist, MultiSelect, ReadOnly, HideReadOnly,
                            Filter, FilterIndex, InitDir, DlgTitle, DefaultExt, Owner, flags, Hook,
                            0, 0, EventSink);
}

bool GCommonDialog::VBGetSaveFileName2(std::string& Filename, std::string& FileTitle,
                                       bool OverWritePrompt, std::string& Filter,
                                       int32_t& FilterIndex, const std::string& InitDir,
                                       const std::string& DlgTitle, const std::string& DefaultExt,
                                       DialogOwner Owner, uint32_t& flags, bool Hook,
                                       int32_t hInstance, int32_t TemplateName,
                                       DialogEventSink* EventSink) {
  FileDialogRecord record;
  // There is no ReadOnly argument for saving, so the read-only box is always hidden.
  record.Flags = (OverWritePrompt ? kOfnOverwritePrompt : 0) | kOfnHideReadOnly;
  record.Owner = Owner;
  record.InitialDir = InitDir;
  record.DefaultExt = DefaultExt;
  record.Title = DlgTitle;
  HookAndTemplate(record, flags, Hook, hInstance, TemplateName);
  HookScope scope(*this, Hook, EventSink);
  return RunFileDialog(true, record, kFileBuffer, false, Filename, FileTitle, Filter, FilterIndex,
                       flags);
}

bool GCommonDialog::VBGetSaveFileName(std::string& Filename, std::string& FileTitle,
                                      bool OverWritePrompt, std::string& Filter,
                                      int32_t& FilterIndex, const std::string& InitDir,
                                      const std::string& DlgTitle, const std::string& DefaultExt,
                                      DialogOwner Owner, uint32_t& flags, bool Hook,
                                      DialogEventSink* EventSink) {
  // As for opening, the template bit is removed from the caller's flags before the shared call.
  flags &= ~kOfnEnableTemplate;
  return VBGetSaveFileName2(Filename, FileTitle, OverWritePrompt, Filter, FilterIndex, InitDir,
                            DlgTitle, DefaultExt, Owner, flags, Hook, 0, 0, EventSink);
}

void GCommonDialog::InitCustomColors() {
  // Filling again would overwrite the colours that the user or SetCustomColor has changed since.
  if (colors_initialised_) return;
  for (uint32_t i = 0; i < custom_colors_.size(); ++i) {
    // The high bit marks a system colour index: i = 5 asks for 0x80000005, which is resolved to
    // its red, green and blue parts and stored as a plain colour.
    const ColorRgb rgb = ColorComponents(0x80000000u | i);
    custom_colors_[i] = ColorValue(rgb.red, rgb.green, rgb.blue);
  }
  colors_initialised_ = true;
}

int32_t GCommonDialog::CustomColor(int I) {
  InitCustomColors();
  return I >= 0 && I < 16 ? static_cast<int32_t>(custom_colors_[I]) : -1;
}

void GCommonDialog::SetCustomColor(int I, int32_t color) {
  // The defaults must be in place before the new colour is stored; otherwise the first later use
  // would fill the array and wipe it out.
  InitCustomColors();
  if (I >= 0 && I < 16) custom_colors_[I] = static_cast<uint32_t>(color);
}

bool GCommonDialog::VBChooseColor(int32_t& Color, bool AnyColor, bool FullOpen,
                                  bool DisableFullOpen, DialogOwner Owner, bool Hook,
                                  DialogEventSink* EventSink) {
  api_return_ = 0;
  extended_error_ = 0;
  ColorDialogRecord record;
  record.Owner = Owner;
  record.RgbResult = static_cast<uint32_t>(Color);
  // kCcRgbInit makes the dialog start on RgbResult, the caller's Color.
  record.Flags = (AnyColor ? kCcAnyColor : kCcSolidColor) | kCcRgbInit |
                 (FullOpen ? kCcFullOpen : 0) | (DisableFullOpen ? kCcPreventFullOpen : 0);
  if (Hook) {
    record.Hook = DialogHookProc;
    record.Flags |= kCcEnableHook;
  }
  // Comes before the copy into the record, or a first dialog would offer 16 zero entries.
  InitCustomColors();
  record.CustColors = custom_colors_;
  {
    HookScope scope(*this, Hook, EventSink);
    api_return_ = backend_.ChooseColor(record);
  }
  // Copied back before the result is examined, so edits to the custom colours survive even when
  // the dialog is cancelled.
  custom_colors_ = record.CustColors;
  if (api_return_ == 1) {
    Color = static_cast<int32_t>(record.RgbResult);
    return true;
  }
  if (api_return_ != 0) extended_error_ = backend_.ExtendedError();
  Color = -1;
  return false;
}

bool GCommonDialog::VBChooseFont(FontChoice& CurFont, DialogOwner Owner, int32_t& Color,
                                 int MinSize, int MaxSize, uint32_t& flags, bool Hook,
                                 DialogEventSink* EventSink) {
  api_return_ = 0;
  extended_error_ = 0;
  // Screen fonts are the fallback; a caller that wants both kinds has to pass both flags.
  if ((flags & kCfPrinterFonts) == 0) flags |= kCfScreenFonts;
  if (Color != 0) flags |= kCfEffects;
  if (MinSize != 0 || MaxSize != 0) flags |= kCfLimitSize;
  // Bits 8, 16 and 512 are dropped whatever the caller passed, and kCfInitToLogFont makes the
  // dialog start from record.Font. These changes are made in the caller's flags, so they remain
  // after a cancel too.
  flags = (flags & ~(8u | 16u | 512u)) | kCfInitToLogFont;
  FontDialogRecord record;
  record.Flags = flags;
  record.Owner = Owner;
  record.Font = CurFont;
  record.Color = static_cast<uint32_t>(Color);
  record.MinSize = MinSize;
  record.MaxSize = MaxSize;
  if (Hook) {
    record.Hook = DialogHookProc;
    record.Flags |= kCfEnableHook;
  }
  {
    HookScope scope(*this, Hook, EventSink);
    api_return_ = backend_.ChooseFont(record);
  }
  if (api_return_ == 1) {
    flags = record.Flags;
    Color = static_cast<int32_t>(record.Color);
    CurFont = record.Font;
    return true;
  }
  // Unlike the file and colour dialogs, a dialog not confirmed leaves CurFont and Color untouched,
  // so the caller can go on with the old font.
  if (api_return_ != 0) extended_error_ = backend_.ExtendedError();
  return false;
}

}  // namespace tavex
