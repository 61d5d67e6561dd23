/*
 * Opens Qt's file, colour and font dialogs through the common-dialog calls and answers them
 * through their own widgets. A WhenShown is set up before the call that opens the dialog, because
 * that call returns only after the dialog has closed; its lambda plays the user and ends by
 * accepting or rejecting. What the lambda saw is kept in locals of the test and checked
 * afterwards, together with the values that came back. The fixture installs the Qt backend and
 * fills a temporary folder with the files to choose from.
 */
#include "components/ui/qt_dialog_backend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>

#include "components/common_dialog.h"
#include "components/common_dialog_functions.h"
#include "platform/run_time_error.h"
#include "support/temp_folder.h"
#include "support/ui/wait_for.h"
#include "support/ui/when_shown.h"
#include "support/ui/window_frame.h"

namespace tavex {
namespace {

using namespace std::string_literals;
using testing::WhenShown;

// Types a file name into a file dialog, as the user would.
void Type(QFileDialog* dialog, const QString& text) {
  // The name comes from Qt's own file dialog form. A failed ASSERT leaves only this helper; the
  // lambda that called it goes on and still closes the dialog.
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(text);
}

class QtDialogs : public ::testing::Test {
 protected:
  QtDialogs() {
    InstallQtDialogBackend();
    // default.ftp matches the template filter and the two .01 files the stat filter;
    // sub/inside.ftp is there for the test that walks into a folder.
    for (const char* name : {"default.ftp", "wk01.01", "wk02.01"})
      std::ofstream(folder_.path() / name) << "x";
    std::filesystem::create_directory(folder_.path() / "sub");
    std::ofstream(folder_.path() / "sub" / "inside.ftp") << "x";
  }
  // The backend is shared by the whole program, so it is taken out again for tests that run later
  // in the same process.
  ~QtDialogs() override { InstallDialogBackend(nullptr); }

  std::string Path(const char* name) const { return (folder_.path() / name).string(); }

  testing::TempFolder folder_;
};

TEST_F(QtDialogs, OpenShowsTheFiltersAndReturnsTheChoice) {
  cCommonDialog dialog;
  // Names and patterns alternate between the bars. Qt wants each pair as one text with the
  // patterns in brackets, parted by spaces, so "*.01;*.02" must turn into "(*.01 *.02)".
  dialog.SetFilter("Formula Templates|*.ftp|Stat Files|*.01;*.02");
  // Filters are counted from 1, so 2 is "Stat Files".
  dialog.SetFilterIndex(2);
  dialog.SetInitDir(folder_.path().string());
  dialog.SetDialogTitle("Open Stat File");
  dialog.SetFlags(kOfnFileMustExist);
  QStringList filters;
  QString selected, title;
  WhenShown<QFileDialog> user([&](QFileDialog* shown) {
    filters = shown->nameFilters();
    selected = shown->selectedNameFilter();
    title = shown->windowTitle();
    EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(shown->directory().absolutePath().toStdString(), folder_.path().string());
    Type(shown, QString::fromStdString(Path("wk01.01")));
    // QFileDialog makes accept() protected while QDialog has it public, hence the cast. The call
    // is virtual, so the file dialog's own handling of the typed name still runs.
    static_cast<QDialog*>(shown)->accept();
  });
  dialog.ShowOpen();
  EXPECT_EQ(filters, (QStringList{"Formula Templates (*.ftp)", "Stat Files (*.01 *.02)"}));
  EXPECT_EQ(selected, "Stat Files (*.01 *.02)");
  EXPECT_EQ(title, "Open Stat File");
  EXPECT_EQ(dialog.Filename(), Path("wk01.01"));
  EXPECT_EQ(dialog.FileTitle(), "wk01.01");
  EXPECT_EQ(dialog.FilterIndex(), 2);
  // After the choice, Filter holds only the chosen pair, parted by a null character. The s suffix
  // keeps the expected text from ending at that null.
  EXPECT_EQ(dialog.Filter(), "Stat Files\0*.01;*.02"s);
}

// A template put into the folder under a name that holds a character that
// does not show: the folder's list shows it by its code, and picking it
// chooses that file.
TEST_F(QtDialogs, TheFolderListShowsANameByItsCodesAndPickingItChoosesThatFile) {
  // U+202E makes the text after it run right to left, so drawn as it is the name would hide its
  // real ending.
  const std::string turned = "rtl\u202Eptf.ftp";
  std::ofstream(folder_.path() / turned) << "x";
  // This name spells the code out in ordinary characters, so both files look the same in the list
  // and only their paths tell them apart.
  std::ofstream(folder_.path() / "rtl<U+202E>ptf.ftp") << "look-alike";
  cCommonDialog dialog;
  dialog.SetFilter("Formula Templates|*.ftp");
  dialog.SetInitDir(folder_.path().string());
  dialog.SetFlags(kOfnFileMustExist);
  std::vector<std::string> shown;
  WhenShown<QFileDialog> user([&](QFileDialog* open) {
    auto* list = open->findChild<QListView*>("listView");
    auto* model = open->findChild<QFileSystemModel*>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(model, nullptr);
    const QString path = QString::fromStdString(Path(turned.c_str()));
    // The two templates, "default.ftp" and the folder "sub".
    ASSERT_TRUE(testing::WaitFor("the folder listed",
                                 [&] { return list->model()->rowCount(list->rootIndex()) == 4; }));
    // What the list draws for each name.
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(folder); ++row) {
      const QModelIndex index = list->model()->index(row, 0, folder);
      QStyleOptionViewItem option;
      option.initFrom(list);
      auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegateForIndex(index));
      ASSERT_NE(delegate, nullptr);
      // The delegate's displayText is what gets drawn, so a change made there would be missed by
      // reading index.data() alone.
      shown.push_back(delegate->displayText(index.data(), option.locale).toStdString());
    }
    // The row is picked by path, since two rows show the same text. The view accepts this index
    // only because it comes from the view's own model, with no proxy between them.
    list->setCurrentIndex(model->index(path));
    static_cast<QDialog*>(open)->accept();
  });
  dialog.ShowOpen();
  // The order in which the list shows its rows is not under test.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"default.ftp", "rtl<U+202E>ptf.ftp",
                                             "rtl<U+202E>ptf.ftp", "sub"}));
  EXPECT_EQ(dialog.Filename(), Path(turned.c_str()));
}

