/*
 * Turns plain parameters into the input of a GCommonDialog that lives for one call. For files, the
 * Booleans become flag bits, Record fills the fixed fields and RunFileDialog gets the rest by
 * reference, so results land in the caller's variables.
 */
#include "components/common_dialog_functions.h"

#include "components/g_common_dialog.h"

namespace tavex {

namespace {

// Hook, Instance and TemplateName keep their empty defaults, so the callers mask out the two flag
// bits that would announce them.
FileDialogRecord Record(uint32_t flags, DialogOwner owner, const std::string& init_dir,
                        const std::string& title, const std::string& default_ext) {
  FileDialogRecord record;
  record.Flags = flags;
  record.Owner = owner;
  record.InitialDir = init_dir;
  record.Title = title;
  record.DefaultExt = default_ext;
  return record;
}

constexpr uint32_t kCallerBits = ~(kOfnEnableHook | kOfnEnableTemplate);

}  // namespace

bool ShowOpenDialog(std::string& Filename, std::string& FileTitle, bool FileMustExist,
                    bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::string& Filter,
                    int32_t& FilterIndex, const std::string& InitDir, const std::string& DlgTitle,
                    const std::string& DefaultExt, DialogOwner Owner, uint32_t& Flags) {
  // A bit set in Flags counts even when its Boolean is false. With FileMustExist and MultiSelect
  // true, the others false and Flags 33, the result is 4096 + 512 + 1 = 4609; the hook bit 32 is
  // dropped.
  const uint32_t flags = (FileMustExist ? kOfnFileMustExist : 0) |
                         (MultiSelect ? kOfnAllowMultiSelect : 0) | (ReadOnly ? kOfnReadOnly : 0) |
                         (HideReadOnly ? kOfnHideReadOnly : 0) | (Flags & kCallerBits);
  FileDialogRecord record = Record(flags, Owner, InitDir, DlgTitle, DefaultExt);
  GCommonDialog dialog;
  if (!dialog.RunFileDialog(false, record, kFileBuffer, false, Filename, FileTitle, Filter,
                            FilterIndex, Flags))
    return false;
  // Reached only after confirmation, so otherwise ReadOnly stays as the caller set it.
  ReadOnly = (record.Flags & kOfnReadOnly) != 0;
  return true;
}

bool ShowSaveDialog(std::string& Filename, std::string& FileTitle, bool OverWritePrompt,
                    std::string& Filter, int32_t& FilterIndex, const std::string& InitDir,
                    const std::string& DlgTitle, const std::string& DefaultExt, DialogOwner Owner,
                    uint32_t& Flags) {
  // There is no read-only result to hand back, so that choice is hidden whatever Flags says.
  const uint32_t flags =
      (OverWritePrompt ? kOfnOverwritePrompt : 0) | (Flags & kCallerBits) | kOfnHideReadOnly;
  FileDialogRecord record = Record(flags, Owner, InitDir, DlgTitle, DefaultExt);
  GCommonDialog dialog;
  return dialog.RunFileDialog(true, record, kFileBuffer, false, Filename, FileTitle, Filter,
                              FilterIndex, Flags);
}

bool ShowFontDialog(FontChoice& CurFont, DialogOwner Owner, int32_t& Color, int MinSize,
                    int MaxSize, uint32_t& Flags) {
  GCommonDialog dialog;
  // The copy keeps Flags unchanged on a false return, even if VBChooseFont has written to its
  // argument.
  uint32_t flags = Flags;
  if (!dialog.VBChooseFont(CurFont, Owner, Color, MinSize, MaxSize, flags)) return false;
  Flags = flags;
  return true;
}

}  // namespace tavex
