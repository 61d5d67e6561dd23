#include "shell/ui/rich_edit_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "components/ui/printer.h"
#include "platform/file_io.h"
#include "platform/ui/message_host.h"
#include "platform/ui/open_document.h"
#include "platform/ui/settings.h"
#include "shell/viewer_document.h"
#include "support/files_in.h"
#include "support/recording_host.h"
#include "support/scripted_dialog_backend.h"
#include "support/temp_folder.h"
#include "support/ui/documents_opened.h"
#include "support/ui/failing_allocations.h"
#include "support/ui/http_test_server.h"
#include "support/ui/out_of_memory_messages.h"
#include "support/ui/pdf_text.h"
#include "support/ui/text_points.h"
#include "support/ui/wait_for.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using namespace std::string_literals;
using testing::ScriptedDialogBackend;

constexpr char kSaveQuestion[] = "Do you want to save changes to this document?";

// A context without a main window: a program folder, the theme and a recorded host.
class ViewerContext : public ChildContext {
 public:
  AppState& state() override { return state_; }
  Host& host() override { return messages ? *messages : host_; }
  std::string selectedWeekLabel() const override { return ""; }
  rt::CivilDate today() const override { return {2001, 10, 9}; }
  void GetFormulaSettings() override {}
  void HideFormulaEditor() override {}
  void RefreshActiveChild(bool) override {}
  void UnloadAllForms() override {}
  QWidget* ownerWindow() override { return owner; }

  AppState state_;
  testing::RecordingHost host_;
  QWidget* owner = nullptr;
  Host* messages = nullptr;  // the program's host in place of the recorder
};

// A document of two paragraphs: "Bold start" (the first word bold), "second line".
RtfDocument SmallDocument() {
  RtfDocument d;
  RtfFormat bold;
  bold.Bold = true;
  d.Paragraphs.emplace_back().Append("Bold", bold);
  d.Paragraphs.back().Append(" start", {});
  d.Paragraphs.emplace_back().Append("second line", {});
  return d;
}

class RichEditWindowTest : public ::testing::Test, public testing::DocumentsOpened {
 protected:
  void SetUp() override {
    OpenSettingsStore()->clear();
    context.state_.session.ProgramFolder = folder.path();
  }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // The viewer as a caller shows it, on ViewerFile; shown without a modal loop.
  std::unique_ptr<RichEditWindow> Show(const fs::path& file) {
    context.state_.ViewerFile = file.string();
    auto viewer = std::make_unique<RichEditWindow>(context);
    viewer->show();
    QApplication::setActiveWindow(viewer.get());
    return viewer;
  }
  // Types UTF-8 text at the end of the document, a key a character.
  static void TypeAtEnd(RichEditWindow& viewer, const char* text) {
    viewer.edtMain()->moveCursor(QTextCursor::End);
    for (const QChar c : QString::fromUtf8(text)) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(viewer.edtMain(), &press);
    }
  }
  static void Press(RichEditWindow& viewer, int position) {
    const QPoint point = testing::CharacterPoint(*viewer.edtMain(), position);
    QTest::mousePress(viewer.edtMain()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(viewer.edtMain()->viewport(), Qt::LeftButton, {}, point);
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const auto& q : context.host_.questions)
      texts.push_back(q.text);
    return texts;
  }

  testing::TempFolder folder;
  ViewerContext context;
  ScriptedDialogBackend dialogs;
};

TEST_F(RichEditWindowTest, LoadsByWhatTheFileHoldsUnderItsCaption) {
  const fs::path rtf = Write("report.txt", WriteRtf(SmallDocument()));
  const fs::path text = Write("notes.rtf", "{not rtf} caf\xE9\r\nline two");
  auto viewer = Show(rtf);
  EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + rtf.string()));
  EXPECT_EQ(viewer->edtMain()->Contents(), SmallDocument());
  EXPECT_EQ(viewer->FileName(), rtf.string());
  EXPECT_FALSE(viewer->edtMain()->Modified());
  const auto size = std::to_string(fs::file_size(rtf));
  EXPECT_EQ(viewer->lblLoadStatus()->text().toStdString(), "Load: " + size + " of " + size);
  EXPECT_EQ(viewer->cboStyle()->count(), 3);
  EXPECT_EQ(viewer->cboStyle()->itemText(2), "WYSIWYG");
  EXPECT_EQ(viewer->cboStyle()->currentIndex(), 0);

  viewer = Show(text);
  EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + text.string()));
  EXPECT_EQ(viewer->edtMain()->toPlainText(), "{not rtf} café\nline two");
  EXPECT_EQ(viewer->edtMain()->Contents(), ReadPlainText("{not rtf} caf\xE9\r\nline two"));

  // A file that cannot be read: the message, and still its caption.
  const fs::path missing = folder.path() / "missing.rtf";
  viewer = Show(missing);
  ASSERT_EQ(context.host_.messages.size(), 1u);
  EXPECT_EQ(context.host_.messages[0].text, "Error! File not found [53]");
  EXPECT_EQ(context.host_.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + missing.string()));
  EXPECT_EQ(viewer->FileName(), "");
  // A name with a character that turns the text around: by its code in the
  // caption, the file itself read.
  const fs::path turned = Write("rtl\u202Eftr.rtf", WriteRtf(SmallDocument()));
  context.host_.messages.clear();
  viewer = Show(turned);
  EXPECT_TRUE(context.host_.messages.empty());
  EXPECT_EQ(viewer->windowTitle().toStdString(),
            "Editing " + (folder.path() / "rtl<U+202E>ftr.rtf").string());
  EXPECT_EQ(viewer->FileName(), turned.string());
  EXPECT_EQ(viewer->edtMain()->Contents(), SmallDocument());
}

