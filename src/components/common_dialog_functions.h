#pragma once

#include <cstdint>
#include <string>

#include "components/dialog_backend.h"

// Open, save and font dialogs as plain functions, without an object. Each
// returns true when the user confirmed the dialog; a cancelled or failed
// dialog returns false with the variables below emptied and raises nothing.
namespace tavex {

// The open dialog. Flags adds the caller's flag bits (all but 32 and 64) to
// those of the Booleans. On confirmation Filename and FileTitle are the
// chosen file (a multiple selection is cut at its first NUL, so only its
// folder comes back), Flags the dialog's flags, FilterIndex and Filter the
// chosen pair and ReadOnly the read-only bit. Otherwise Filename, FileTitle
// and Filter are empty, Flags 0 and FilterIndex -1. Throws the
// invalid-argument error for a proposed name over 260 characters.
bool ShowOpenDialog(std::string& Filename, std::string& FileTitle, bool FileMustExist,
                    bool MultiSelect, bool& ReadOnly, bool HideReadOnly, std::string& Filter,
                    int32_t& FilterIndex, const std::string& InitDir, const std::string& DlgTitle,
                    const std::string& DefaultExt, DialogOwner Owner, uint32_t& Flags);

// The save dialog, as the open dialog; not confirmed, FilterIndex is 0.
bool ShowSaveDialog(std::string& Filename, std::string& FileTitle, bool OverWritePrompt,
                    std::string& Filter, int32_t& FilterIndex, const std::string& InitDir,
                    const std::string& DlgTitle, const std::string& DefaultExt, DialogOwner Owner,
                    uint32_t& Flags);

// The font dialog starting from CurFont; on confirmation CurFont, Color and
// Flags are the user's choice, otherwise nothing changes.
bool ShowFontDialog(FontChoice& CurFont, DialogOwner Owner, int32_t& Color, int MinSize,
                    int MaxSize, uint32_t& Flags);

}  // namespace tavex
