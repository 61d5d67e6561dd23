#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "components/dialog_backend.h"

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

class GCommonDialog {
 public:
  explicit GCommonDialog(DialogBackend& backend = ActiveDialogBackend()) : backend_(backend) {}

  // Result of the last dialog call: 1 confirmed, 0 cancelled, other: failed.
  int32_t APIReturn() const { return api_return_; }
  // The backend's failure code when the last call failed, else 0.
  uint32_t ExtendedError() const { return extended_error_; }

  // The open dialog. On confirmation returns true; Filename is the chosen
  // file (with MultiSelect the whole buffer: folder, NUL, names, NUL NUL;
  // FileTitle then stays as it was), FileTitle its name, Filter the chosen
  // description NUL pattern pair, FilterIndex its number, flags the
  // dialog's flags and ReadOnly their read-only bit. Otherwise returns false
  // with Filename, FileTitle and Filter empty, FilterIndex -1 and flags 0.
  bool VBGetOpenFileName(std::string& Filename, std::string& FileTitle, bool FileMustExist,
                         bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::string& Filter,
                         int32_t& FilterIndex, const std::string& InitDir,
                         const std::string& DlgTitle, const std::string& DefaultExt,
                         DialogOwner Owner, uint32_t& flags);

  // The save dialog, as the open dialog with one file only; a dialog not
  // confirmed leaves FilterIndex 0.
  bool VBGetSaveFileName(std::string& Filename, std::string& FileTitle, bool OverWritePrompt,
                         std::string& Filter, int32_t& FilterIndex, const std::string& InitDir,
                         const std::string& DlgTitle, const std::string& DefaultExt,
                         DialogOwner Owner, uint32_t& flags);

  // The colour dialog starting from Color; true with the chosen colour in
  // Color, else false with Color -1. The custom colours keep the user's
  // changes between calls.
  bool VBChooseColor(int32_t& Color, bool AnyColor, bool FullOpen, bool DisableFullOpen,
                     DialogOwner Owner);

  // The 16 custom colours, filled from the system colours on first use.
  // Get gives -1 and Let does nothing outside 0 to 15.
  int32_t CustomColor(int I);
  void SetCustomColor(int I, int32_t color);

  // The font dialog starting from CurFont; true with CurFont, Color and
  // flags as chosen. A non-zero Color shows the effects (colour, underline,
  // strikethrough); a MinSize or MaxSize limits the sizes.
  bool VBChooseFont(FontChoice& CurFont, DialogOwner Owner, int32_t& Color, int MinSize,
                    int MaxSize, uint32_t& flags);

  // Runs an open (or save) dialog from a record whose flags, owner, folder,
  // title and default extension are set, with a file buffer of `buffer`
  // characters, and copies the results back as the calls above describe.
  // With `whole_buffer` a multiple selection comes back whole, else cut at
  // its first NUL. Returns whether the user confirmed.
  bool RunFileDialog(bool save, FileDialogRecord& record, size_t buffer, bool whole_buffer,
                     std::string& Filename, std::string& FileTitle, std::string& Filter,
                     int32_t& FilterIndex, uint32_t& flags);

 private:
  void InitCustomColors();

  DialogBackend& backend_;
  int32_t api_return_ = 0;
  uint32_t extended_error_ = 0;
  std::array<uint32_t, 16> custom_colors_{};
  bool colors_initialised_ = false;
};

}  // namespace tavex
