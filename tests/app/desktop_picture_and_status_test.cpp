// The program on a desktop with a window manager (openbox), at the screen
// size of its CTest entry: the theme's picture under the grids, from the first
// window after the start, with every text over it readable; and the stats
// download window's status, long as it may be. Screenshots go to
// build/screenshots/<name>-<size>.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolBar>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "components/text_contrast.h"
#include "components/ui/grid.h"
#include "platform/ui/qt_colors.h"
#include "platform/ui/settings.h"
#include "predictions/ui/predictions_window_fixture.h"
#include "shell/ui/display_support.h"
#include "shell/ui/download_window.h"
#include "shell/ui/wrapping_label.h"
#include "support/temp_folder.h"
#include "support/ui/ftp_test_server.h"
#include "support/ui/when_shown.h"

namespace tavex {
namespace {

namespace fs = std::filesystem;
using testing::KeepScreenshot;
using testing::ScreenSize;

// A made-up theme picture of dark and light parts and the shades between:
// across its top dark, dark to light, light; across its bottom the other way.
QImage MadeUpPicture() {
  const QColor dark(16, 16, 48), light(244, 238, 210);
  QImage picture(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const int across = y < picture.height() / 2 ? x : picture.width() - 1 - x;
      const double t = std::clamp((across - 100) / 100.0, 0.0, 1.0);
      picture.setPixelColor(x, y,
                            QColor::fromRgbF(dark.redF() + (light.redF() - dark.redF()) * t,
                                             dark.greenF() + (light.greenF() - dark.greenF()) * t,
                                             dark.blueF() + (light.blueF() - dark.blueF()) * t));
    }
  return picture;
}

// The picture's pixel that a widget repeating it from its corner shows at `at`.
QColor PictureAt(const QImage& picture, const QPoint& at) {
  return picture.pixelColor(at.x() % picture.width(), at.y() % picture.height());
}

// The program started with the default theme's picture in its folder.
class DesktopPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    fs::create_directories(shell_.folder.path() / "images");
    // Read by its contents, as any picture of that name.
    ASSERT_TRUE(picture_.save(
        QString::fromStdString((shell_.folder.path() / "images" / "tavex.gif").string()), "PNG"));
    // A formula that picks games, so that played weeks show wins and losses.
    shell_.folder.Write("F.fla", testing::kFormulaFText);
    Setting<std::string>("Formula", "Current", "").set("F.fla");
    ASSERT_TRUE(testing::StartOnTheDisplay(shell_, host_));
  }
  void TearDown() override { shell_.main.reset(); }

  testing::ShellFixture shell_{{2000, 2001}};
  testing::TestShellHost host_;
  const QImage picture_ = MadeUpPicture();
};

// The Standings window, the first shown after the start, has the picture under
// its grid at once: on the screen, the grid's cells show the picture, through
// its veil, around their texts (grey cells were the fault, until another
// window came and went).
TEST_F(DesktopPictures, TheFirstWindowAfterTheStartShowsThePictureUnderItsGrid) {
  ChildWindow* first = shell_.main->activeChild();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowName(), "Form1");
  auto* grid = first->findChild<Grid*>("grdTeam");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(testing::WaitFor("the standings shown", [&] { return grid->isVisible(); }));
  EXPECT_FALSE(grid->Picture().isNull());
  EXPECT_EQ(grid->Picture().toImage().convertToFormat(QImage::Format_RGB32), picture_);
  // The screen shows the picture once the display has drawn the grid: read
  // as it is waited for. The headings' rows and the texts cover the rest.
  int pixels = 0, picture = 0;
  EXPECT_TRUE(testing::WaitFor(
      "the picture under the grid on the screen",
      [&] {
        const QImage veiled = grid->VeiledPicture().toImage();
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QPoint origin = grid->viewport()->mapToGlobal(QPoint(0, 0));
        pixels = picture = 0;
        for (int y = 0; y < grid->viewport()->height(); y += 2)
          for (int x = 0; x < grid->viewport()->width(); x += 2) {
            ++pixels;
            if (screen.pixelColor(origin + QPoint(x, y)) == PictureAt(veiled, QPoint(x, y)))
              ++picture;
          }
        return pixels > 0 && picture * 2 >= pixels;
      }))
      << picture << " of " << pixels << " pixels show the picture";
  KeepScreenshot("first-window-picture");
}