TEST_F(RichEditWindowTest, SaveAsWritesRtfOrWindows1252TextByTheName) {
  const fs::path rtf = Write("picks.rtf", WriteRtf(SmallDocument()));
  auto viewer = Show(rtf);
  TypeAtEnd(*viewer, " \xE2\x82\xAC\xC3\xA9");  // " €é"
  const fs::path upper = folder.path() / "X.RTF";
  const fs::path lower = folder.path() / "x.txt";
  dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(upper.string()));
  viewer->mnuFile(3)->trigger();
  ASSERT_EQ(dialogs.saved.size(), 1u);
  EXPECT_EQ(dialogs.saved[0].Title, "Choose File To Save As");
  EXPECT_EQ(dialogs.saved[0].DefaultExt, "RTF");
  EXPECT_NE(dialogs.saved[0].Flags & kOfnOverwritePrompt, 0u);
  EXPECT_EQ(dialogs.saved[0].Filter,
            "RichText Documents (*.RTF)\0*.RTF\0Text Documents (*.TXT)\0*.TXT\0All Files "
            "(*.*)\0*.*\0\0"s);
  RtfDocument expected = SmallDocument();
  expected.Paragraphs[1].Append(" \xE2\x82\xAC\xC3\xA9", {});
  EXPECT_EQ(ReadFileBytes(upper), WriteRtf(expected));
  EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + upper.string()));
  EXPECT_EQ(viewer->FileName(), upper.string());
  EXPECT_FALSE(viewer->edtMain()->Modified());
  EXPECT_EQ(viewer->lblLoadStatus()->text().toStdString(),
            "Save: " + std::to_string(fs::file_size(upper)) + " of " +
                std::to_string(fs::file_size(upper)));

  dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(lower.string()));
  viewer->mnuFile(3)->trigger();
  EXPECT_EQ(ReadFileBytes(lower), "Bold start\r\nsecond line \x80\xE9");

  // Save rewrites the remembered file through a new file renamed over it.
  struct stat before {};
  ASSERT_EQ(stat(lower.c_str(), &before), 0);
  TypeAtEnd(*viewer, "!");
  viewer->mnuFile(2)->trigger();
  EXPECT_EQ(dialogs.saved.size(), 2u);  // no dialog
  EXPECT_EQ(ReadFileBytes(lower), "Bold start\r\nsecond line \x80\xE9!");
  struct stat after {};
  ASSERT_EQ(stat(lower.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  std::set<std::string> names;  // no temporary file is left behind
  for (const auto& entry : fs::directory_iterator(folder.path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"picks.rtf", "X.RTF", "x.txt"}));

  // A cancelled dialog saves nothing and changes nothing.
  TypeAtEnd(*viewer, "?");
  viewer->mnuFile(3)->trigger();
  EXPECT_TRUE(viewer->edtMain()->Modified());
  EXPECT_EQ(viewer->FileName(), lower.string());
}

TEST_F(RichEditWindowTest, NothingIsAskedWhileNothingChanged) {
  const fs::path rtf = Write("a.rtf", WriteRtf(SmallDocument()));
  const fs::path other = Write("b.txt", "other");
  auto viewer = Show(rtf);
  viewer->mnuFile(0)->trigger();  // New
  EXPECT_EQ(viewer->windowTitle(), "New Document");
  EXPECT_EQ(viewer->edtMain()->toPlainText(), "");
  EXPECT_EQ(viewer->FileName(), "");  // so Save asks for a name
  dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(other.string()));
  viewer->mnuFile(1)->trigger();  // Open
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_EQ(dialogs.opened[0].Title, "Choose File To Open");
  EXPECT_NE(dialogs.opened[0].Flags & kOfnFileMustExist, 0u);
  EXPECT_EQ(viewer->edtMain()->toPlainText(), "other");
  EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + other.string()));
  EXPECT_TRUE(viewer->close());
  EXPECT_TRUE(context.host_.questions.empty());
  EXPECT_TRUE(dialogs.saved.empty());

  // Save after New asks for a name rather than overwriting the last file.
  viewer = Show(rtf);
  viewer->mnuFile(0)->trigger();
  TypeAtEnd(*viewer, "new text");
  viewer->mnuFile(2)->trigger();  // the dialog is cancelled
  EXPECT_EQ(dialogs.saved.size(), 1u);
  EXPECT_EQ(ReadFileBytes(rtf), WriteRtf(SmallDocument()));
}

TEST_F(RichEditWindowTest, AnEditedDocumentAsksOnNewOpenAndClose) {
  const fs::path rtf = Write("a.rtf", WriteRtf(SmallDocument()));
  for (const char* command : {"new", "open", "close", "escape"}) {
    SCOPED_TRACE(command);
    auto viewer = Show(rtf);
    auto run = [&] {
      const std::string name = command;
      if (name == "new") viewer->mnuFile(0)->trigger();
      if (name == "open") viewer->mnuFile(1)->trigger();
      if (name == "close") viewer->close();
      if (name == "escape") QTest::keyClick(viewer->edtMain(), Qt::Key_Escape);
    };
    TypeAtEnd(*viewer, "x");
    const QString caption = viewer->windowTitle();
    // Cancel: everything stays as it was.
    context.host_.questions.clear();
    context.host_.choices = {MsgAnswer::Cancel};
    run();
    EXPECT_EQ(Questions(), std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(context.host_.questions[0].icon, MsgIcon::Question);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), caption);
    EXPECT_EQ(viewer->edtMain()->toPlainText(), "Bold start\nsecond linex");
    EXPECT_TRUE(dialogs.opened.empty());
    // Yes: saved to the remembered file, then the command goes on.
    context.host_.choices = {MsgAnswer::Yes};
    run();
    RtfDocument saved = SmallDocument();
    saved.Paragraphs[1].Runs[0].Text += "x";
    EXPECT_EQ(ReadRtf(ReadFileBytes(rtf).value_or("")).Document, saved);
    EXPECT_EQ(viewer->isVisible(),
              std::string(command) != "close" && std::string(command) != "escape");
    std::ofstream(rtf, std::ios::binary) << WriteRtf(SmallDocument());
    dialogs.opened.clear();
  }
  // No: the changes are dropped without a save.
  auto viewer = Show(rtf);
  TypeAtEnd(*viewer, "y");
  context.host_.choices = {MsgAnswer::No};
  EXPECT_TRUE(viewer->close());
  EXPECT_EQ(ReadFileBytes(rtf), WriteRtf(SmallDocument()));
}

