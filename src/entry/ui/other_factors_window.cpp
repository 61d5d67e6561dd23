#include "entry/ui/other_factors_window.h"

#include <QTimer>
#include <QValidator>
#include <utility>

#include "components/twips.h"
#include "entry/ui/entry_events.h"
#include "platform/ui/qt_colors.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

// Keeps of each edit what a comment can hold (FitCommentEdit): characters of
// Windows-1252, 75 at most, so a comment is stored as the box shows it. What
// was left out is kept for the window to tell.
class CommentValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    const CommentEdit edit = FitCommentEdit(accepted_.toStdString(), input.toStdString());
    const QString kept = QString::fromStdString(edit.text);
    if (kept != input) {
      input = kept;
      pos = static_cast<int>(edit.cursor);
    }
    accepted_ = input;
    if (const std::string message = edit.Message(); !message.empty()) note_ = message;
    return Acceptable;
  }
  // The note of the last edit that left something out, once.
  std::string TakeNote() { return std::exchange(note_, {}); }

 private:
  mutable QString accepted_;
  mutable std::string note_;
};

int SideIndex(FactorSide side) {
  return side == FactorSide::Away ? 0 : 1;
}

}  // namespace

OtherFactorsWindow::OtherFactorsWindow(ChildContext& context)
    : ChildWindow(context, kTraits), editor_(context.state().session) {
  BuildControls();
  ConnectControls();
  Form_Load();
}

QPushButton* OtherFactorsWindow::Box(Factor factor, FactorSide side, int number) const {
  return boxes_[static_cast<size_t>(factor)][SideIndex(side)][number - 1];
}