// Every text of every grid laid over the picture, in every window that lays
// it there: its colour keeps 4.5 : 1 with every pixel of the veiled picture
// under it, and the screen shows that picture there (no box under the text).
// The cells of a column are drawn alike: one colour for each text colour of
// the column, a "Win" green and a "Loss" red in every cell.
// What the texts over the picture of one window's grids show on the screen.
struct TextsOverThePicture {
  double lowest = 21;
  QString lowest_where;
  int texts = 0, grids = 0, wins = 0, losses = 0;
  QStringList faults;
  QStringList not_drawn;  // texts with something else than the picture drawn under them
};

// Looks at every text of `window`'s grids laid over the picture, on `screen`.
TextsOverThePicture LookAtTheTexts(const QString& name, ChildWindow* window, const QImage& screen) {
  TextsOverThePicture seen;
  for (Grid* grid : window->findChildren<Grid*>()) {
    if (!grid->isVisible() || grid->Picture().isNull()) continue;
    ++seen.grids;
    const QImage veiled = grid->VeiledPicture().toImage();
    const QPoint origin = grid->viewport()->mapToGlobal(QPoint(0, 0));
    std::map<std::pair<int32_t, uint32_t>, uint32_t> ink_of;  // by column and text colour
    for (int32_t row = 1; row <= grid->Rows(); ++row)
      for (int32_t column = 1; column <= grid->Columns(); ++column) {
        const std::optional<PictureInk> ink = grid->CellInk(row, column);
        // Texts on the screen only (a grid may reach past its window).
        if (!ink || !grid->viewport()->visibleRegion().contains(ink->box) ||
            !screen.rect().contains(QRect(origin + ink->box.topLeft(), ink->box.size())))
          continue;
        ++seen.texts;
        std::vector<uint32_t> under;
        for (int y = ink->box.top(); y <= ink->box.bottom(); ++y)
          for (int x = ink->box.left(); x <= ink->box.right(); ++x)
            under.push_back(FromQColor(PictureAt(veiled, QPoint(x, y))));
        const std::string text = grid->CellText(row, column);
        const QString where = QString("%1 %2 row %3 column %4 \"%5\"")
                                  .arg(name, grid->objectName())
                                  .arg(row)
                                  .arg(column)
                                  .arg(QString::fromStdString(text));
        const double ratio = LeastContrast(ink->text, under);
        if (ratio < seen.lowest) {
          seen.lowest = ratio;
          seen.lowest_where = where;
        }
        // The current cell's frame is drawn over its edge.
        const QColor drawn = screen.pixelColor(origin + ink->box.topLeft());
        const QColor wanted = PictureAt(veiled, ink->box.topLeft());
        const bool current = grid->currentIndex() == grid->model()->index(row - 1, column - 1);
        if (drawn != wanted && !current)
          seen.not_drawn << QString("%1: %2 drawn under the text, not %3")
                                .arg(where, drawn.name(), wanted.name());
        const auto [same, first] =
            ink_of.try_emplace({column, grid->CellForeColor(row, column)}, ink->text);
        if (same->second != ink->text)
          seen.faults << QString("%1: drawn in %2, another cell of its column in %3")
                             .arg(where, ToQColor(ink->text).name(), ToQColor(same->second).name());
        const QColor colour = ToQColor(ink->text);
        if (text == "Win") {
          ++seen.wins;
          if (colour.green() <= std::max(colour.red(), colour.blue()))
            seen.faults << QString("%1: a Win in %2").arg(where, colour.name());
        }
        if (text == "Loss") {
          ++seen.losses;
          if (colour.red() <= std::max(colour.green(), colour.blue()))
            seen.faults << QString("%1: a Loss in %2").arg(where, colour.name());
        }
      }
  }
  return seen;
}