TEST_F(RichEditWindowTest, TypingThenMovingMarksTheCaptionAndNamesTheUndo) {
  const fs::path text = Write("log.txt", "one\r\ntwo\r\nthree");
  auto viewer = Show(text);
  viewer->edtMain()->moveCursor(QTextCursor::End);
  EXPECT_EQ(viewer->lblStatus()->text(), "Char: 13 Line 3 of 3");
  const QString caption = viewer->windowTitle();
  viewer->editMenu()->aboutToShow();
  EXPECT_EQ(viewer->mnuEdit(0)->text(), "&Undo");
  EXPECT_FALSE(viewer->mnuEdit(0)->isEnabled());
  EXPECT_FALSE(viewer->mnuEdit(3)->isEnabled());  // Cut: nothing selected
  QTest::keyClicks(viewer->edtMain(), "ab");
  QTest::keyClick(viewer->edtMain(), Qt::Key_Up);
  EXPECT_EQ(viewer->windowTitle(), caption + " (Modifed) *");
  QTest::keyClick(viewer->edtMain(), Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(viewer->windowTitle(), caption + " (Modifed) *");  // marked once
  EXPECT_EQ(viewer->lblStatus()->text(), "selection: 3 Chars (4) Line 2 of 3");
  viewer->editMenu()->aboutToShow();
  EXPECT_EQ(viewer->mnuEdit(0)->text(), "&Undo Typing");
  EXPECT_TRUE(viewer->mnuEdit(0)->isEnabled());
  EXPECT_EQ(viewer->mnuEdit(1)->text(), "&Redo");
  EXPECT_FALSE(viewer->mnuEdit(1)->isEnabled());
  EXPECT_TRUE(viewer->mnuEdit(3)->isEnabled());
  EXPECT_TRUE(viewer->mnuEdit(6)->isEnabled());
  viewer->mnuEdit(6)->trigger();  // Clear
  viewer->editMenu()->aboutToShow();
  EXPECT_EQ(viewer->mnuEdit(0)->text(), "&Undo Delete");
  viewer->mnuEdit(0)->trigger();
  viewer->editMenu()->aboutToShow();
  EXPECT_EQ(viewer->mnuEdit(0)->text(), "&Undo Typing");
  EXPECT_EQ(viewer->mnuEdit(1)->text(), "&Redo Delete");
  EXPECT_EQ(viewer->edtMain()->toPlainText(), "one\ntwo\nthreeab");
}

TEST_F(RichEditWindowTest, ASecondClickOnTheTickedBoxRemovesTheHighlight) {
  auto viewer = Show(Write("a.rtf", WriteRtf(SmallDocument())));
  QTextCursor cursor = viewer->edtMain()->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  viewer->edtMain()->setTextCursor(cursor);
  HighlightBoxes* boxes = viewer->highlightBoxes();
  EXPECT_EQ(boxes->TickBox(), -1);
  QTest::mouseClick(boxes->picHighlight(1), Qt::LeftButton);
  EXPECT_EQ(boxes->TickBox(), 1);
  EXPECT_TRUE(boxes->imgTick()->isVisible());
  EXPECT_EQ(viewer->edtMain()->Contents().Paragraphs[0].Runs[0].Format.Highlight,
            (ColorRgb{0x80, 0xFF, 0x80}));
  // Another box moves the tick; a click on the tick is one on its box.
  QTest::mouseClick(boxes->picHighlight(0), Qt::LeftButton);
  EXPECT_EQ(boxes->TickBox(), 0);
  EXPECT_EQ(viewer->edtMain()->SelectionHighlight(), QColor(255, 255, 0));
  QTest::mouseClick(boxes->imgTick(), Qt::LeftButton);
  EXPECT_EQ(boxes->TickBox(), -1);
  EXPECT_FALSE(boxes->imgTick()->isVisible());
  EXPECT_EQ(viewer->edtMain()->Contents(), SmallDocument());
  // Moving onto highlighted text shows the tick in its box.
  QTest::mouseClick(boxes->picHighlight(3), Qt::LeftButton);
  viewer->edtMain()->moveCursor(QTextCursor::End);
  EXPECT_EQ(boxes->TickBox(), -1);
  viewer->edtMain()->setTextCursor(cursor);
  EXPECT_EQ(boxes->TickBox(), 3);
}

TEST_F(RichEditWindowTest, EditingProtectedTextAsks) {
  auto viewer = Show(Write("a.rtf", WriteRtf(SmallDocument())));
  QTextCursor cursor = viewer->edtMain()->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  viewer->edtMain()->setTextCursor(cursor);
  viewer->mnuFormat(3)->trigger();  // Protect
  EXPECT_TRUE(viewer->mnuFormat(3)->isChecked());
  const RtfFormat locked = viewer->edtMain()->Contents().Paragraphs[0].Runs[0].Format;
  EXPECT_TRUE(locked.Protected);
  EXPECT_EQ(locked.Color, (ColorRgb{0x99, 0x99, 0x66}));
  cursor.setPosition(2);
  viewer->edtMain()->setTextCursor(cursor);
  context.host_.answers = {false, true};
  QTest::keyClick(viewer->edtMain(), Qt::Key_X);
  EXPECT_EQ(viewer->edtMain()->toPlainText().left(5), "Bold ");
  QTest::keyClick(viewer->edtMain(), Qt::Key_X);
  EXPECT_EQ(viewer->edtMain()->toPlainText().left(6), "Boxld ");
  ASSERT_EQ(context.host_.questions.size(), 2u);
  EXPECT_EQ(context.host_.questions[0].text, "Are you sure you want to edit this modified text?");
  EXPECT_EQ(context.host_.questions[0].icon, MsgIcon::Question);
}

TEST_F(RichEditWindowTest, EditorBackgroundSettingRoundTrips) {
  const Setting<std::string> stored{"Settings", "EditorBG", ""};
  fs::create_directories(folder.path() / "images");
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  ASSERT_TRUE(
      picture.save(QString::fromStdString((folder.path() / "images" / "dal.gif").string()), "PNG"));
  context.state_.theme.ThemePictureFile = (folder.path() / "images" / "dal.gif").string();
  const fs::path file = Write("a.txt", "text");
  auto shows_picture = [](RichEditWindow& viewer) {
    return viewer.edtMain()->viewport()->palette().brush(QPalette::Base).style() ==
           Qt::TexturePattern;
  };
  auto viewer = Show(file);
  EXPECT_TRUE(viewer->chkBackground()->isChecked());  // "1" when nothing is stored
  EXPECT_TRUE(shows_picture(*viewer));
  viewer->chkBackground()->click();
  EXPECT_FALSE(shows_picture(*viewer));
  viewer->close();
  EXPECT_EQ(stored.get(), "0");
  viewer = Show(file);
  EXPECT_FALSE(viewer->chkBackground()->isChecked());
  EXPECT_FALSE(shows_picture(*viewer));
  viewer->chkBackground()->click();
  EXPECT_TRUE(shows_picture(*viewer));
  viewer->close();
  EXPECT_EQ(stored.get(), "1");
  EXPECT_TRUE(Show(file)->chkBackground()->isChecked());
}

TEST_F(RichEditWindowTest, LinksOpenOnAPressAndNeverStartAProgram) {
  const fs::path tool = Write("tool", "#!/bin/sh\ntouch ran.txt\n");
  fs::permissions(tool, fs::perms::owner_all);
  RtfDocument d;
  RtfFormat local;
  local.Link = tool.string();
  d.Paragraphs.emplace_back().Append("Web: http://www.tavex.example/picks.htm now", {});
  d.Paragraphs.emplace_back().Append("Tool", local);
  auto viewer = Show(Write("links.rtf", WriteRtf(d)));
  Press(*viewer, 10);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "http://www.tavex.example/picks.htm");
  EXPECT_EQ(shows[0], 4);
  EXPECT_TRUE(context.host_.messages.empty());
  // A program on this computer: refused, whatever its name.
  Press(*viewer, 46);
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(context.host_.messages.size(), 1u);
  EXPECT_NE(context.host_.messages[0].text.find(tool.string()), std::string::npos);
  EXPECT_FALSE(fs::exists(folder.path() / "ran.txt"));
}

