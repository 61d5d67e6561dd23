#pragma once

#include <filesystem>
#include <string>

namespace tavex {

// The program folder: where season files, formula files, reports and
// "Tavex.ini" live. $TAVEX_HOME when set, else $XDG_DATA_HOME/Tavex, else
// ~/.local/share/Tavex, made absolute against the current folder (which the
// program later changes). The folder is not created here.
std::filesystem::path DefaultProgramFolder();

// The folder of the seasons bundled with the program (the source tree's data/).
std::filesystem::path BundledDataFolder();

// The program's version text.
std::string ProgramVersion();

// The program folder's own subfolders, of the formula files of the
// consensus reports: sides and totals.
inline constexpr char kSidesConsensusFolder[] = "Consensus";
inline constexpr char kTotalsConsensusFolder[] = "ConsensusOU";

// Whether files can be written in a folder: makes and removes a temporary
// file of the program's own there (CreateTemporaryBeside). False for a folder
// that does not exist.
bool FolderIsWritable(const std::filesystem::path& folder);

// Makes the program folder ready at start: creates it, removes the temporary
// files of the program's own that interrupted writes left (older than a
// minute and not locked by a write in progress: RemoveStaleTemporaryFiles) in
// it, in its consensus folders and beside the files its links lead to, when
// it holds no season file ("*.nfl") copies the bundled seasons into it, and
// when it holds no "default.fla" copies the bundled default formula; a file
// already there is never replaced. Returns the number of season files
// copied, or -1 with `error` set when the folder cannot be made.
int PrepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& bundled,
                         std::string& error);

}  // namespace tavex