// Every text of every grid laid over the picture, in every window that lays
// it there: its colour keeps 4.5 : 1 with every pixel of the veiled picture
// under it, and the screen shows that picture there (no box under the text).
// The cells of a column are drawn alike: one colour for each text colour of
// the column, a "Win" green and a "Loss" red in every cell.
TEST_F(DesktopPictures, EveryTextOverThePictureKeepsTheLeastContrast) {
  ASSERT_TRUE(shell_.SelectWeek("Wk 17 of 2001"));
  TextsOverThePicture all;
  for (const ChildWindowTraits& traits : shell_.windows.Children()) {
    SCOPED_TRACE(traits.name);
    ChildWindow* window = shell_.main->SwitchTo(traits.name);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testing::WaitFor("the window activated", [&] { return window->activated(); }));
    // The screen as the display has drawn the window: looked at as it is
    // waited for, until every text stands on the picture.
    TextsOverThePicture seen;
    EXPECT_TRUE(testing::WaitFor("the window's grids on the screen", [&] {
      seen = LookAtTheTexts(traits.name, window,
                            QGuiApplication::primaryScreen()->grabWindow(0).toImage());
      return seen.not_drawn.isEmpty();
    }));
    KeepScreenshot(QString("picture-under-%1").arg(traits.name));
    if (seen.lowest < all.lowest) {
      all.lowest = seen.lowest;
      all.lowest_where = seen.lowest_where;
    }
    all.texts += seen.texts;
    all.grids += seen.grids;
    all.wins += seen.wins;
    all.losses += seen.losses;
    all.faults << seen.not_drawn << seen.faults;
  }
  std::cout << ScreenSize().toStdString() << ": " << all.texts << " texts over the picture in "
            << all.grids << " grids, " << all.wins << " wins and " << all.losses
            << " losses; the lowest " << all.lowest << " : 1 (" << all.lowest_where.toStdString()
            << ")\n";
  EXPECT_GE(all.grids, 4);
  EXPECT_GT(all.texts, 100);
  EXPECT_GT(all.wins, 0);
  EXPECT_GT(all.losses, 0);
  EXPECT_GE(all.lowest, kReadableContrast) << all.lowest_where.toStdString();
  EXPECT_TRUE(all.faults.isEmpty()) << all.faults.mid(0, 20).join("\n").toStdString();
}

const Setting<std::string> kStatsServer1{"Settings", "StatsServer1", ""};

// The stats download window, opened with the toolbar's button as a user opens
// it, with a server of the test's own.
class DesktopStatus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "runs on an X display only";
    ASSERT_TRUE(testing::StartOnTheDisplay(shell_, host_));
    fs::create_directories(server_root_);
    server_ = std::make_unique<testing::FtpTestServer>(server_root_);
    kStatsServer1.set(server_->Host().toStdString());
  }
  void TearDown() override { shell_.main.reset(); }

  // Opens the window and, once it is on the screen, hands it to `use`.
  void WithTheWindow(const std::function<void(DownloadWindow&)>& use) {
    MainWindow& main = *shell_.main;
    testing::WhenShown<DownloadWindow> user([&](DownloadWindow* window) {
      EXPECT_TRUE(testing::WaitForFrame(window));
      // In front, as a user sees it: a tip shows over an active window only.
      window->activateWindow();
      EXPECT_TRUE(testing::WaitFor("the window active", [&] { return window->isActiveWindow(); }));
      // Its places and frame as the display has them once it is in front.
      EXPECT_TRUE(testing::DisplayCaughtUp(*window));
      use(*window);
      window->close();
    });
    main.cToolbar2_ButtonClick(0);
    EXPECT_TRUE(user.Acted()) << "the window did not show";
  }

  // A paste of `text` into a box, as a user's Ctrl+V.
  static void Paste(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
  }

  // Clicks Get / Import and waits until the status is one of a failure.
  static ::testing::AssertionResult GetAndWaitForFailure(DownloadWindow& window) {
    const QString before = window.lblStatus()->text();
    QTest::mouseClick(window.cmdGetFile(), Qt::LeftButton);
    return testing::WaitFor("the status of the failure", [&] {
      return window.lblStatus()->text() != before &&
             !window.lblStatus()->text().startsWith("Retrieving File");
    });
  }

  testing::ShellFixture shell_{{2000, 2001}};
  testing::TestShellHost host_;
  testing::TempFolder server_folder_;
  fs::path server_root_ = server_folder_.path() / "root";
  std::unique_ptr<testing::FtpTestServer> server_;
};