TEST_F(RichEditWindowTest, AProgramLinkIsDownloadedAndNeverStarted) {
  testing::TempFolder site;
  const std::string program("MZ\x90\x00 a program", 13);
  std::ofstream(site.path() / "setup.EXE", std::ios::binary) << program;
  testing::HttpTestServer server(site.path());
  RtfDocument d;
  RtfFormat link;
  link.Link = server.Url("setup.EXE").toStdString();
  d.Paragraphs.emplace_back().Append("Download", link);
  auto viewer = Show(Write("update.rtf", WriteRtf(d)));
  Press(*viewer, 3);
  ASSERT_TRUE(testing::WaitFor("the message of the download",
                               [&] { return !context.host_.messages.empty(); }));
  const fs::path saved = folder.path() / "setup.EXE";
  EXPECT_EQ(ReadFileBytes(saved), program);
  EXPECT_EQ(fs::status(saved).permissions() &
                (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
            fs::perms::none);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(context.host_.messages.size(), 1u);
  EXPECT_EQ(context.host_.messages[0].text,
            "The program was downloaded and saved as\r\n" + saved.string() +
                "\r\nTavex does not start it: run it yourself if you trust it.");
  EXPECT_EQ(context.host_.messages[0].icon, MsgIcon::Information);
  EXPECT_FALSE(viewer->ProgBar1()->isVisible());

  // A failed download shows the control's error and hides the bar.
  link.Link = server.Url("status/404/missing.exe").toStdString();
  d.Paragraphs[0].Runs[0].Format = link;
  viewer = Show(Write("update.rtf", WriteRtf(d)));
  Press(*viewer, 3);
  ASSERT_TRUE(testing::WaitFor("the message of the failed download",
                               [&] { return context.host_.messages.size() == 2; }));
  EXPECT_FALSE(viewer->ProgBar1()->isVisible());
  EXPECT_FALSE(fs::exists(folder.path() / "missing.exe"));
  EXPECT_TRUE(opened.empty());
}

// Links a hostile page may hold: a program link is downloaded only under a
// plain name ending in ".exe", a file of that name is replaced only after a
// question, and nothing on this computer is copied. Nothing is started.
TEST_F(RichEditWindowTest, HostileProgramLinksWriteOnlyPlainNamesAndAskBeforeReplacing) {
  testing::TempFolder site;
  const std::string program("MZ\x90\x00 the new tool", 17);
  for (const char* name : {"tools.exe", "default.fla", "2001.nfl", "exe", ".exe",
                           "..default.fla.exe", "default.fla.exe"})
    std::ofstream(site.path() / name, std::ios::binary) << program;
  const fs::path local = site.path() / "local.exe";  // a program on this computer
  std::ofstream(local, std::ios::binary) << program;
  testing::HttpTestServer server(site.path());
  const std::map<std::string, std::string> users = {{"tools.exe", "the user's tool"},
                                                    {"default.fla", "the user's formula"},
                                                    {"2001.nfl", "the user's season"}};
  for (const auto& [name, bytes] : users)
    Write(name, bytes);
  const fs::path page = Write("links.rtf", "");
  auto names = [&] {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      found.insert(entry.path().filename().string());
    return found;
  };
  const std::set<std::string> before = names();
  // The viewer on a page with one link, pressed; a question gets `answer`.
  auto press = [&](const std::string& address, bool answer) {
    RtfDocument d;
    RtfFormat link;
    link.Link = address;
    d.Paragraphs.emplace_back().Append("Download", link);
    std::ofstream(page, std::ios::binary | std::ios::trunc) << WriteRtf(d);
    auto viewer = Show(page);
    context.host_ = testing::RecordingHost{};
    context.host_.answers = {answer};
    Press(*viewer, 3);
    return viewer;
  };

  const struct {
    std::string address;
    std::string refusal;  // the start of the message; empty: a question, answered No
  } cases[] = {
      {server.Url("default.fla?x=.exe").toStdString(), "A download is saved under a plain file"},
      {server.Url("2001.nfl?exe").toStdString(), "A download is saved under a plain file"},
      {server.Url("..%2f..%2fdefault.fla.exe").toStdString(),
       "A download is never saved as a hidden"},
      {server.Url("a%2f..%2fdefault.fla.exe").toStdString(),
       "A download is saved under a plain file"},
      {server.Url("..default.fla.exe").toStdString(), "A download is never saved as a hidden"},
      {server.Url(".exe").toStdString(), "A download is never saved as a hidden"},
      {server.Url("exe").toStdString(), "A download is kept only under a program's name"},
      {server.Url("x?y=/tools.exe").toStdString(), "A download is saved by file name only"},
      {"file://" + local.string(), "A program is downloaded only from a web address"},
      {"FILE:" + local.string(), "A program is downloaded only from a web address"},
      {server.Url("tools.exe").toStdString(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    auto viewer = press(c.address, false);
    if (c.refusal.empty()) {
      ASSERT_EQ(context.host_.questions.size(), 1u);
      EXPECT_EQ(context.host_.questions[0].text,
                "\"tools.exe\" is in the program folder already.\r\nReplace it with the file "
                "from the server?");
      EXPECT_TRUE(context.host_.messages.empty());
    } else {
      EXPECT_TRUE(context.host_.questions.empty());
      ASSERT_EQ(context.host_.messages.size(), 1u);
      EXPECT_TRUE(context.host_.messages[0].text.starts_with(c.refusal))
          << context.host_.messages[0].text;
    }
    EXPECT_FALSE(viewer->KvGet1()->IsPending(kProgramDownloadHandle));
    // No request was made: nothing but queued events can follow.
    testing::Settle();
    EXPECT_EQ(context.host_.messages.size(), c.refusal.empty() ? 0u : 1u);
    EXPECT_EQ(names(), before);
    for (const auto& [name, bytes] : users)
      EXPECT_EQ(ReadFileBytes(folder.path() / name), bytes) << name;
  }
  EXPECT_TRUE(opened.empty());

  // Yes replaces the user's file with the program, which is not started.
  auto viewer = press(server.Url("tools.exe").toStdString(), true);
  ASSERT_EQ(context.host_.questions.size(), 1u);
  ASSERT_TRUE(testing::WaitFor("the message of the download",
                               [&] { return !context.host_.messages.empty(); }));
  EXPECT_TRUE(context.host_.messages[0].text.starts_with("The program was downloaded"))
      << context.host_.messages[0].text;
  EXPECT_EQ(ReadFileBytes(folder.path() / "tools.exe"), program);
  EXPECT_EQ(names(), before);
  EXPECT_TRUE(opened.empty());
  // A new plain name asks nothing.
  viewer = press(server.Url("sub/../default.fla.exe").toStdString(), false);
  EXPECT_TRUE(context.host_.questions.empty());
  ASSERT_TRUE(testing::WaitFor("the message of the second download",
                               [&] { return !context.host_.messages.empty(); }));
  EXPECT_EQ(ReadFileBytes(folder.path() / "default.fla.exe"), program);
  EXPECT_EQ(ReadFileBytes(folder.path() / "default.fla"), "the user's formula");
}

// A page of one link a paragraph, each link's text four letters long.
RtfDocument LinkPage(const std::vector<std::string>& links) {
  RtfDocument d;
  for (const std::string& address : links) {
    RtfFormat link;
    link.Link = address;
    d.Paragraphs.emplace_back().Append("Link", link);
  }
  return d;
}

// The program folder's "linked.exe" is a link to a file elsewhere: the
// question names the program folder's file, and Yes replaces that name, not
// the file the link led to.
TEST_F(RichEditWindowTest, AProgramReplacesTheNameAskedAboutNeverWhatALinkLeadsTo) {
  testing::TempFolder site, elsewhere;
  const std::string program("MZ\x90\x00 the new tool", 17);
  std::ofstream(site.path() / "linked.exe", std::ios::binary) << program;
  elsewhere.Write("tool.exe", "the user's own tool");
  fs::create_symlink(elsewhere.path() / "tool.exe", folder.path() / "linked.exe");
  testing::HttpTestServer server(site.path());
  auto viewer =
      Show(Write("links.rtf", WriteRtf(LinkPage({server.Url("linked.exe").toStdString()}))));
  context.host_.answers = {true};
  Press(*viewer, 1);
  ASSERT_EQ(Questions(), std::vector<std::string>{"\"linked.exe\" is in the program folder already."
                                                  "\r\nReplace it with the file from the server?"});
  ASSERT_TRUE(testing::WaitFor("the message of the download",
                               [&] { return !context.host_.messages.empty(); }));
  const fs::path saved = folder.path() / "linked.exe";
  EXPECT_EQ(context.host_.messages[0].text, ProgramDownloadedText(saved.string()));
  EXPECT_FALSE(fs::is_symlink(saved));
  EXPECT_EQ(ReadFileBytes(saved), program);
  EXPECT_EQ(ReadFileBytes(elsewhere.path() / "tool.exe"), "the user's own tool");
  EXPECT_EQ(FilesIn(elsewhere.path()), std::set<std::string>{"tool.exe"});
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"linked.exe", "links.rtf"}));
}

