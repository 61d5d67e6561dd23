/*
 * Checks the string helpers for filters and file names, then the open, save, colour and font
 * dialogs, both through the properties of cCommonDialog and through free functions with reference
 * arguments. A ScriptedDialogBackend in scope receives the requests and plays queued answers in
 * order; a request with none left is cancelled. Filters are written with bars and reach the dialog
 * as NUL-separated lists. The chosen pair then replaces the whole filter, so a further call needs
 * the full one set afresh. Expected strings with NULs inside need the s suffix, as a plain literal
 * would end at the first.
 */
#include "components/common_dialog.h"

#include <gtest/gtest.h>

#include "components/common_dialog_functions.h"
#include "components/g_common_dialog.h"
#include "platform/run_time_error.h"
#include "support/scripted_dialog_backend.h"

namespace tavex {
namespace {

using testing::ScriptedDialogBackend;
using namespace std::string_literals;

// Each bar or colon becomes a NUL, and two NULs close the list, even an empty one.
TEST(CommonDialog, FilterConversionAndPairs) {
  EXPECT_EQ(ConvertFilter("Formula Templates|*.ftp"), "Formula Templates\0*.ftp\0\0"s);
  EXPECT_EQ(ConvertFilter("*.01"), "*.01\0\0"s);
  EXPECT_EQ(ConvertFilter("Files: all|*.*"), "Files\0 all\0*.*\0\0"s);  // a colon splits too
  EXPECT_EQ(ConvertFilter(""), "\0\0"s);
  // 32768 is one more than a signed 16-bit number can hold; a filter this long raises an error
  // instead of being cut.
  EXPECT_THROW(ConvertFilter(std::string(32768, 'x')), RunTimeError);

  const std::string list = ConvertFilter("Text|*.txt|All|*.*");
  // Items count from 1 and consist of a description and its pattern with the NUL between them.
  // Numbers outside the list give an empty string, not an error.
  const struct {
    int n;
    std::string item;
  } cases[] = {{1, "Text\0*.txt"s}, {2, "All\0*.*"s}, {3, ""}, {0, ""}, {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ListItem(list, c.n), c.item) << c.n;
  // An entry without a partner still keeps the separator, with nothing after it.
  EXPECT_EQ(ListItem(ConvertFilter("*.01"), 1), "*.01\0"s);
  EXPECT_EQ(ListItem("", 1), "");
  EXPECT_EQ(StripNull("a\0b"s), "a");
  EXPECT_EQ(VBGetFileTitle("/home/user/default.ftp"), "default.ftp");
  EXPECT_EQ(VBGetFileTitle("default.ftp"), "default.ftp");
}

TEST(CommonDialog, ShowOpenPassesThePropertiesAndReadsTheChoiceBack) {
  ScriptedDialogBackend backend;
  // The 2 is the filter entry the user picked, which decides both FilterIndex and the pair left in
  // Filter below.
  backend.file_answers.push_back(ScriptedDialogBackend::Pick("/data/Tavex/wk02.01", 2, "wk02.01"));
  cCommonDialog dialog;
  EXPECT_EQ(dialog.FilterIndex(), 1);
  dialog.SetFilter("Formula Templates|*.ftp|Stat Files|*.01");
  dialog.SetFilterIndex(0);
  dialog.SetFilename("default.ftp");
  dialog.SetInitDir("/data/Tavex");
  dialog.SetDialogTitle("Open Template");
  dialog.SetDefaultExt("ftp");
  dialog.SetFlags(kOfnFileMustExist | kOfnHideReadOnly | kOfnEnableTemplate);
  dialog.ShowOpen();

  ASSERT_EQ(backend.opened.size(), 1u);
  const FileDialogRecord& asked = backend.opened[0];
  EXPECT_EQ(asked.Flags, kOfnFileMustExist | kOfnHideReadOnly);  // no template bit
  EXPECT_EQ(asked.Filter, "Formula Templates\0*.ftp\0Stat Files\0*.01\0\0"s);
  EXPECT_EQ(asked.FilterIndex, 1);  // 0 becomes 1 for the open dialog
  EXPECT_EQ(asked.File, "default.ftp");
  EXPECT_EQ(asked.InitialDir, "/data/Tavex");
  EXPECT_EQ(asked.Title, "Open Template");
  EXPECT_EQ(asked.DefaultExt, "ftp");

  EXPECT_EQ(dialog.Filename(), "/data/Tavex/wk02.01");
  EXPECT_EQ(dialog.FileTitle(), "wk02.01");
  EXPECT_EQ(dialog.Filter(), "Stat Files\0*.01"s);
  EXPECT_EQ(dialog.FilterIndex(), 2);
  // The stripped flag word is written back, so the caller's template bit is gone from the property
  // as well.
  EXPECT_EQ(dialog.flags(), kOfnFileMustExist | kOfnHideReadOnly);
}

// Cancel and failure both clear the properties; they differ in when an error is raised. The filter
// index depends on the dialog instead: -1 after an open, 0 after a save.
TEST(CommonDialog, CancelAndFailure) {
  const struct {
    bool save;
    bool cancel_error;
    bool fail;
    // The failure number is a bitwise OR, not a sum: 0x3003 | 13450 is 13451.
    int error;  // 0: no error
    int32_t filter_index;
  } cases[] = {
      {false, false, false, 0, -1},
      {true, false, false, 0, 0},
      {false, true, false, kErrDialogCancelled, -1},
      {true, true, false, kErrDialogCancelled, 0},
      {false, false, true, 0x3003 | 13450, -1},  // a failure raises whatever CancelError says
      {true, true, true, 0x3003 | 13450, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "save " << c.save << ", cancel error " << c.cancel_error
                                      << ", fail " << c.fail);
    ScriptedDialogBackend backend;
    backend.extended_error = 0x3003;
    backend.file_answers.push_back(c.fail ? ScriptedDialogBackend::Fail<FileDialogRecord>()
                                          : ScriptedDialogBackend::Cancel<FileDialogRecord>());
    cCommonDialog dialog;
    dialog.SetCancelError(c.cancel_error);
    dialog.SetFilename("x.ftp");
    dialog.SetFileTitle("x.ftp");
    dialog.SetFilter("Formula Templates|*.ftp");
    dialog.SetFilterIndex(0);
    dialog.SetFlags(kOfnOverwritePrompt);
    // Stays 0 if nothing is thrown, so the comparison after the catch finds both a missing and an
    // unwanted error.
    int number = 0;
    try {
      c.save ? dialog.ShowSave() : dialog.ShowOpen();
    } catch (const RunTimeError& error) {
      number = error.number();
      EXPECT_EQ(error.source(), "Tavex.cCommonDialog");
      EXPECT_EQ(error.description(), c.fail ? "" : "User selected cancel.");
    }
    EXPECT_EQ(number, c.error);
    // These hold on the throwing paths as well: the properties are emptied before the error leaves
    // the call.
    EXPECT_EQ(dialog.Filename(), "");
    EXPECT_EQ(dialog.FileTitle(), "");
    EXPECT_EQ(dialog.Filter(), "");
    EXPECT_EQ(dialog.FilterIndex(), c.filter_index);
    EXPECT_EQ(dialog.flags(), 0u);
    if (c.save) {
      ASSERT_EQ(backend.saved.size(), 1u);
      EXPECT_EQ(backend.saved[0].FilterIndex, 0);  // the save dialog passes 0 unchanged
      EXPECT_EQ(backend.saved[0].Flags, kOfnOverwritePrompt | kOfnHideReadOnly);
    }
  }
}

TEST(CommonDialog, MultipleSelection) {
  ScriptedDialogBackend backend;
  // One buffer holds the folder and then the bare names, each ended by a NUL, with one more NUL at
  // the end.
  const std::string buffer = "/data/Tavex\0wk01.01\0wk02.01\0wk03.01\0\0"s;
  backend.file_answers.push_back(ScriptedDialogBackend::Pick(buffer));
  cCommonDialog dialog;
  dialog.SetFlags(kOfnAllowMultiSelect);
  // A multiple selection must leave the title alone, whereas a single choice replaces it.
  dialog.SetFileTitle("kept");
  dialog.SetFilename(std::string(300, 'a'));  // fits the larger buffer
  dialog.ShowOpen();
  EXPECT_EQ(backend.opened[0].Flags, kOfnAllowMultiSelect | kOfnExplorer);
  EXPECT_EQ(dialog.Filename(), buffer);
  EXPECT_EQ(dialog.FileTitle(), "kept");

  std::string dir;
  std::vector<std::string> files;
  int32_t count = 0;
  // Works on the buffer ShowOpen left in Filename, so it has to come after the dialog.
  dialog.ParseMultiFileName(dir, files, count);
  EXPECT_EQ(dir, "/data/Tavex");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(files, (std::vector<std::string>{"wk01.01", "wk02.01", "wk03.01"}));

  // One name alone over 260 characters does not fit a single-file dialog.
  cCommonDialog single;
  // The setter takes the long name; ShowOpen throws before asking the backend, so the count below
  // is still 1.
  single.SetFilename(std::string(261, 'a'));
  EXPECT_THROW(single.ShowOpen(), RunTimeError);
  EXPECT_EQ(backend.opened.size(), 1u);
}

TEST(CommonDialog, ParseMultiFileName) {
  const struct {
    // Without NULs the name splits at its last slash, unless that slash comes first:
    // "/default.ftp" stays whole and has no folder. A single name ending in NULs is also kept
    // whole, path included.
    std::string filename;
    std::string dir;
    std::vector<std::string> files;
  } cases[] = {
      {"ab/c.ftp", "ab", {"c.ftp"}},
      {"/home/u/default.ftp", "/home/u", {"default.ftp"}},
      {"default.ftp", "", {"default.ftp"}},
      {"/default.ftp", "", {"/default.ftp"}},
      {"/home/u/wk01.01\0\0"s, "", {"/home/u/wk01.01"}},  // one file of a multiple selection
      {"/d\0a\0b\0\0"s, "/d", {"a", "b"}},
  };
  for (const auto& c : cases) {
    ScriptedDialogBackend backend;
    backend.file_answers.push_back(ScriptedDialogBackend::Pick(c.filename));
    cCommonDialog dialog;
    dialog.SetFlags(kOfnAllowMultiSelect);
    dialog.ShowOpen();
    std::string dir;
    std::vector<std::string> files;
    int32_t count = 0;
    dialog.ParseMultiFileName(dir, files, count);
    EXPECT_EQ(dir, c.dir) << c.filename;
    EXPECT_EQ(files, c.files) << c.filename;
    EXPECT_EQ(count, static_cast<int32_t>(c.files.size())) << c.filename;
  }
}

TEST(CommonDialog, ShowColorAndCustomColours) {
  ScriptedDialogBackend backend;
  backend.color_answers.push_back([](ColorDialogRecord& record) {
    record.RgbResult = 0x0000FF;
    record.CustColors[3] = 0x123456;
    return 1;
  });
  backend.color_answers.push_back(ScriptedDialogBackend::Cancel<ColorDialogRecord>());
  cCommonDialog dialog;
  EXPECT_EQ(dialog.CustomColor(0), 0xC0C0C0);  // filled from the system colours
  // Slots run from 0 to 15. Reading outside them gives -1, and writing outside them, as in the
  // next line, raises nothing.
  EXPECT_EQ(dialog.CustomColor(16), -1);
  dialog.SetCustomColor(-1, 5);
  dialog.SetCustomColor(15, 0x00FF00);
  // The high bit marks a system colour and the low byte is its index; it is resolved to 0xC0C0C0
  // before the dialog sees it.
  dialog.SetColor(static_cast<int32_t>(0x8000000F));  // a system colour: button face
  dialog.SetFlags(kCcAnyColor | kCcFullOpen);
  dialog.ShowColor();
  ASSERT_EQ(backend.colors.size(), 1u);
  EXPECT_EQ(backend.colors[0].RgbResult, 0xC0C0C0u);
  EXPECT_EQ(backend.colors[0].Flags, kCcAnyColor | kCcRgbInit | kCcFullOpen);
  EXPECT_EQ(backend.colors[0].CustColors[15], 0x00FF00u);
  EXPECT_EQ(dialog.Color(), 0x0000FF);
  EXPECT_EQ(dialog.CustomColor(3), 0x123456);  // the user's change is kept

  dialog.SetCancelError(true);
  dialog.SetFlags(0);
  EXPECT_THROW(dialog.ShowColor(), RunTimeError);
  // Flags of 0 ask for solid colours, while kCcAnyColor above kept that bit out; kCcRgbInit is
  // added both times.
  EXPECT_EQ(backend.colors[1].Flags, kCcSolidColor | kCcRgbInit);
  EXPECT_EQ(dialog.Color(), 0x0000FF);  // a cancel keeps the colour
}

TEST(CommonDialogFunctions, OpenAndSave) {
  ScriptedDialogBackend backend;
  const std::string filter =
      "RichText Documents (*.RTF)|*.RTF|Text Documents (*.TXT)|*.TXT|All Files (*.*)|*.*";
  backend.file_answers.push_back(ScriptedDialogBackend::Pick("/d/notes.TXT", 2, "notes.TXT"));
  std::string file, title, chosen = filter;
  bool read_only = false;
  int32_t index = 1;
  uint32_t flags = kOfnEnableHook | kOfnEnableTemplate | 2048;
  // The bool arguments become flag bits: must exist and hide read-only here, multiple selection
  // alone in the second call. The hook and template bits in `flags` are dropped, and 2048 passes
  // through.
  ASSERT_TRUE(ShowOpenDialog(file, title, true, false, read_only, true, chosen, index, "/d", "",
                             "RTF", nullptr, flags));
  EXPECT_EQ(backend.opened[0].Flags, kOfnFileMustExist | kOfnHideReadOnly | 2048u);
  EXPECT_EQ(ListItem(backend.opened[0].Filter, 3), "All Files (*.*)\0*.*"s);
  EXPECT_EQ(file, "/d/notes.TXT");
  EXPECT_EQ(title, "notes.TXT");
  EXPECT_EQ(chosen, "Text Documents (*.TXT)\0*.TXT"s);
  EXPECT_EQ(index, 2);

  // With a multiple selection only the folder comes back.
  backend.file_answers.push_back(ScriptedDialogBackend::Pick("/d\0a.rtf\0b.rtf\0\0"s));
  chosen = filter;
  flags = 0;
  ASSERT_TRUE(ShowOpenDialog(file, title, false, true, read_only, false, chosen, index, "", "", "",
                             nullptr, flags));
  EXPECT_EQ(backend.opened[1].Flags, kOfnAllowMultiSelect);  // no Explorer bit added
  EXPECT_EQ(file, "/d");

  // A cancelled save empties the filter and sets index 0.
  chosen = filter;
  index = 1;
  flags = 0;
  EXPECT_FALSE(ShowSaveDialog(file, title, true, chosen, index, "", "Choose File To Save As", "RTF",
                              nullptr, flags));
  EXPECT_EQ(backend.saved[0].Title, "Choose File To Save As");
  EXPECT_EQ(backend.saved[0].Flags, kOfnOverwritePrompt | kOfnHideReadOnly);
  EXPECT_EQ(file, "");
  EXPECT_EQ(chosen, "");
  EXPECT_EQ(index, 0);

  std::string long_name(261, 'a');
  EXPECT_THROW(ShowSaveDialog(long_name, title, true, chosen, index, "", "", "", nullptr, flags),
               RunTimeError);
}

TEST(CommonDialogFunctions, Font) {
  ScriptedDialogBackend backend;
  const FontChoice chosen{"DejaVu Serif", 14, 700, true, false, true, false};
  backend.font_answers.push_back([&](FontDialogRecord& record) {
    record.Font = chosen;
    record.Color = 0xFF;
    return 1;
  });
  FontChoice font{"DejaVu Sans", 10};
  int32_t color = 0x808080;
  uint32_t flags = 8 | 16 | 512;
  ASSERT_TRUE(ShowFontDialog(font, nullptr, color, 8, 72, flags));
  EXPECT_EQ(backend.fonts[0].Font, (FontChoice{"DejaVu Sans", 10}));
  // Screen fonts are used when the caller names no font source, a colour other than 0 turns on
  // effects, and the sizes 8 and 72 turn on the limit. The cancelled call below, with printer
  // fonts, colour 0 and sizes of 0, gets none of these three bits.
  EXPECT_EQ(backend.fonts[0].Flags, kCfScreenFonts | kCfInitToLogFont | kCfEffects | kCfLimitSize);
  EXPECT_EQ(backend.fonts[0].MinSize, 8);
  EXPECT_EQ(backend.fonts[0].MaxSize, 72);
  EXPECT_EQ(font, chosen);
  EXPECT_EQ(color, 0xFF);
  // After an accepted dialog the caller's flags are replaced by the word that was sent.
  EXPECT_EQ(flags, backend.fonts[0].Flags);

  // Cancelled: nothing changes, the flags neither. No colour: no effects.
  const FontChoice before = font;
  color = 0;
  flags = kCfPrinterFonts;
  EXPECT_FALSE(ShowFontDialog(font, nullptr, color, 0, 0, flags));
  EXPECT_EQ(backend.fonts[1].Flags, kCfPrinterFonts | kCfInitToLogFont);
  EXPECT_EQ(font, before);
  EXPECT_EQ(flags, kCfPrinterFonts);
  EXPECT_EQ(color, 0);
}

// Holds just while no backend of an earlier test is still in place. CancelError makes the cancel
// visible as a throw.
TEST(CommonDialog, WithoutABackendEveryDialogIsCancelled) {
  cCommonDialog dialog;
  dialog.SetCancelError(true);
  dialog.SetFilename("x");
  EXPECT_THROW(dialog.ShowOpen(), RunTimeError);
  EXPECT_EQ(dialog.Filename(), "");
}

}  // namespace
}  // namespace tavex
