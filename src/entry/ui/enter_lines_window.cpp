#include "entry/ui/enter_lines_window.h"

#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "components/twips.h"
#include "components/ui/readable_text.h"
#include "components/ui/screen_rows.h"
#include "entry/game_entry.h"
#include "entry/ui/entry_events.h"
#include "entry/ui/lines_grid.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/typed_number.h"
#include "platform/ui/decimal_separator.h"

namespace tavex {

namespace {

// The grid's width at the design size (on a screen 768 pixels high), in pixels.
constexpr int kGridWidth = 8400 / kTwipsPerPixel;
constexpr int kGridTop = 8;
// The grid's header and frame, in twips.
constexpr int kGridFrameTwips = 380;

}  // namespace

EnterLinesWindow::EnterLinesWindow(ChildContext& context)
    : ChildWindow(context, kTraits),
      editor_(context.state().session),
      separator_(SystemDecimalSeparator()),
      outputs_(context) {
  Grid1_ = new Grid(this);
  Grid1_->setObjectName("Grid1");
  Grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1_->setTabKeyNavigation(true);
  // The design's width on a small screen, wider as the rows grow on a larger one.
  Grid1_->setGeometry(0, kGridTop, ScreenScaledWidth(*this, kGridWidth),
                      kGridFrameTwips / kTwipsPerPixel);
  txtEdit_ = new QLineEdit(Grid1_->viewport());
  txtEdit_->setObjectName("txtEdit");
  txtEdit_->hide();
  Command1_ = new QPushButton("Command1", this);
  Command1_->setObjectName("Command1");
  Command1_->hide();
  BuildMenus();
  Form_Load();

  connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Grid1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& at) {
            if (at.isValid()) Grid1_CellSelected(at.row() + 1, at.column() + 1);
          });
  connect(Grid1_, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& at) { Grid1_EditRequest(at.row() + 1, at.column() + 1, 0); });
  Grid1_->installEventFilter(this);
  // The editor's keys: digits, both decimal separators (the other one is
  // refused by name) and "-"; Enter confirms.
  new KeyFilter(
      txtEdit_, [](char key) { return NumberKeyPasses(key, true); }, [this] { txtEdit_Enter(); });
  txtEdit_->installEventFilter(this);
  OnFocusOut(txtEdit_, [this](Qt::FocusReason) {
    if (!committing_) EndEdit();
  });
}

void EnterLinesWindow::Form_Load() {
  SetupLinesGrid(*Grid1_);
  Grid1_->SetHeader(true);
}

void EnterLinesWindow::Form_Activate() {
  Command1_Click();
}

void EnterLinesWindow::refresh() {
  Command1_->click();
}

void EnterLinesWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  Grid1_->move(width() / 2 - Grid1_->width() / 2, kGridTop);
}

void EnterLinesWindow::Command1_Click() {
  // 1. No rows, no edit.
  EndEdit();
  Grid1_->SetRedraw(false);
  Grid1_->Clear();
  week_ = SeasonWeek{};
  Session& session = context().state().session;
  std::string error;
  // 2 - 4. The week's games as the file has them; a missing file stays missing.
  std::vector<GameRecord> games;
  if (session.Arrays.CurrentYear != 0) {
    session.Records.CurrentGame = 0;
    error = editor_.OpenWeekRecords(week_);
    if (error.empty()) error = editor_.ReadWeek(week_, games);
  }
  const ThemeState& theme = context().state().theme;
  const int32_t row_height = ScreenRowHeight(*this);
  WriteLinesRows(*Grid1_, LinesRows(games, week_.year, session.CityNames, separator_), row_height,
                 theme.ThemeColor1, FileExists(theme.ThemePictureFile));
  // The font as large as the rows and columns hold.
  Grid1_->FitFont(Grid1_->RowFontSize());
  // 5. The grid's height follows its rows, and takes what its header needs
  // beyond the design's room; it stands in the middle.
  Grid1_->resize(Grid1_->width(),
                 std::max(Grid1_->Rows() * row_height + kGridFrameTwips / kTwipsPerPixel,
                          Grid1_->HeightForRows()));
  Grid1_->move(width() / 2 - Grid1_->width() / 2, kGridTop);
  if (Grid1_->Rows() > 0) {
    const QSignalBlocker quiet(Grid1_->selectionModel());
    Grid1_->setCurrentIndex(Grid1_->model()->index(0, kLineColumn - 1));
  }
  // 6.
  Grid1_->SetRedraw(true);
  if (!error.empty()) context().host().ShowMessage(error, "", MsgIcon::Exclamation);
}

void EnterLinesWindow::PostMove(int32_t row, int32_t column) {
  // A cell the user chose meanwhile keeps the cursor.
  const QPersistentModelIndex from = Grid1_->currentIndex();
  QTimer::singleShot(0, this, [this, row, column, from] {
    if (row < 1 || row > Grid1_->Rows() || Grid1_->currentIndex() != from) return;
    Grid1_->setCurrentIndex(Grid1_->model()->index(row - 1, column - 1));
  });
}

void EnterLinesWindow::MoveOn(int32_t row, int32_t column) {
  // Where Tab leads: the row's O / U, or past the away team to the next
  // row's Line (from the last row to the first).
  if (Grid1_->Rows() == 0) return;
  if (column == kLineColumn) {
    column = kTotalColumn;
  } else {
    row = row >= Grid1_->Rows() ? 1 : row + 1;
    column = kLineColumn;
  }
  Grid1_->setCurrentIndex(Grid1_->model()->index(row - 1, column - 1));
}