// One program download at a time: a second program link says so and asks
// nothing. Cancel, beside the bar from the start, and closing the viewer
// both end the download and leave nothing of it.
TEST_F(RichEditWindowTest, OneProgramDownloadAtATimeAndCancelLeavesNothing) {
  testing::TempFolder site;
  std::ofstream(site.path() / "tools.exe") << "the new tool";
  Write("tools.exe", "the user's tool");
  testing::HttpTestServer server(site.path());
  const std::string slow = server.Url("declared/1000000/slow.exe").toStdString();
  const fs::path page =
      Write("links.rtf", WriteRtf(LinkPage({slow, server.Url("tools.exe").toStdString()})));
  const std::set<std::string> before = FilesIn(folder.path());
  auto arriving = [&] {
    return testing::WaitFor("the program arriving", [&] {
      for (const std::string& name : FilesIn(folder.path()))
        if (IsProgramTemporaryName(name)) return true;
      return false;
    });
  };
  auto viewer = Show(page);
  Press(*viewer, 1);
  EXPECT_TRUE(viewer->ProgBar1()->isVisible());
  EXPECT_TRUE(viewer->cmdCancelDownload()->isVisible());
  ASSERT_TRUE(arriving());

  context.host_.answers = {true};
  Press(*viewer, 6);  // the second link, which a question would come before
  EXPECT_TRUE(Questions().empty());
  ASSERT_EQ(context.host_.messages.size(), 1u);
  EXPECT_EQ(context.host_.messages[0].text, ProgramDownloadBusyText(slow));
  EXPECT_TRUE(viewer->KvGet1()->IsPending(kProgramDownloadHandle));

  QTest::mouseClick(viewer->cmdCancelDownload(), Qt::LeftButton);
  EXPECT_FALSE(viewer->KvGet1()->IsPending(kProgramDownloadHandle));
  EXPECT_FALSE(viewer->ProgBar1()->isVisible());
  EXPECT_FALSE(viewer->cmdCancelDownload()->isVisible());
  EXPECT_EQ(viewer->lblLoadStatus()->text(), "Download cancelled: nothing was saved.");
  EXPECT_EQ(FilesIn(folder.path()), before);
  testing::Settle();
  EXPECT_EQ(context.host_.messages.size(), 1u);  // nothing more of the cancelled download

  // The second link now asks its question.
  context.host_.answers = {false};
  Press(*viewer, 6);
  EXPECT_EQ(Questions().size(), 1u);

  // Closing the viewer in the middle of a download.
  Press(*viewer, 1);
  ASSERT_TRUE(arriving());
  viewer.reset();
  EXPECT_EQ(FilesIn(folder.path()), before);
  EXPECT_EQ(ReadFileBytes(folder.path() / "tools.exe"), "the user's tool");
}