TEST_F(QtDialogs, MultipleSelectionComesBackAsFolderAndNames) {
  cCommonDialog dialog;
  dialog.SetInitDir(folder_.path().string());
  dialog.SetFlags(kOfnAllowMultiSelect);
  WhenShown<QFileDialog> user([&](QFileDialog* shown) {
    EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
    // Several names go into the one field in quotes with spaces between, which is the form Qt's
    // dialog reads them in.
    Type(shown, "\"wk01.01\" \"wk02.01\"");
    static_cast<QDialog*>(shown)->accept();
  });
  dialog.ShowOpen();
  std::string dir;
  std::vector<std::string> files;
  int32_t count = 0;
  // Splits the stored choice into the folder and the bare names; the comparison below also holds
  // the names to the order typed.
  dialog.ParseMultiFileName(dir, files, count);
  EXPECT_EQ(dir, folder_.path().string());
  EXPECT_EQ(files, (std::vector<std::string>{"wk01.01", "wk02.01"}));
}

TEST_F(QtDialogs, SaveAddsTheDefaultExtensionAndCancelRaises) {
  std::string file, title, filter = "Formula Templates|*.ftp";
  int32_t index = 1;
  uint32_t flags = 0;
  WhenShown<QFileDialog> save([&](QFileDialog* shown) {
    EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
    // The flags are 0, so nothing asked for the overwrite question and Qt's must be switched off.
    // The second half of the test sets kOfnOverwritePrompt and expects it on.
    EXPECT_TRUE(shown->testOption(QFileDialog::DontConfirmOverwrite));
    Type(shown, QString::fromStdString(Path("mine")));
    static_cast<QDialog*>(shown)->accept();
  });
  ASSERT_TRUE(ShowSaveDialog(file, title, false, filter, index, folder_.path().string(),
                             "Save Template", "ftp", nullptr, flags));
  EXPECT_EQ(file, Path("mine.ftp"));
  EXPECT_EQ(title, "mine.ftp");

  cCommonDialog dialog;
  dialog.SetCancelError(true);
  dialog.SetFlags(kOfnOverwritePrompt);
  WhenShown<QFileDialog> cancel([](QFileDialog* shown) {
    EXPECT_FALSE(shown->testOption(QFileDialog::DontConfirmOverwrite));
    shown->reject();
  });
  try {
    // With the cancel error set, a cancel leaves ShowSave by an exception; the line after it is
    // reached only if the call returns.
    dialog.ShowSave();
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), kErrDialogCancelled);
    EXPECT_EQ(error.description(), "User selected cancel.");
  }
}

