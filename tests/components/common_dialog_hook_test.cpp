/*
 * Drives the common dialog object, its hook procedure, the help engine and the memory block class
 * without real windows. A scripted backend records each dialog request and runs a queued answer in
 * place of the user; that answer sends window messages through the request's hook, and the hook
 * turns them into events on the dialog object. Queue the answer before the Show call, since it
 * runs inside that call. The hook has an owner only while a hooked dialog is open. Help calls go
 * to a recording engine installed for the length of one test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "components/c_memory.h"
#include "components/common_dialog.h"
#include "components/dialog_hook.h"
#include "components/help_engine.h"
#include "platform/run_time_error.h"
#include "support/scripted_dialog_backend.h"

namespace tavex {
namespace {

using testing::ScriptedDialogBackend;

// Windows of the scripted backend: a dialog, a window inside it and an owner.
int g_dialog, g_inside, g_owner;
// The handles are addresses of three separate ints, so they are distinct and not null. Only their
// identity matters; the ints are never read here.
DialogWindow const kDialog = &g_dialog;
DialogWindow const kInside = &g_inside;
DialogWindow const kOwner = &g_owner;

// Records the events of a dialog object as text, in order.
void Record(cCommonDialog& dialog, std::vector<std::string>& events, int refuse_ok = 0) {
  // The handlers keep a reference to the caller's `events`, so that vector must live for as long
  // as the dialog can raise events.
  CommonDialogEvents& on = dialog.Events();
  // Adds " elsewhere" when an event arrives with a window other than the dialog, so a wrong handle
  // shows up as a text mismatch. It is copied into the handlers because this local is gone once
  // Record returns.
  const auto window = [](DialogWindow hDlg) { return hDlg == kDialog ? "" : " elsewhere"; };
  on.InitDialog = [&, window](DialogWindow h) {
    events.push_back("InitDialog" + std::string(window(h)));
  };
  on.FileChange = [&, window](DialogWindow h) {
    events.push_back("FileChange" + std::string(window(h)));
  };
  on.FolderChange = [&, window](DialogWindow h) {
    events.push_back("FolderChange" + std::string(window(h)));
  };
  on.TypeChange = [&, window](DialogWindow h) {
    events.push_back("TypeChange" + std::string(window(h)));
  };
  // The count of refusals sits behind a shared pointer, so copies of the handler use up the same
  // count. With 2, the first two OKs are refused and the third is taken. bCancel must arrive as
  // false, which means that a handler that leaves it alone accepts.
  on.DialogOK = [&events, refuse = std::make_shared<int>(refuse_ok)](bool& bCancel) {
    EXPECT_FALSE(bCancel);
    bCancel = *refuse > 0;
    if (*refuse > 0) --*refuse;
    events.push_back(bCancel ? "DialogOK refused" : "DialogOK");
  };
  on.DialogClose = [&] { events.push_back("DialogClose"); };
  on.WMCommand = [&](DialogWindow, uintptr_t wParam, intptr_t lParam) {
    events.push_back("WMCommand " + std::to_string(wParam) + " " + std::to_string(lParam));
  };
}

// The dialog as a user drives it: every message a hooked file dialog sends,
// OK pressed until it is taken. Returns what each message returned.
std::vector<intptr_t> PlayFileDialog(FileDialogRecord& record) {
  // One entry is kept per message, in sending order. With two refusals that makes nine: five
  // zeros, two ones for the refused OKs, a zero for the accepted one and a zero for the destroy
  // message.
  std::vector<intptr_t> results;
  const auto notify = [&](int32_t code) {
    // The header is passed by address inside lParam and lives on this stack frame, so the hook has
    // to be done with it before it returns.
    DialogNotification header{kDialog, 0, code};
    return record.Hook(kDialog, kWmNotify, 0, reinterpret_cast<intptr_t>(&header));
  };
  results.push_back(record.Hook(kDialog, kWmInitDialog, 0, 0));
  results.push_back(notify(kCdnFolderChange));
  results.push_back(notify(kCdnSelChange));
  results.push_back(notify(kCdnTypeChange));
  results.push_back(record.Hook(kDialog, kWmCommand, kIdOk, 42));
  // A non-zero answer means the OK was refused. The loop ends only when a handler accepts, so a
  // handler that always refuses would hang the test.
  while (notify(kCdnFileOk) != 0)  // refused: the dialog stays open
    results.push_back(1);
  results.push_back(0);
  results.push_back(record.Hook(kDialog, kWmDestroy, 0, 0));
  // The chosen name goes into the record after the messages, and the dialog object's Filename is
  // expected to pick it up from there.
  record.File = "/d/chosen.ftp";
  return results;
}

TEST(CommonDialogHook, FileDialogEventsInOrderAndARefusedOk) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    ScriptedDialogBackend backend;
    std::vector<intptr_t> results;
    backend.file_answers.push_back([&](FileDialogRecord& record) {
      // The owner is checked inside the answer because that is the only time it is set: it is null
      // again once the Show call has returned.
      EXPECT_NE(GetHookOwner(), nullptr);
      results = PlayFileDialog(record);
      return 1;
    });
    cCommonDialog dialog;
    std::vector<std::string> events;
    Record(dialog, events, 2);
    // Has to come before the Show call, which is where the hook and its flag bits go into the
    // request.
    dialog.SetHookDialog(true);
    save ? dialog.ShowSave() : dialog.ShowOpen();
    const FileDialogRecord& asked = save ? backend.saved.at(0) : backend.opened.at(0);
    EXPECT_EQ(asked.Hook, &DialogHookProc);
    EXPECT_EQ(asked.Flags & (kOfnEnableHook | kOfnExplorer), kOfnEnableHook | kOfnExplorer);
    // The order follows the messages sent by PlayFileDialog, with the selection change arriving as
    // "FileChange". "WMCommand 1 42" is the OK button's id and the lParam, passed on unchanged.
    EXPECT_EQ(events, (std::vector<std::string>{"InitDialog", "FolderChange", "FileChange",
                                                "TypeChange", "WMCommand 1 42", "DialogOK refused",
                                                "DialogOK refused", "DialogOK", "DialogClose"}));
    EXPECT_EQ(results, (std::vector<intptr_t>{0, 0, 0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(dialog.Filename(), "/d/chosen.ftp");
    // Once the dialog is closed nothing reaches the object any more.
    EXPECT_EQ(GetHookOwner(), nullptr);
    // A late message finds no owner, so it returns 0 and the list stays at nine events.
    EXPECT_EQ(DialogHookProc(kDialog, kWmInitDialog, 0, 0), 0);
    EXPECT_EQ(events.size(), 9u);
  }
}

TEST(CommonDialogHook, WithoutTheHookNoOwnerNoBitNoEvents) {
  ScriptedDialogBackend backend;
  backend.file_answers.push_back([](FileDialogRecord& record) {
    EXPECT_EQ(GetHookOwner(), nullptr);
    EXPECT_EQ(record.Hook, nullptr);
    // Pick returns an answer function, which is called at once with this request. The checks above
    // thus run first and the dialog still ends with a file chosen.
    return ScriptedDialogBackend::Pick("/d/a.ftp")(record);
  });
  backend.color_answers.push_back([](ColorDialogRecord& record) {
    EXPECT_EQ(record.Hook, nullptr);
    return 0;
  });
  cCommonDialog dialog;
  std::vector<std::string> events;
  Record(dialog, events);
  dialog.ShowOpen();
  EXPECT_EQ(backend.opened[0].Flags & (kOfnEnableHook | kOfnExplorer), 0u);
  dialog.ShowColor();
  EXPECT_EQ(backend.colors[0].Flags & kCcEnableHook, 0u);
  // Handlers were attached, so an empty list shows that it is the hook switch, not the lack of
  // handlers, that keeps events away.
  EXPECT_TRUE(events.empty());
  // With no handler an OK is taken.
  EXPECT_TRUE(cCommonDialog().ConfirmOK());
}

TEST(CommonDialogHook, ColourFontPrintAndPageSetupDialogsRaiseTheirEvents) {
  ScriptedDialogBackend backend;
  // Generic, because the four dialogs have different record types that all offer Hook. It returns
  // 0, as a user who cancels would.
  const auto play = [](auto& record) {
    record.Hook(kDialog, kWmInitDialog, 0, 0);
    record.Hook(kDialog, kWmCommand, kIdCancel, 7);
    record.Hook(kDialog, kWmDestroy, 0, 0);
    return 0;
  };
  backend.color_answers.push_back(play);
  backend.font_answers.push_back(play);
  backend.print_answers.push_back(play);
  backend.page_setup_answers.push_back(play);
  cCommonDialog dialog;
  std::vector<std::string> events;
  Record(dialog, events);
  dialog.SetHookDialog(true);
  dialog.ShowColor();
  dialog.ShowPrinter();
  EXPECT_EQ(backend.colors[0].Flags & kCcEnableHook, kCcEnableHook);
  // The mask covers both hook bits but only the print one is expected, so a stray setup hook bit
  // would fail the check.
  EXPECT_EQ(backend.prints[0].Flags & (kPdEnablePrintHook | kPdEnableSetupHook),
            kPdEnablePrintHook);
  const std::vector<std::string> one = {"InitDialog", "WMCommand 2 7", "DialogClose"};
  // Colour and printer dialogs each raise the same three events, so the expected list is `one`
  // twice over.
  std::vector<std::string> two = one;
  two.insert(two.end(), one.begin(), one.end());
  EXPECT_EQ(events, two);

  // The font dialog's hook, straight through the wrapper to a sink.
  events.clear();
  // The wrapper takes the backend and the event sink as arguments. The font answer queued above is
  // still waiting, since neither Show call used it.
  GCommonDialog wrapper(backend);
  FontChoice font;
  int32_t color = 0;
  uint32_t font_flags = 0;
  // False, because the queued answer cancelled; the hook events are raised all the same.
  EXPECT_FALSE(wrapper.VBChooseFont(font, 0, color, 0, 0, font_flags, true, &dialog));
  EXPECT_EQ(backend.fonts[0].Flags & kCfEnableHook, kCfEnableHook);
  EXPECT_EQ(events, one);

  // The page setup's hook, the same way.
  events.clear();
  float m[8] = {};
  int32_t paper = 0, orientation = 0, quality = 0;
  EXPECT_FALSE(wrapper.VBPageSetupDlg2(nullptr, false, false, false, false, m[0], m[1], m[2], m[3],
                                       m[4], m[5], m[6], m[7], paper, orientation, quality, 0,
                                       nullptr, 0, true, &dialog));
  EXPECT_EQ(backend.page_setups[0].Flags & kPsdEnablePageSetupHook, kPsdEnablePageSetupHook);
  EXPECT_EQ(events, one);
}

TEST(CommonDialogHook, TemplatesAreKeptAndIgnored) {
  ScriptedDialogBackend backend;
  cCommonDialog dialog;
  dialog.cdLoadLibrary("templates.dll");
  EXPECT_EQ(dialog.hInstance(), 0);  // no module holds dialog templates here
  dialog.SetTemplateName(7);
  dialog.SetFlags(kOfnEnableTemplate);
  dialog.ShowOpen();  // hInstance 0: the template bit goes
  EXPECT_EQ(backend.opened[0].Flags & kOfnEnableTemplate, 0u);

  // With an instance set, the template bit survives and the instance goes into the request
  // together with the name 7 set earlier. The flags are set again so that the result does not hang
  // on what ShowOpen left in them.
  dialog.SethInstance(5);
  dialog.SetFlags(kOfnEnableTemplate);
  dialog.ShowSave();
  EXPECT_EQ(backend.saved[0].Flags & kOfnEnableTemplate, kOfnEnableTemplate);
  EXPECT_EQ(backend.saved[0].Instance, 5);
  EXPECT_EQ(backend.saved[0].TemplateName, 7);
  // Freeing the library must leave an instance set by hand alone, so 5 stays.
  dialog.cdFreeLibrary();
  EXPECT_EQ(dialog.hInstance(), 5);

  // The short forms never pass a template.
  GCommonDialog wrapper(backend);
  std::string file, title, filter;
  int32_t index = 1;
  bool read_only = false;
  // The caller asks for a template here and the short form has to clear the bit. The request is
  // opened[1], as ShowOpen above made opened[0].
  uint32_t flags = kOfnEnableTemplate;
  wrapper.VBGetOpenFileName(file, title, false, false, read_only, false, filter, index, "", "", "",
                            nullptr, flags);
  EXPECT_EQ(backend.opened[1].Flags & kOfnEnableTemplate, 0u);
}

TEST(CommonDialogHook, CentreDialogAndItsSize) {
  const struct {
    const char* name;
    bool file_dialog;        // events come from a window inside the dialog
    DialogWindow centre_to;  // null: the work area
    std::optional<DialogRect> work_area;
    DialogRect screen;
    bool moved;
    int32_t x, y;
  } cases[] = {
      {"on the owner", false, kOwner, DialogRect{0, 30, 1600, 1000}, {}, true, 350, 300},
      {"on the work area", false, nullptr, DialogRect{0, 30, 1600, 1000}, {}, true, 650, 415},
      {"a file dialog", true, nullptr, DialogRect{100, 0, 1100, 600}, {}, true, 450, 200},
      {"on the screen", false, nullptr, std::nullopt, {0, 0, 1024, 768}, true, 362, 284},
      {"nowhere", false, nullptr, std::nullopt, {}, false, 100, 100},
      {"an owner without a window",
       false,
       kInside,
       DialogRect{0, 0, 800, 600},
       {},
       false,
       100,
       100},
  };
  // The new corner is the target's corner plus half the spare room. On the work area, x = (1600 -
  // 300) / 2 = 650 and y = 30 + (970 - 200) / 2 = 415. The work area is used when no window is
  // given, then the screen; with neither, nothing moves. An owner whose rectangle is unknown also
  // means no move, even though a work area is there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogBackend backend;
    backend.windows[kDialog] = {100, 100, 400, 300};  // 300 x 200
    backend.windows[kOwner] = {0, 0, 1000, 800};
    // For a file dialog the handle given is a window inside the dialog, and its frame is the
    // window that has to move.
    if (c.file_dialog) backend.frames[kInside] = kDialog;
    backend.work_area = c.work_area;
    backend.screen = c.screen;
    backend.file_answers.push_back(ScriptedDialogBackend::Pick("/d/a"));
    cCommonDialog dialog;
    // ShowOpen is called only to mark the object as showing a file dialog; CentreDialog and
    // GetDialogSize then work on the frame of the handle they get.
    if (c.file_dialog) dialog.ShowOpen();  // the file-dialog flag
    if (!c.file_dialog) backend.windows.erase(kInside);
    dialog.CentreDialog(c.file_dialog ? kInside : kDialog, c.centre_to);
    EXPECT_EQ(backend.moves.size(), c.moved ? 1u : 0u);
    int32_t left = 0, top = 0, width = 0, height = 0;
    // Asked with the same handle that was centred. For a file dialog that is the inner window, yet
    // the frame's 300 x 200 must come back.
    dialog.GetDialogSize(c.file_dialog ? kInside : kDialog, left, top, width, height);
    EXPECT_EQ(left, c.x);
    EXPECT_EQ(top, c.y);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
  }
}

// A help engine that records the commands it gets.
class RecordingHelp : public HelpEngine {
 public:
  // Installs itself for its own lifetime, and the destructor puts null back. A second one alive at
  // the same time would replace the first, and destroying either would leave none installed.
  RecordingHelp() { InstallHelpEngine(this); }
  ~RecordingHelp() override { InstallHelpEngine(nullptr); }
  bool WinHelp(DialogOwner owner, const std::string& file, uint32_t command,
               const void* data) override {
    Call call{owner, file, command, "", {}};
    // What `data` points to depends on the command: a position block for kHelpSetWinPos, otherwise
    // a C string or null. Reading one as the other would give garbage, so the command is tested
    // first.
    if (command == kHelpSetWinPos) {
      EXPECT_TRUE(ReadHelpWindowInfo(data, call.place));
    } else if (data) {
      call.topic = static_cast<const char*>(data);
    }
    calls.push_back(call);
    // Setting `error` makes later calls report failure, with LastError giving the same code. The
    // call is recorded either way.
    return error == 0;
  }
  int LastError() const override { return error; }

  struct Call {
    DialogOwner owner;
    std::string file;
    uint32_t command;
    std::string topic;
    HelpWindowInfo place;
  };
  std::vector<Call> calls;
  int error = 0;
};

TEST(CommonDialogHook, ShowHelpCommandsTopicsAndErrors) {
  RecordingHelp help;
  cCommonDialog dialog;
  dialog.SetHwnd(kOwner);
  dialog.SetHelpFile("Tavex.html");
  dialog.SetHelpContext("Test Formula");
  dialog.SetHelpKey("strength");
  const struct {
    int32_t command;
    const char* topic;
  } cases[] = {{1, "Test Formula"},
               {8, "Test Formula"},
               {257, "strength"},
               {261, "strength"},
               {3, ""},
               {11, ""},
               {2, ""}};
  // Commands 1 and 8 send the context, 257 and 261 send the keyword, and 3, 11 and 2 send no topic
  // although both properties are set.
  for (const auto& c : cases) {
    dialog.SetHelpCommand(c.command);
    dialog.ShowHelp();
    ASSERT_FALSE(help.calls.empty());
    EXPECT_EQ(help.calls.back().command, static_cast<uint32_t>(c.command));
    EXPECT_EQ(help.calls.back().topic, c.topic) << c.command;
    EXPECT_EQ(help.calls.back().owner, kOwner);
    EXPECT_EQ(help.calls.back().file, "Tavex.html");
  }
  // The keyword-table and window-position commands are refused before the
  // engine hears of them.
  const size_t calls = help.calls.size();
  // ADD_FAILURE catches a ShowHelp that returns normally; the unchanged call count afterwards
  // shows that the refusal came before the engine was called.
  for (const int32_t command : {513, 515}) {
    dialog.SetHelpCommand(command);
    try {
      dialog.ShowHelp();
      ADD_FAILURE() << "no error for " << command;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number(), kErrInvalidHelpCommand);
      EXPECT_EQ(error.description(), "Invalid WinHelp Command Passed to ShowHelp function.");
      EXPECT_EQ(error.source(), "Tavex.cCommonDialog");
    }
  }
  EXPECT_EQ(help.calls.size(), calls);
  // A command that fails raises the engine's error code with its text.
  help.error = ENOENT;
  // Command 3 succeeded in the loop above, so the error raised now comes from the engine's failure
  // and not from the command.
  dialog.SetHelpCommand(3);
  try {
    dialog.ShowHelp();
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), ENOENT);
    EXPECT_EQ(error.description(), std::strerror(ENOENT));
    EXPECT_EQ(error.source(), "Tavex.cCommonDialog");
  }
  // The help window's place goes over as its 26-byte block.
  help.error = 0;
  // The arguments are x, y, width, height and the show state, in that order. The error was cleared
  // first so that the engine reports success again.
  dialog.SetHelpPosition(512, 0, 512, 1024, 1);
  ASSERT_EQ(help.calls.back().command, kHelpSetWinPos);
  const HelpWindowInfo& place = help.calls.back().place;
  EXPECT_EQ(place.x, 512);
  EXPECT_EQ(place.y, 0);
  EXPECT_EQ(place.dx, 512);
  EXPECT_EQ(place.dy, 1024);
  EXPECT_EQ(place.wMax, 1);
}

TEST(CommonDialogHook, MemoryBlocks) {
  cMemory memory;
  EXPECT_EQ(memory.Handle(), 0u);
  EXPECT_EQ(memory.Pointer(), nullptr);
  EXPECT_FALSE(memory.LockMemory());
  EXPECT_EQ(memory.Size(), 0u);
  // Until a block is allocated the object has handle 0, size 0, no pointer, and nothing to lock.
  ASSERT_TRUE(memory.AllocateMemory(26, 64));
  EXPECT_NE(memory.Handle(), 0u);
  EXPECT_EQ(memory.Size(), 26u);
  auto* bytes = static_cast<uint8_t*>(memory.Pointer());  // locks it
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::count(bytes, bytes + 26, 0), 26);  // zero-filled
  EXPECT_FALSE(memory.LockMemory());                // locked already: the address stays
  EXPECT_EQ(memory.Pointer(), bytes);
  memory.UnlockMemory();
  // True reports a newly taken lock, so it succeeds again only after UnlockMemory. The pointer is
  // fetched afresh afterwards, as the old address need not outlast the unlock.
  EXPECT_TRUE(memory.LockMemory());
  bytes = static_cast<uint8_t*>(memory.Pointer());
  bytes[0] = 7;

  // A block given up lives on in another owner.
  const uintptr_t handle = memory.Handle();
  // Gives the block up without freeing it and sets the handle to 0, which is why the handle was
  // saved first. Exactly one object must own the block from here on.
  memory.ReleaseDontFreeMemory();
  EXPECT_EQ(memory.Handle(), 0u);
  cMemory other;
  other.SetHandle(handle);
  EXPECT_EQ(other.Size(), 26u);
  EXPECT_EQ(static_cast<uint8_t*>(other.Pointer())[0], 7);
  // The new owner frees the block. The size of 26 and the byte 7 seen above show that it was the
  // same block, not a copy.
  other.FreeMemory();
  EXPECT_EQ(other.Handle(), 0u);
  // A negative size is refused with false.
  EXPECT_FALSE(other.AllocateMemory(-1, 0));
}

TEST(CommonDialogHook, FontPropertiesAreKeptOnly) {
  ScriptedDialogBackend backend;
  cCommonDialog dialog;
  EXPECT_EQ(dialog.FontName(), "");  // created empty
  dialog.SetFont({"DejaVu Sans", 10.5});
  // 10.5 lies midway between 10 and 11 and goes to the even 10, where ordinary rounding up would
  // give 11.
  EXPECT_EQ(dialog.FontSize(), 10);  // read rounded, halves to even
  dialog.SetFontSize(12);
  dialog.SetFontBold(true);
  dialog.SetFontItalic(true);
  dialog.SetFontUnderline(true);
  dialog.SetFontStrikethru(true);
  dialog.SetFontColor(0x00FF00);
  dialog.SetMin(8);
  dialog.SetMax(24);
  // No dialog reads or changes them.
  dialog.ShowColor();
  // The colour and printer dialogs run after every property is set, so the checks below would
  // catch either one overwriting a font value or opening the font dialog.
  dialog.ShowPrinter();
  EXPECT_TRUE(backend.fonts.empty());
  EXPECT_EQ(dialog.FontName(), "DejaVu Sans");
  EXPECT_EQ(dialog.FontSize(), 12);
  EXPECT_TRUE(dialog.FontBold());
  EXPECT_TRUE(dialog.FontItalic());
  EXPECT_TRUE(dialog.FontUnderline());
  EXPECT_TRUE(dialog.FontStrikethru());
  EXPECT_EQ(dialog.FontColor(), 0x00FF00);
  EXPECT_EQ(dialog.Min(), 8);
  EXPECT_EQ(dialog.Max(), 24);
}

}  // namespace
}  // namespace tavex