void OtherFactorsWindow::ConnectControls() {
  for (Factor factor : kFactors)
    for (FactorSide side : {FactorSide::Away, FactorSide::Home})
      for (int n = 1; n <= kFactorBoxes; ++n) {
        QPushButton* box = Box(factor, side, n);
        connect(box, &QPushButton::clicked, this,
                [this, factor, side, n] { Scale_Click(factor, side, n); });
        OnFocusOut(box, [this, factor](Qt::FocusReason) { Scale_LostFocus(factor); });
      }
  auto* fit = new CommentValidator(txtComment_);
  txtComment_->setValidator(fit);
  connect(txtComment_, &QLineEdit::textEdited, this, [this, fit] {
    comment_pending_ = true;
    // What the comment could not hold is told once the edit is done.
    if (std::string note = fit->TakeNote(); !note.empty())
      QTimer::singleShot(
          0, this, [this, note] { context().host().ShowMessage(note, "", MsgIcon::Information); });
  });
  OnFocusIn(txtComment_, [this] { txtComment_GotFocus(); });
  OnFocusOut(txtComment_, [this](Qt::FocusReason) { txtComment_LostFocus(); });
  connect(cmdFirst_, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
  connect(cmdPrev_, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
  connect(cmdNext_, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdLast_, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
  connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void OtherFactorsWindow::Form_Load() {
  // 3. The first game of the selected week.
  context().state().session.Records.CurrentGame = 0;
  Command1_Click();
  // 4. The design size.
  resize(9540 / kTwipsPerPixel, 5205 / kTwipsPerPixel);
  // 5, 6. The layout rules; the first one centres the team names.
  Resize_ = new cResizer(this);
  connect(Resize_, &cResizer::BeforeResizing, this, [this](bool&) { Resize_BeforeResizing(); });
  Resize_->AddPropotional(this);
  Resize_->AddFontResizing(this);
  Resize_->AddRule(10, this, 50, {cmdFirst_, cmdPrev_, cmdNext_, cmdLast_});
  Resize_->TargetForm(this);
}

void OtherFactorsWindow::Resize_BeforeResizing() {
  lblHome_->move(static_cast<int>(width() * 0.75 - lblHome_->width() / 2.0), lblHome_->y());
  lblAway_->move(static_cast<int>(width() * 0.25 - lblAway_->width() / 2.0), lblAway_->y());
}

void OtherFactorsWindow::refresh() {
  Command1_->click();
}

void OtherFactorsWindow::ShowError(const std::string& text) {
  context().host().ShowMessage(text, "", MsgIcon::Exclamation);
}

void OtherFactorsWindow::Command1_Click() {
  // What the user changed goes to the game it was changed on.
  WritePending();
  Session& session = context().state().session;
  if (session.Arrays.CurrentYear == 0) return;
  filling_ = true;
  // 2 - 5. The week's records; the game number kept, within the week.
  const std::string error = editor_.OpenWeekRecords(week_);
  editor_.ClampCurrentGame(week_);
  // 6, 7. The game, through its handle; none for a week without records.
  game_ = SeasonFileEditor::Handle(week_, session.Records.CurrentGame);
  working_ = GameRecord{};
  if (game_) {
    if (const std::string read = editor_.ReadGame(*game_, working_); !read.empty()) {
      ShowError(read);
      game_.reset();
      working_ = GameRecord{};
    }
  }
  // 8. The team names of the week's season, in the main window's style.
  lblHome_->setText(
      game_ ? QString::fromStdString(TeamNameOf(working_.HomeTeam, game_->year, session.CityNames))
            : QString());
  lblAway_->setText(
      game_ ? QString::fromStdString(TeamNameOf(working_.AwayTeam, game_->year, session.CityNames))
            : QString());
  // 9, 10. The marks of the stored factors.
  rows_.Load(working_);
  for (Factor factor : kFactors)
    ShowMarks(factor);
  for (const auto& row : boxes_)
    for (const auto& side : row)
      for (QPushButton* box : side)
        box->setEnabled(game_.has_value());
  // 11. The comment, without its padding.
  ShowComment();
  txtComment_->setEnabled(game_.has_value());
  filling_ = false;
  if (!error.empty()) ShowError(error);
}

void OtherFactorsWindow::ShowMarks(Factor factor) {
  for (FactorSide side : {FactorSide::Away, FactorSide::Home})
    for (int n = 1; n <= kFactorBoxes; ++n) {
      QPushButton* box = Box(factor, side, n);
      const bool marked = rows_.IsMarked(factor, side, n);
      box->setChecked(marked);
      QPalette palette = box->palette();
      palette.setColor(QPalette::ButtonText, ToQColor(marked ? kMarkedColor : kUnmarkedColor));
      box->setPalette(palette);
    }
}

void OtherFactorsWindow::Scale_Click(Factor factor, FactorSide side, int number) {
  if (!game_) return;
  rows_.Click(factor, side, number);
  ShowMarks(factor);
}

void OtherFactorsWindow::Scale_LostFocus(Factor factor) {
  if (!filling_ && rows_.pending(factor)) WriteFactor(factor);
}

void OtherFactorsWindow::txtComment_GotFocus() {
  // A comment is selected whole, so that typing replaces it.
  if (!txtComment_->text().isEmpty())
    QTimer::singleShot(0, txtComment_, [this] { txtComment_->selectAll(); });
}

void OtherFactorsWindow::txtComment_LostFocus() {
  if (!filling_ && comment_pending_) WriteComment();
}

GameRecord OtherFactorsWindow::StoredGame() {
  GameRecord stored;
  if (game_ && editor_.ReadGame(*game_, stored).empty()) return stored;
  return working_;
}

void OtherFactorsWindow::WriteFactor(Factor factor) {
  if (!game_) return;
  const int16_t value = rows_.value(factor);
  if (const std::string error = editor_.SetFactor(*game_, factor, value); !error.empty()) {
    // Nothing was written: the row shows the stored value again.
    FactorField(working_, factor) = FactorField(StoredGame(), factor);
    rows_.Restore(factor, working_);
    ShowMarks(factor);
    ShowError(error);
    return;
  }
  if (!editor_.warning().empty()) ShowError(editor_.warning());
  FactorField(working_, factor) = value;
  rows_.Written(factor);
}

void OtherFactorsWindow::ShowComment() {
  QString comment = QString::fromStdString(CommentShown(working_.Comment));
  while (comment.endsWith(' '))
    comment.chop(1);
  txtComment_->setText(comment);
  comment_pending_ = false;
}

void OtherFactorsWindow::WriteComment() {
  if (!game_) return;
  const std::string text = txtComment_->text().toStdString();
  if (const std::string error = editor_.SetComment(*game_, text); !error.empty()) {
    // Nothing was written: the box shows the stored comment again.
    working_.Comment = StoredGame().Comment;
    ShowComment();
    ShowError(error);
    return;
  }
  if (!editor_.warning().empty()) ShowError(editor_.warning());
  working_.Comment = CommentBytes(text);
  comment_pending_ = false;
}

void OtherFactorsWindow::WritePending() {
  if (!game_) return;
  for (Factor factor : kFactors)
    if (rows_.pending(factor)) WriteFactor(factor);
  if (comment_pending_) WriteComment();
}

void OtherFactorsWindow::Navigate(GameStep step) {
  WritePending();
  int16_t& game = context().state().session.Records.CurrentGame;
  game = static_cast<int16_t>(StepGame(step, game, week_.games()));
  Command1_Click();
}

void OtherFactorsWindow::cmdFirst_Click() {
  Navigate(GameStep::First);
}

void OtherFactorsWindow::cmdPrev_Click() {
  Navigate(GameStep::Previous);
}

void OtherFactorsWindow::cmdNext_Click() {
  Navigate(GameStep::Next);
}

void OtherFactorsWindow::cmdLast_Click() {
  Navigate(GameStep::Last);
}

void OtherFactorsWindow::Form_Unload() {
  WritePending();
}

}  // namespace tavex