TEST_F(QtDialogs, ColourAndFont) {
  cCommonDialog dialog;
  dialog.SetColor(0x0000FF);  // red
  dialog.SetCustomColor(2, 0x00FF00);
  QColor shown_colour, shown_custom;
  WhenShown<QColorDialog> colour([&](QColorDialog* shown) {
    shown_colour = shown->currentColor();
    // Qt keeps the custom colours in static slots rather than in the dialog, so slot 2 must be
    // filled before the dialog shows, and slot 5, set here, is read back after it closes.
    shown_custom = QColorDialog::customColor(2);
    QColorDialog::setCustomColor(5, QColor(1, 2, 3));
    shown->setCurrentColor(QColor(0, 0, 255));
    static_cast<QDialog*>(shown)->accept();
  });
  dialog.ShowColor();
  EXPECT_EQ(shown_colour, QColor(255, 0, 0));
  EXPECT_EQ(shown_custom, QColor(0, 255, 0));
  EXPECT_EQ(dialog.Color(), 0xFF0000);  // blue
  // Red is the low byte: (1, 2, 3) becomes 0x03 for blue, 0x02 for green and 0x01 for red.
  EXPECT_EQ(dialog.CustomColor(5), 0x030201);

  FontChoice font{"DejaVu Sans", 10};
  int32_t color = 0;
  uint32_t flags = 0;
  WhenShown<QFontDialog> font_dialog([](QFontDialog* shown) {
    QFont chosen = shown->currentFont();
    chosen.setPointSize(40);
    chosen.setItalic(true);
    shown->setCurrentFont(chosen);
    static_cast<QDialog*>(shown)->accept();
  });
  ASSERT_TRUE(ShowFontDialog(font, nullptr, color, 6, 24, flags));
  EXPECT_EQ(font.Size, 24);  // held to the largest size allowed
  EXPECT_TRUE(font.Italic);
  EXPECT_FALSE(font.Name.empty());
}

// Waits until the file dialog lists the files of its folder.
void WaitForFiles(QFileDialog* dialog) {
  auto* list = dialog->findChild<QListView*>("listView");
  ASSERT_NE(list, nullptr);
  // Qt's file system model reads a folder in the background, so the list can still be empty just
  // after the dialog shows or changes folder.
  EXPECT_TRUE(testing::WaitFor("the folder's files listed",
                               [&] { return list->model()->rowCount(list->rootIndex()) > 0; }));
}

// Clicks a file of the file dialog's list, as the user does.
void ClickFile(QFileDialog* dialog, const QString& name) {
  WaitForFiles(dialog);
  auto* list = dialog->findChild<QListView*>("listView");
  // Searches from the first row of the current folder for the whole name and stops at one hit.
  const QModelIndexList found = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                     Qt::DisplayRole, name, 1, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
  // around it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found[0]).center());
}

// Clicks the button itself instead of calling accept(), so that the dialog's handling of the
// button is tested too.
void PressOpen(QFileDialog* dialog) {
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
}