QRect GlobalRect(const QWidget* widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// A refusal of a Local File in another folder: the status wraps between its
// words, on the lines kept for it, and the boxes stay where they were.
TEST_F(DesktopStatus, ALongStatusWrapsBetweenItsWordsAndKeepsTheBoxesInPlace) {
  WithTheWindow([&](DownloadWindow& window) {
    const QRect local = GlobalRect(window.txtLocalFile());
    const QRect server_file = GlobalRect(window.txtServerFile());
    const QRect frame = testing::FrameOf(&window);
    QTest::keyClicks(window.txtServerFile(), "wk05.01");
    Paste(window.txtLocalFile(), "/a/folder/of/its/own/" + QString(300, 'n') + ".01");
    QTest::mouseClick(window.cmdGetFile(), Qt::LeftButton);
    ASSERT_TRUE(window.lblStatus()->text().startsWith("The Local File is saved in the program"))
        << window.lblStatus()->text().toStdString() << " from "
        << window.cmbServer()->currentText().toStdString() << " server "
        << server_->Host().toStdString();
    // Whatever the new status moves would have moved by now.
    EXPECT_TRUE(testing::DisplayCaughtUp(window));
    KeepScreenshot("download-long-status");
    auto* status = static_cast<WrappingLabel*>(window.lblStatus());
    const QStringList lines = status->ShownLines();
    EXPECT_GE(lines.size(), 2);
    // The lines are the text, in order, broken only between words (at a
    // blank, or after a "/" of a path): never between two letters or digits.
    const QString text = status->text();
    qsizetype at = 0;
    for (const QString& line : lines) {
      SCOPED_TRACE(line.toStdString());
      EXPECT_LE(status->fontMetrics().horizontalAdvance(line), status->contentsRect().width());
      while (at < text.size() && text[at].isSpace())
        ++at;
      ASSERT_EQ(text.mid(at, line.size()), line);
      if (at > 0 && at < text.size()) {
        EXPECT_FALSE(text[at - 1].isLetterOrNumber() && text[at].isLetterOrNumber())
            << "broken in the middle of a word at " << at;
      }
      at += line.size();
    }
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(GlobalRect(window.txtLocalFile()), local);
    EXPECT_EQ(GlobalRect(window.txtServerFile()), server_file);
    EXPECT_EQ(testing::FrameOf(&window), frame);
  });
}

// A 5,000-character Local File name: the server's file cannot be written
// under it. The status starts with the cause, "File name too long", on the
// lines kept for it; its tip shows the whole text on lines inside the screen.
TEST_F(DesktopStatus, AFiveThousandCharacterStatusShowsItsCauseAndATipInsideTheScreen) {
  WithTheWindow([&](DownloadWindow& window) {
    const QRect local = GlobalRect(window.txtLocalFile());
    window.txtLogonName()->setText(testing::FtpTestServer::kUser);
    window.txtLogonPassword()->setText(testing::FtpTestServer::kPassword);
    QTest::mouseClick(window.cmdConnect(), Qt::LeftButton);
    ASSERT_TRUE(testing::WaitFor("the list", [&] { return window.List1()->count() > 0; }))
        << window.lblStatus()->text().toStdString() << " from "
        << window.cmbServer()->currentText().toStdString() << " server "
        << server_->Host().toStdString();
    QTest::keyClicks(window.txtServerFile(), "wk05.01");
    Paste(window.txtLocalFile(), QString(4997, 'n') + ".01");
    ASSERT_TRUE(GetAndWaitForFailure(window));
    EXPECT_TRUE(testing::DisplayCaughtUp(window));
    auto* status = static_cast<WrappingLabel*>(window.lblStatus());
    const QString shown = status->ShownLines().join(' ');
    EXPECT_TRUE(shown.startsWith("Error 75 - File name too long")) << shown.toStdString();
    EXPECT_EQ(GlobalRect(window.txtLocalFile()), local);
    // The tip, as the pointer rests on the status.
    // The pointer on the status, and the event the toolkit sends once it
    // rests there (sent here: its timer does not always start again for a
    // window opened later in the same run).
    const QPoint centre = status->rect().center();
    QCursor::setPos(status->mapToGlobal(centre));
    QHelpEvent rest(QEvent::ToolTip, centre, status->mapToGlobal(centre));
    QApplication::sendEvent(status, &rest);
    // Its text and place are read as it shows: it may hide again at any time
    // (a busy machine's late pointer events), and a hidden tip is deleted.
    QString tip_text;
    QRect tip_place;
    ASSERT_TRUE(testing::WaitFor("the status's tip", [&] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible() && QToolTip::isVisible()) {
          tip_text = QToolTip::text();
          tip_place = widget->geometry();
          return true;
        }
      return false;
    }));
    KeepScreenshot("download-status-tip");
    EXPECT_TRUE(tip_text.contains("Error 75 - File name too long")) << tip_text.toStdString();
    const QRect screen = window.screen()->geometry();
    EXPECT_TRUE(screen.contains(tip_place))
        << tip_place.width() << "x" << tip_place.height() << " at " << tip_place.x() << ","
        << tip_place.y() << " in " << ScreenSize().toStdString();
    QCursor::setPos(screen.bottomRight());
  });
}

}  // namespace
}  // namespace tavex