// A download that fails names its link and says that nothing was saved: a
// transfer cut short, an empty program, one declared past the largest size
// (refused before its bytes), an error page.
TEST_F(RichEditWindowTest, AFailedProgramDownloadNamesItsLinkAndSavesNothing) {
  testing::TempFolder site;
  testing::HttpTestServer server(site.path());
  const std::set<std::string> before = {"links.rtf"};
  const struct {
    QString path;
    std::string why;
  } cases[] = {
      {"cut/4194304/cut.exe", "Trouble receiving data"},
      {"bytes/0/empty.exe", "empty.exe is empty, so it was not kept"},
      {"declared/2147483648/huge.exe", "huge.exe is larger than " +
                                           std::to_string(kLargestDownloadBytes) +
                                           " bytes, so it was not kept"},
      {"status/404/missing.exe", "The server answered 404 File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const std::string link = server.Url(c.path).toStdString();
    auto viewer = Show(Write("links.rtf", WriteRtf(LinkPage({link}))));
    context.host_ = testing::RecordingHost{};
    Press(*viewer, 1);
    ASSERT_TRUE(testing::WaitFor("the message of the download",
                                 [&] { return !context.host_.messages.empty(); }));
    EXPECT_EQ(context.host_.messages[0].text,
              "The program at\r\n\"" + link +
                  "\"\r\nwas not downloaded, and nothing was saved:\r\n" + c.why);
    EXPECT_EQ(context.host_.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(viewer->ProgBar1()->isVisible());
    EXPECT_FALSE(viewer->cmdCancelDownload()->isVisible());
    EXPECT_EQ(FilesIn(folder.path()), before);
  }
}

TEST_F(RichEditWindowTest, PrintWithoutAPrinterWritesAPdfOfTheText) {
  Printer::Reset();
  if (!Printer::Current().IsPdfFallback()) GTEST_SKIP() << "a printer is installed";
  const fs::path pdf = folder.path() / "viewer.pdf";
  Printer::SetPdfFileChooser([&] { return QString::fromStdString(pdf.string()); });
  auto viewer = Show(Write("a.rtf", WriteRtf(SmallDocument())));
  viewer->mnuFile(5)->trigger();
  const std::vector<std::string> pages = testing::PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Bold start"), std::string::npos);
  EXPECT_NE(pages[0].find("second line"), std::string::npos);
  EXPECT_TRUE(context.host_.messages.empty());
  // The print job's name.
  FILE* info = popen(("pdfinfo '" + pdf.string() + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(info, nullptr);
  std::string properties;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, info))
    properties += buffer;
  pclose(info);
  EXPECT_NE(properties.find("Title:           Test\n"), std::string::npos) << properties;
  Printer::SetPdfFileChooser(nullptr);
  Printer::Reset();
}

TEST_F(RichEditWindowTest, ViewMenuStripsAndViewModes) {
  auto viewer = Show(Write("a.txt", "text"));
  viewer->mnuView(0)->trigger();
  EXPECT_FALSE(viewer->mnuView(0)->isChecked());
  EXPECT_FALSE(viewer->picToolbar()->isVisible());
  viewer->mnuView(1)->trigger();
  EXPECT_FALSE(viewer->picStatus()->isVisible());
  viewer->mnuView(3)->trigger();  // Options does nothing
  viewer->mnuView(0)->trigger();
  EXPECT_TRUE(viewer->picToolbar()->isVisible());
  EXPECT_FALSE(viewer->picStatus()->isVisible());
  // The text spans the window less a pixel on each side, under the toolbar strip.
  QApplication::processEvents();
  EXPECT_EQ(viewer->edtMain()->x(), 1);
  EXPECT_EQ(viewer->edtMain()->width(), viewer->width() - 2);
  EXPECT_EQ(viewer->edtMain()->y(), viewer->picToolbar()->geometry().bottom() + 1);
  EXPECT_EQ(viewer->edtMain()->geometry().bottom(), viewer->height() - 1);

  const std::pair<int, QTextEdit::LineWrapMode> modes[] = {
      {1, QTextEdit::WidgetWidth}, {2, QTextEdit::FixedPixelWidth}, {0, QTextEdit::NoWrap}};
  for (const auto& [index, wrap] : modes) {
    viewer->cboStyle()->setCurrentIndex(index);
    viewer->cboStyle_Click();
    EXPECT_EQ(viewer->edtMain()->lineWrapMode(), wrap);
  }
  viewer->cboStyle()->setCurrentIndex(2);
  viewer->cboStyle_Click();
  EXPECT_GT(viewer->edtMain()->lineWrapColumnOrWidth(), 400);  // a page's printable width
}

TEST_F(RichEditWindowTest, TheHelperShowsTheFileModallyUntilClosed) {
  const fs::path file = Write("FormulaList.txt", "logged formulas");
  QWidget main;
  main.show();
  context.owner = &main;
  MessageHost messages(&main);
  context.messages = &messages;
  context.state_.ViewerFile = "earlier.rtf";
  QString title;
  bool modal = false;
  bool owned = false;
  bool messages_over_viewer = false;
  testing::WhenShown<RichEditWindow> user([&](RichEditWindow* viewer) {
    title = viewer->windowTitle();
    modal = viewer->isModal();
    owned = viewer->parentWidget() == &main;
    messages_over_viewer = messages.owner() == viewer;
    viewer->close();
  });
  ShowDocumentViewer(context, file.string());
  EXPECT_TRUE(user.Acted());
  EXPECT_EQ(context.state_.ViewerFile, file.string());
  EXPECT_EQ(title, QString::fromStdString("Editing " + file.string()));
  EXPECT_TRUE(modal);
  EXPECT_TRUE(owned);
  EXPECT_TRUE(messages_over_viewer);
  EXPECT_EQ(messages.owner(), &main);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(main.findChildren<RichEditWindow*>().isEmpty());
}

// A weekly breakdown of `lines` lines in which every other word is bold: the
// shape of the largest documents the program writes.
RtfDocument LongBreakdown(int lines) {
  RtfDocument d;
  RtfFormat plain, bold;
  plain.Font = bold.Font = "Courier New";
  bold.Bold = true;
  for (int n = 0; n < lines; ++n) {
    RtfParagraph& p = d.Paragraphs.emplace_back();
    const std::string words[] = {"Wk " + std::to_string(1 + n % 21),
                                 " Bears ",
                                 std::to_string(10 + n % 31),
                                 " Packers ",
                                 std::to_string(7 + n % 27),
                                 " line " + std::to_string(n),
                                 " pick: home"};
    for (size_t w = 0; w < std::size(words); ++w)
      p.Append(words[w], w % 2 ? bold : plain);
  }
  return d;
}

// Shows a file as a caller does and takes it to its last line as Ctrl+End does.
std::unique_ptr<RichEditWindow> ShowToTheLastLine(
    const std::function<std::unique_ptr<RichEditWindow>()>& show) {
  std::unique_ptr<RichEditWindow> viewer = show();
  QApplication::processEvents();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(viewer->edtMain(), &end);
  QApplication::processEvents();
  return viewer;
}

TEST_F(RichEditWindowTest, ADocumentOpensDownToItsLastLineWithWorkInProportionToItsSize) {
  // Breakdowns of 2,400 and four times as many lines (100 KB and 400 KB of
  // RTF, runs alternately bold), each shown down to its last line. A cost
  // per run or per line that grew with the document (it took some 25 s for
  // a 10 MB one) gives the larger some sixteen times the work of the
  // smaller, not four. The reading has cost tests of its own; the seconds
  // of each size are in viewer_bench.
  const RtfDocument small = LongBreakdown(2'400), large = LongBreakdown(9'600);
  const fs::path small_file = Write("Small.rtf", WriteRtf(small));
  const fs::path large_file = Write("Breakdown.rtf", WriteRtf(large));
  std::unique_ptr<RichEditWindow> viewer = ShowToTheLastLine([&] { return Show(small_file); });
  const RichEdit::Work small_work = viewer->edtMain()->WorkDone();
  const auto small_characters =
      static_cast<double>(viewer->edtMain()->document()->characterCount());
  viewer = ShowToTheLastLine([&] { return Show(large_file); });
  RichEdit& edit = *viewer->edtMain();
  const RichEdit::Work large_work = edit.WorkDone();
  const auto large_characters = static_cast<double>(edit.document()->characterCount());
  const struct {
    const char* work;
    size_t small, large;
    double per_character;  // at most, in the large document
  } counts[] = {
      {"characters examined", small_work.examined, large_work.examined, 4},
      {"blocks laid out", small_work.laid_out, large_work.laid_out, 0.05},
  };
  for (const auto& c : counts) {
    EXPECT_GT(c.small, 0u) << c.work;
    EXPECT_LE(static_cast<double>(c.large),
              1.1 * static_cast<double>(c.small) * large_characters / small_characters)
        << c.work << ": " << c.small << ", then " << c.large;
    EXPECT_LE(static_cast<double>(c.large), c.per_character * large_characters) << c.work;
  }
  // Each block is laid out once; the link marker looks at what the screen
  // shows, whatever the document's length.
  EXPECT_EQ(large_work.laid_out, 9'600u);
  EXPECT_LE(large_work.looked_at, 2 * small_work.looked_at + 100)
      << small_work.looked_at << ", then " << large_work.looked_at;
  EXPECT_EQ(edit.LineCount(), 9'600);
  EXPECT_EQ(context.host_.messages.size(), 0u);
  // The last line is on the screen, as the document holds it.
  const QRect caret = edit.cursorRect();
  EXPECT_TRUE(edit.viewport()->rect().contains(caret)) << caret.y();
  const QTextBlock shown = edit.cursorForPosition(caret.center()).block();
  EXPECT_EQ(shown, edit.document()->lastBlock());
  EXPECT_EQ(shown.text().toStdString(), large.Paragraphs.back().Text());
  EXPECT_EQ(edit.Contents(), large);
}

TEST_F(RichEditWindowTest, AFourMegabyteLineShowsInPiecesWithWorkInProportionToItsSize) {
  // One paragraph of 4 MB, of addresses, of plain words and of one word:
  // unwrapped some 40,000,000 pixels wide, where the layout of one line
  // costs more than its length, without end past 8,388,607 pixels (1, 2 and
  // 3 MB took 2.4, 4.6 and 11.1 s before); the one word wrapped at words
  // would cost its length for each line. The seconds of 1 and 4 MB are in
  // viewer_bench.
  auto repeated = [](const std::string& word) {
    std::string line;
    while (line.size() < (4u << 20))
      line += word;
    return line;
  };
  const struct {
    const char* file;
    std::string line;
    bool links;
  } pages[] = {{"addresses.txt", repeated("www.ab.cd "), true},
               {"words.txt", repeated("xxx.ab.cd "), false},
               {"word.txt", std::string(4u << 20, 'x'), false}};
  for (const auto& page : pages) {
    const std::string& line = page.line;
    const fs::path file = Write(page.file, line);
    context.host_.messages.clear();
    std::unique_ptr<RichEditWindow> viewer = ShowToTheLastLine([&] { return Show(file); });
    RichEdit& edit = *viewer->edtMain();
    ASSERT_EQ(context.host_.messages.size(), 0u) << page.file;
    EXPECT_EQ(viewer->FileName(), file.string());
    // In the no-wrap view, in pieces each a line the layout holds: every
    // character laid out once, one paragraph as the file holds it.
    EXPECT_EQ(viewer->cboStyle()->currentIndex(), 0);
    EXPECT_EQ(edit.LineCount(), 1) << page.file;
    EXPECT_GE(edit.document()->blockCount(), static_cast<int>(line.size() / kPieceLength));
    edit.document()->documentLayout()->documentSize();
    size_t laid_out = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
      const QTextLayout& layout = *block.layout();
      for (int i = 0; i < layout.lineCount(); ++i) {
        laid_out += static_cast<size_t>(layout.lineAt(i).textLength());
        ASSERT_LE(layout.lineAt(i).naturalTextWidth(), RichEdit::kMaxLayoutWidth)
            << page.file << ", line " << i;
      }
    }
    EXPECT_EQ(laid_out, line.size()) << page.file;
    EXPECT_EQ(edit.Contents().Paragraphs.at(0).Text(), line) << page.file;
    // The work: each block laid out once, a few steps a character, and the
    // lines on the screen (and a few more) looked at for links, not the
    // thousand blocks of the paragraph.
    const RichEdit::Work work = edit.WorkDone();
    EXPECT_EQ(work.laid_out, static_cast<size_t>(edit.document()->blockCount())) << page.file;
    EXPECT_GE(work.examined, line.size()) << page.file;
    EXPECT_LE(work.examined, 12 * line.size()) << page.file;
    EXPECT_LE(edit.LinkMarker().LinesLookedAt(), 100) << page.file;
    EXPECT_LE(work.looked_at, 100u * static_cast<size_t>(edit.LinkMarker().Refreshes()))
        << page.file;
    // Its last address is marked on the screen.
    if (page.links) {
      ASSERT_FALSE(edit.MarkedLinks().empty());
      EXPECT_EQ(static_cast<size_t>(edit.MarkedLinks().back().end), line.size() - 1);
    } else {
      EXPECT_TRUE(edit.MarkedLinks().empty());
    }
  }
}

// The viewer's limits for the life of the object.
class ViewerLimitsFor {
 public:
  explicit ViewerLimitsFor(const DocumentLimits& limits) : saved_(ViewerLimits()) {
    SetViewerLimits(limits);
  }
  ~ViewerLimitsFor() { SetViewerLimits(saved_); }

 private:
  DocumentLimits saved_;
};

TEST_F(RichEditWindowTest, ADocumentPastALimitIsRefusedAndTheViewerStaysAsItWas) {
  const fs::path small = Write("picks.rtf", WriteRtf(SmallDocument()));
  std::string large_rtf = "{\\rtf1 large}";
  large_rtf.resize(kMaxDocumentBytes + 1, ' ');
  const std::string deep_rtf = "{\\rtf1 deep" + std::string(kMaxRtfDepth, '{');
  // Limits of a test: 256 KB of file, 256 KB held.
  DocumentLimits low;
  low.MaxHeldBytes = 256 << 10;
  low.MaxBytes = 256 << 10;
  // Results inside a field's instruction, a bold word and a plain one in each:
  // every run holds the 4 KB link.
  std::string nested = "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"" + std::string(4'000, 'a');
  for (int r = 0; r < 1'000; ++r)
    nested += "{\\fldrslt{\\b b}c}a";
  nested += "\"}}}";
  // Fields each with a target of its own, its quote left open, and no text:
  // only the reader's table of links holds them.
  std::string links = "{\\rtf1 ";
  for (int n = 0; links.size() < 200'000; ++n)
    links +=
        "{\\field{\\*\\fldinst HYPERLINK \"http://x.example/" + std::to_string(n) + "}{\\fldrslt}}";
  links += "}";
  // A megabyte of 1,000-point letters, whose layout would take minutes.
  std::string huge = "{\\rtf1\\fs2000 ";
  while (huge.size() < (1u << 20))
    huge += "xxx.ab.cd ";
  huge += "}";
  // More lines of 100-point letters than the layout can place one under
  // the other.
  std::string tall = "{\\rtf1\\fs200 ";
  for (int n = 0; n < 100'000; ++n)
    tall += "x\\par ";
  tall += "}";
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
    std::optional<DocumentLimits> limits;
  } cases[] = {
      {"large.rtf", large_rtf, " is too large to show.", {}},
      {"large.txt", std::string(kMaxDocumentBytes + 1, 'x'), " is too large to show.", {}},
      {"deep.rtf", deep_rtf, " is too deeply nested to show.", {}},
      {"nested.rtf", nested, " is too large to show.", low},
      {"links.rtf", links, " is too large to show.", low},
      {"long.txt", std::string(300 << 10, 'x'), " is too large to show.", low},
      {"ends.txt", std::string(200 << 10, '\n'), " is too large to show.", low},
      {"tall.rtf", tall, " is too large to show.", {}},
      {"huge.rtf", huge, " is too large to show.", {}},
  };
  for (const auto& c : cases) {
    const fs::path refused = Write(c.name, c.bytes);
    const std::string message = refused.string() + c.message;
    context.host_.messages.clear();
    // Opened from the File menu: the message, and the document, its name and
    // the caption stay.
    auto viewer = Show(small);
    std::optional<ViewerLimitsFor> limits;
    if (c.limits) limits.emplace(*c.limits);
    dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(refused.string()));
    viewer->mnuFile(1)->trigger();
    ASSERT_EQ(context.host_.messages.size(), 1u) << c.name;
    EXPECT_EQ(context.host_.messages[0].text, message);
    EXPECT_EQ(context.host_.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(viewer->edtMain()->Contents(), SmallDocument()) << c.name;
    EXPECT_EQ(viewer->FileName(), small.string()) << c.name;
    EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + small.string()));
    EXPECT_FALSE(viewer->edtMain()->Modified()) << c.name;
    // Shown on it: the message, an empty document and its caption.
    viewer = Show(refused);
    ASSERT_EQ(context.host_.messages.size(), 2u) << c.name;
    EXPECT_EQ(context.host_.messages[1].text, message);
    EXPECT_EQ(viewer->edtMain()->toPlainText(), "") << c.name;
    EXPECT_EQ(viewer->FileName(), "") << c.name;
    EXPECT_EQ(viewer->windowTitle(), QString::fromStdString("Editing " + refused.string()));
    // Under the program's limits the documents a test limits are shown.
    if (c.limits) {
      limits.reset();
      context.host_.messages.clear();
      viewer = Show(refused);
      EXPECT_EQ(context.host_.messages.size(), 0u) << c.name;
      EXPECT_EQ(viewer->FileName(), refused.string()) << c.name;
    }
  }
}

TEST_F(RichEditWindowTest, AnEditPastTheLimitsIsTheSizeMessageAndTheDocumentStays) {
  // A layout of a test of 20 lines, and 30 lines to paste, from the Edit
  // menu, into the document shown and into a new one.
  const fs::path file = Write("picks.rtf", WriteRtf(SmallDocument()));
  auto viewer = Show(file);
  const QString caption = viewer->windowTitle();
  LayoutLimits limits;
  limits.lines = 20;
  viewer->edtMain()->SetLimits(limits);
  QString lines;
  for (int n = 0; n < 30; ++n)
    lines += QString("line %1\n").arg(n);
  QApplication::clipboard()->setText(lines);
  const struct {
    int menu;  // of the File menu, before the paste: -1 none
    RtfDocument document;
    std::string message;
  } cases[] = {{-1, SmallDocument(), file.string() + " is too large to show."},
               {0, ReadPlainText(""), "The document is too large to show."}};
  for (const auto& c : cases) {
    if (c.menu >= 0) viewer->mnuFile(c.menu)->trigger();
    context.host_.messages.clear();
    viewer->edtMain()->moveCursor(QTextCursor::End);
    viewer->mnuEdit(5)->trigger();
    ASSERT_EQ(context.host_.messages.size(), 1u) << c.message;
    EXPECT_EQ(context.host_.messages[0].text, c.message);
    EXPECT_EQ(context.host_.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(viewer->edtMain()->Contents(), c.document) << c.message;
    EXPECT_FALSE(viewer->edtMain()->Modified()) << c.message;
    EXPECT_FALSE(viewer->windowTitle().endsWith("*")) << c.message;
  }
  EXPECT_EQ(caption, QString::fromStdString("Editing " + file.string()));
}

TEST_F(RichEditWindowTest, MemoryThatRunsOutIsAMessageAndTheViewerStaysAsItWas) {
  const fs::path small = Write("picks.rtf", WriteRtf(SmallDocument()));
  const fs::path rtf = Write("report.rtf", WriteRtf(LongBreakdown(2'000)));
  const fs::path text = Write("notes.txt", std::string(600'000, 'x'));
  for (const fs::path& file : {rtf, text}) {
    context.host_.messages.clear();
    auto viewer = Show(small);
    const size_t failed = testing::FailingAllocations::Failed();
    {
      // Nothing of 64 KB or more can be had while the file is read.
      const testing::FailingAllocations no_memory(64 << 10);
      dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(file.string()));
      viewer->mnuFile(1)->trigger();
    }
    EXPECT_GT(testing::FailingAllocations::Failed(), failed) << file;
    ASSERT_EQ(context.host_.messages.size(), 1u) << file;
    EXPECT_EQ(context.host_.messages[0].text, file.string() + " is too large to show.");
    EXPECT_EQ(viewer->edtMain()->Contents(), SmallDocument()) << file;
    EXPECT_EQ(viewer->FileName(), small.string()) << file;
    EXPECT_FALSE(viewer->edtMain()->Modified()) << file;
    // With memory again, the same file opens.
    dialogs.file_answers.push_back(ScriptedDialogBackend::Pick(file.string()));
    viewer->mnuFile(1)->trigger();
    EXPECT_EQ(context.host_.messages.size(), 1u) << file;
    EXPECT_EQ(viewer->FileName(), file.string()) << file;
  }
}

TEST_F(RichEditWindowTest, MemoryThatRunsOutInASaveNamesTheDocumentAndWritesNothing) {
  testing::OutOfMemoryMessages recorded;
  const std::vector<std::string>& said = recorded.said;
  const std::string bytes(600'000, 'x');
  const fs::path text = Write("notes.txt", bytes);
  auto viewer = Show(text);
  TypeAtEnd(*viewer, "y");
  const size_t failed = testing::FailingAllocations::Failed();
  {
    // Nothing of 64 KB or more can be had while the document is saved (Ctrl+S).
    const testing::FailingAllocations no_memory(64 << 10);
    QTest::keyClick(viewer->edtMain(), Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_GT(testing::FailingAllocations::Failed(), failed);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "There was not enough memory to finish \"Save\" in " + text.string() +
                         ", so it was ended. Nothing was written.");
  EXPECT_EQ(ReadFileBytes(text), bytes);
  EXPECT_TRUE(viewer->edtMain()->Modified());
  EXPECT_TRUE(context.host_.messages.empty());
}

}  // namespace
}  // namespace tavex