TEST_F(QtDialogs, FileDialogEventsInOrderAndConfirmOkKeepsItOpen) {
  cCommonDialog dialog;
  dialog.SetHookDialog(true);
  dialog.SetFilter("Formula Templates|*.ftp|Stat Files|*.01");
  dialog.SetFilterIndex(2);
  dialog.SetInitDir(folder_.path().string());
  dialog.SetFlags(kOfnFileMustExist);
  std::vector<std::string> events;
  QWidget* shown_dialog = nullptr;
  int refusals = 1;
  CommonDialogEvents& on = dialog.Events();
  on.InitDialog = [&](DialogWindow hDlg) {
    // The events pass the dialog as an opaque handle that is really its QWidget. InitDialog must
    // come before the lambda below runs, which compares the two.
    shown_dialog = static_cast<QWidget*>(hDlg);
    events.push_back("InitDialog");
  };
  on.FolderChange = [&](DialogWindow) { events.push_back("FolderChange"); };
  on.FileChange = [&](DialogWindow) { events.push_back("FileChange"); };
  on.TypeChange = [&](DialogWindow) { events.push_back("TypeChange"); };
  on.DialogOK = [&](bool& bCancel) {
    // With refusals at 1 the first OK is refused and leaves 0; the second finds 0 > 0 false and
    // lets the dialog close.
    bCancel = refusals-- > 0;
    events.push_back(bCancel ? "DialogOK refused" : "DialogOK");
  };
  on.WMCommand = [&](DialogWindow, uintptr_t wParam, intptr_t) {
    events.push_back("WMCommand " + std::to_string(wParam));
  };
  on.DialogClose = [&] { events.push_back("DialogClose"); };
  bool open_after_refusal = false;
  WhenShown<QFileDialog> user([&](QFileDialog* shown) {
    EXPECT_EQ(shown_dialog, shown);
    // Another filter, then into the folder "sub", a file there, OK twice.
    auto* types = shown->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // Up moves from the second filter to the first. Without this, inside.ftp would not match
    // "*.01" and could not be clicked in the list.
    QTest::keyClick(types, Qt::Key_Up);
    // Opening a folder's name only walks into it: a button press and a folder change are reported,
    // but no DialogOK.
    Type(shown, "sub");
    PressOpen(shown);
    ClickFile(shown, "inside.ftp");
    PressOpen(shown);
    // A dialog that closes anyway has closed by then; a slow machine only
    // looks sooner.
    QTest::qWait(50);
    // Read here, while ShowOpen is still running; by the time it returns the dialog is closed in
    // either case.
    open_after_refusal = shown->isVisible();
    PressOpen(shown);
  });
  dialog.ShowOpen();
  EXPECT_TRUE(open_after_refusal);
  // Open is pressed three times, hence three "WMCommand 1": the first enters "sub", the second is
  // refused and the third closes the dialog. FileChange comes from the click on the file.
  EXPECT_EQ(events,
            (std::vector<std::string>{"InitDialog", "TypeChange", "WMCommand 1", "FolderChange",
                                      "FileChange", "WMCommand 1", "DialogOK refused",
                                      "WMCommand 1", "DialogOK", "DialogClose"}));
  EXPECT_EQ(dialog.Filename(), (folder_.path() / "sub" / "inside.ftp").string());
  EXPECT_EQ(dialog.FilterIndex(), 1);
}

TEST_F(QtDialogs, CentreDialogOnTheOwnerAndOnTheWorkArea) {
  QWidget owner;
  owner.setGeometry(100, 80, 900, 700);
  owner.show();
  // On a desktop, the owner's frame is known before a dialog is centred on it.
  ASSERT_TRUE(testing::WaitForFrame(&owner));
  const QRect owner_frame = testing::FrameOf(&owner);
  // The cast gives both list entries the same type, which the loop needs; null asks for the work
  // area instead of an owner.
  for (QWidget* centre_to : {&owner, static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(centre_to ? "owner" : "work area");
    cCommonDialog dialog;
    dialog.SetHwnd(&owner);
    dialog.SetHookDialog(true);
    // Centring is done from the InitDialog event, so the hook must be switched on for it to
    // happen.
    dialog.Events().InitDialog = [&](DialogWindow hDlg) { dialog.CentreDialog(hDlg, centre_to); };
    QRect placed, told;
    int32_t left = 0, top = 0, width = 0, height = 0;
    WhenShown<QColorDialog> user([&](QColorDialog* shown) {
      // On a desktop, once the window manager has framed it: where it stands.
      EXPECT_TRUE(testing::WaitForFrame(shown));
      // placed is measured by the test helper and told is what Qt reports. The centre is checked
      // with the first and GetDialogSize with the second; both must be read before the dialog
      // closes.
      placed = testing::FrameOf(shown);
      told = shown->frameGeometry();
      dialog.GetDialogSize(shown, left, top, width, height);
      shown->reject();
    });
    dialog.ShowColor();
    const QRect target =
        centre_to ? owner_frame : QGuiApplication::primaryScreen()->availableGeometry();
    // On a desktop the dialog is placed before it has a frame, with its
    // owner's frame taken for its own: a dialog's can differ by a few pixels.
    const int slack = QGuiApplication::platformName() == "offscreen" ? 1 : 4;
    // Centres are compared, not corners, so the check does not depend on the dialog's size. One
    // pixel is allowed offscreen for rounding when a size is even or odd.
    EXPECT_LE(std::abs(placed.center().x() - target.center().x()), slack)
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
        << " on " << target.x() << "," << target.y() << " " << target.width() << "x"
        << target.height();
    EXPECT_LE(std::abs(placed.center().y() - target.center().y()), slack)
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
        << " on " << target.x() << "," << target.y() << " " << target.width() << "x"
        << target.height();
    // The size the platform tells for the dialog's frame.
    EXPECT_EQ(QRect(left, top, width, height), told);
  }
}

}  // namespace
}  // namespace tavex