void EnterLinesWindow::Grid1_CellSelected(int32_t row, int32_t column) {
  // The team cells are passed over to the next Line cell.
  if (column == kHomeTeamColumn)
    PostMove(row, kLineColumn);
  else if (column == kAwayTeamColumn)
    PostMove(row == Grid1_->Rows() ? 1 : row + 1, kLineColumn);
}

bool EnterLinesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (watched == txtEdit_) {
    if (key->key() != Qt::Key_Escape) return false;
    EndEdit();
    return true;
  }
  if (watched != Grid1_ || txtEdit_->isVisible()) return false;
  // A typed key, Enter or F2 on a cell asks to edit it.
  const QModelIndex at = Grid1_->currentIndex();
  if (!at.isValid()) return false;
  int request = -1;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    request = 13;
  else if (key->key() == Qt::Key_F2)
    request = 0;
  else if (!key->text().isEmpty() && key->text().front().unicode() >= 32 &&
           key->text().front().unicode() < 127)
    request = key->text().front().unicode();
  if (request < 0) return false;
  Grid1_EditRequest(at.row() + 1, at.column() + 1, request);
  return true;
}

void EnterLinesWindow::Grid1_EditRequest(int32_t row, int32_t column, int key) {
  if (column != kLineColumn && column != kTotalColumn) return;
  if (row < 1 || row > Grid1_->Rows()) return;
  // A key the editor would not take starts nothing.
  const bool typed = key != 0 && key != 9 && key != 13;
  if (typed && !NumberKeyPasses(static_cast<char>(key), true)) return;
  edit_row_ = row;
  edit_column_ = column;
  txtEdit_->setText(QString::fromStdString(LinesEditorText(key, Grid1_->CellText(row, column))));
  if (typed)
    txtEdit_->end(false);
  else
    txtEdit_->selectAll();
  // The cell's font and colours, over the cell; its text, selected or not, readable there.
  txtEdit_->setFont(ToQFont(Grid1_->CellFont(row, column)));
  const QModelIndex cell = Grid1_->model()->index(row - 1, column - 1);
  const QVariant back = cell.data(Qt::BackgroundRole);
  const QVariant text = cell.data(Qt::ForegroundRole);
  QPalette palette = txtEdit_->palette();
  palette.setColor(QPalette::Base, back.isValid()
                                       ? back.value<QColor>()
                                       : Grid1_->viewport()->palette().color(QPalette::Base));
  palette.setColor(QPalette::Text,
                   text.isValid() ? text.value<QColor>() : Grid1_->palette().color(QPalette::Text));
  MakeSelectionReadable(palette);
  txtEdit_->setPalette(palette);
  txtEdit_->setGeometry(Grid1_->visualRect(Grid1_->model()->index(row - 1, column - 1)));
  txtEdit_->show();
  txtEdit_->raise();
  txtEdit_->setFocus(Qt::OtherFocusReason);
}

void EnterLinesWindow::txtEdit_Enter() {
  if (!txtEdit_->isVisible()) return;
  committing_ = true;
  const int32_t row = edit_row_;
  const int32_t column = edit_column_;
  const std::string text = txtEdit_->text().toStdString();
  const std::string old = Grid1_->CellText(row, column);
  Grid1_->SetRedraw(false);
  Grid1_->SetCellText(row, column, text);
  const std::string refusal = SaveLines();
  if (!refusal.empty()) {
    // Nothing of the row is stored: the cell keeps its value. A value refused
    // stays in the editor to be mended; after a failure of the file (read-only,
    // out of reach) the cell shows what is stored, and the edit ends.
    Grid1_->SetCellText(row, column, old);
    Grid1_->SetRedraw(true);
    const bool failed = editor_.failed();
    if (failed) EndEdit();
    context().host().ShowMessage(refusal, "", MsgIcon::Exclamation);
    if (!failed) {
      txtEdit_->setFocus(Qt::OtherFocusReason);
      txtEdit_->selectAll();
    }
    committing_ = false;
    return;
  }
  // The cell shows what was stored; the cursor moves on at once, so that a
  // click or keys queued during the save act on the cell they were meant for.
  Grid1_->SetCellText(row, column,
                      LineText(LinesCellValue(text, separator_).value_or(0), separator_));
  Grid1_->SetRedraw(true);
  EndEdit();
  MoveOn(row, column);
  committing_ = false;
  if (!editor_.warning().empty())
    context().host().ShowMessage(editor_.warning(), "", MsgIcon::Exclamation);
}

std::string EnterLinesWindow::SaveLines() {
  std::vector<LinesTexts> rows;
  for (int32_t r = 1; r <= Grid1_->Rows(); ++r)
    rows.push_back({Grid1_->CellText(r, kLineColumn), Grid1_->CellText(r, kTotalColumn)});
  return SaveWeekLines(editor_, week_, rows, separator_);
}

void EnterLinesWindow::EndEdit() {
  if (!txtEdit_->isVisible()) return;
  // The grid takes the focus first: a hidden editor would pass it on and
  // move the cursor with it.
  if (txtEdit_->hasFocus()) Grid1_->setFocus(Qt::OtherFocusReason);
  txtEdit_->hide();
  Grid1_->SetRedraw(true);
}

void EnterLinesWindow::w1_Click(int index) {
  Session& session = context().state().session;
  if (session.Arrays.CurrentYear == 0) return;
  // The week box takes the week, so every window and label agree on it.
  const int week = static_cast<int>(LinesMenuWeek(session.Arrays, index));
  if (!context().SelectWeek(week)) {
    context().host().ShowMessage(std::to_string(session.Arrays.CurrentYear) + " has no week " +
                                     std::to_string(index) + " in the week box.",
                                 "", MsgIcon::Exclamation);
    return;
  }
  Form_Activate();
}

}  // namespace tavex
