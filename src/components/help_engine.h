#pragma once

#include <cstdint>
#include <string>

#include "components/dialog_backend.h"

// The help engine behind a dialog object's ShowHelp: the program installs
// one that shows its own HTML help page; while none is installed every
// command fails.
namespace tavex {

// Help commands and what their data is.
inline constexpr uint32_t kHelpContext = 1;       // a context: the topic's name (text)
inline constexpr uint32_t kHelpQuit = 2;          // closes the help
inline constexpr uint32_t kHelpContents = 3;      // the start of the help
inline constexpr uint32_t kHelpHelpOnHelp = 4;    // how to use the help
inline constexpr uint32_t kHelpContextPopup = 8;  // as kHelpContext
inline constexpr uint32_t kHelpFinder = 11;       // the start of the help
inline constexpr uint32_t kHelpKey = 257;         // a keyword (text)
inline constexpr uint32_t kHelpPartialKey = 261;  // as kHelpKey
inline constexpr uint32_t kHelpMultiKey = 513;    // a keyword table: not taken by ShowHelp
inline constexpr uint32_t kHelpSetWinPos = 515;   // a HelpWindowInfo block

// The help window's place, in 1024ths of the screen's work area, and how it
// shows: 1 normal, 2 minimised, 3 maximised. As a block: its size (26), the
// five values as 32-bit integers, and a 2-byte window name left zero.
struct HelpWindowInfo {
  int32_t x = 0;
  int32_t y = 0;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t wMax = 1;
};
inline constexpr size_t kHelpWindowInfoSize = 26;

// The block of a HelpWindowInfo, and back (a block of another size: none).
void WriteHelpWindowInfo(const HelpWindowInfo& info, uint8_t* block);
bool ReadHelpWindowInfo(const void* block, HelpWindowInfo& info);

class HelpEngine {
 public:
  virtual ~HelpEngine() = default;
  // Carries out a help command for the help file (empty: the program's own
  // page) on behalf of the owner window. Returns false when it failed, with
  // the error code (an errno value) in LastError.
  virtual bool WinHelp(DialogOwner owner, const std::string& file, uint32_t command,
                       const void* data) = 0;
  virtual int LastError() const = 0;
};

// The installed engine, or one that fails every command while none is.
HelpEngine& ActiveHelpEngine();

// Installs an engine (not owned; null restores the failing one).
void InstallHelpEngine(HelpEngine* engine);

}  // namespace tavex
