#include "components/ui/qt_dialog_backend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTimer>

#include <fstream>
#include <functional>

#include "components/common_dialog.h"
#include "components/common_dialog_functions.h"
#include "platform/run_time_error.h"
#include "support/temp_folder.h"
#include "support/ui/wait_for.h"

namespace tavex {
namespace {

using namespace std::string_literals;

// Plays the user of the next modal dialog of type Dialog once it shows.
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    timer->stop();
    timer->deleteLater();
    act(dialog);
    // A dialog that stays open fails the test instead of hanging it.
    QTimer::singleShot(testing::kWaitMs, dialog, [dialog] {
      if (!dialog->isVisible()) return;
      ADD_FAILURE() << "the dialog did not close";
      dialog->reject();
    });
  });
  timer->start();
}

// Types a file name into a file dialog, as the user would.
void Type(QFileDialog* dialog, const QString& text) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(text);
}

class QtDialogs : public ::testing::Test {
 protected:
  QtDialogs() {
    InstallQtDialogBackend();
    for (const char* name : {"default.ftp", "wk01.01", "wk02.01"})
      std::ofstream(folder_.path() / name) << "x";
  }
  ~QtDialogs() override { InstallDialogBackend(nullptr); }

  std::string Path(const char* name) const { return (folder_.path() / name).string(); }

  testing::TempFolder folder_;
};

TEST_F(QtDialogs, OpenShowsTheFiltersAndReturnsTheChoice) {
  cCommonDialog dialog;
  dialog.SetFilter("Formula Templates|*.ftp|Stat Files|*.01;*.02");
  dialog.SetFilterIndex(2);
  dialog.SetInitDir(folder_.path().string());
  dialog.SetDialogTitle("Open Stat File");
  dialog.SetFlags(kOfnFileMustExist);
  QStringList filters;
  QString selected, title;
  WhenShown<QFileDialog>([&](QFileDialog* shown) {
    filters = shown->nameFilters();
    selected = shown->selectedNameFilter();
    title = shown->windowTitle();
    EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(shown->directory().absolutePath().toStdString(), folder_.path().string());
    Type(shown, QString::fromStdString(Path("wk01.01")));
    static_cast<QDialog*>(shown)->accept();
  });
  dialog.ShowOpen();
  EXPECT_EQ(filters, (QStringList{"Formula Templates (*.ftp)", "Stat Files (*.01 *.02)"}));
  EXPECT_EQ(selected, "Stat Files (*.01 *.02)");
  EXPECT_EQ(title, "Open Stat File");
  EXPECT_EQ(dialog.Filename(), Path("wk01.01"));
  EXPECT_EQ(dialog.FileTitle(), "wk01.01");
  EXPECT_EQ(dialog.FilterIndex(), 2);
  EXPECT_EQ(dialog.Filter(), "Stat Files\0*.01;*.02"s);
}

TEST_F(QtDialogs, MultipleSelectionComesBackAsFolderAndNames) {
  cCommonDialog dialog;
  dialog.SetInitDir(folder_.path().string());
  dialog.SetFlags(kOfnAllowMultiSelect);
  WhenShown<QFileDialog>([&](QFileDialog* shown) {
    EXPECT_EQ(shown->fileMode(), QFileDialog::ExistingFiles);
    Type(shown, "\"wk01.01\" \"wk02.01\"");
    static_cast<QDialog*>(shown)->accept();
  });
  dialog.ShowOpen();
  std::string dir;
  std::vector<std::string> files;
  int32_t count = 0;
  dialog.ParseMultiFileName(dir, files, count);
  EXPECT_EQ(dir, folder_.path().string());
  EXPECT_EQ(files, (std::vector<std::string>{"wk01.01", "wk02.01"}));
}

TEST_F(QtDialogs, SaveAddsTheDefaultExtensionAndCancelRaises) {
  std::string file, title, filter = "Formula Templates|*.ftp";
  int32_t index = 1;
  uint32_t flags = 0;
  WhenShown<QFileDialog>([&](QFileDialog* shown) {
    EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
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
  WhenShown<QFileDialog>([](QFileDialog* shown) {
    EXPECT_FALSE(shown->testOption(QFileDialog::DontConfirmOverwrite));
    shown->reject();
  });
  try {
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
  WhenShown<QColorDialog>([&](QColorDialog* shown) {
    shown_colour = shown->currentColor();
    shown_custom = QColorDialog::customColor(2);
    QColorDialog::setCustomColor(5, QColor(1, 2, 3));
    shown->setCurrentColor(QColor(0, 0, 255));
    static_cast<QDialog*>(shown)->accept();
  });
  dialog.ShowColor();
  EXPECT_EQ(shown_colour, QColor(255, 0, 0));
  EXPECT_EQ(shown_custom, QColor(0, 255, 0));
  EXPECT_EQ(dialog.Color(), 0xFF0000);  // blue
  EXPECT_EQ(dialog.CustomColor(5), 0x030201);

  FontChoice font{"DejaVu Sans", 10};
  int32_t color = 0;
  uint32_t flags = 0;
  WhenShown<QFontDialog>([](QFontDialog* shown) {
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

}  // namespace
}  // namespace tavex
