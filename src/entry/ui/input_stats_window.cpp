#include "entry/ui/input_stats_window.h"

#include <QTimer>

#include "components/twips.h"
#include "entry/ui/entry_events.h"
#include "platform/typed_text.h"
#include "platform/ui/decimal_separator.h"
#include "season/team_tables.h"
#include "shell/ui/help_viewer.h"

namespace tavex {

namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Shows a team in a team box: the list line of that team, else its name as text.
void ShowTeam(QComboBox* combo, const TeamBox& box) {
  const int index = box.team > 0 ? combo->findData(box.team) : -1;
  combo->setCurrentIndex(index);
  if (index < 0 || combo->itemText(index) != Text(box.text)) combo->setEditText(Text(box.text));
}

}  // namespace

InputStatsWindow::InputStatsWindow(ChildContext& context)
    : ChildWindow(context, kTraits),
      editor_(context.state().session),
      separators_{SystemDecimalSeparator(), SystemDateForm()} {
  BuildControls();
  BuildMenus();
  ConnectControls();
  Form_Load();
}

void InputStatsWindow::Form_Load() {
  // 1. The design size.
  resize(9540 / kTwipsPerPixel, 5205 / kTwipsPerPixel);
  // 3. The layout rules: everything in proportion, the buttons side by side,
  //    no box taller than a club's box as the layout sizes it (a height fixed
  //    at the design size would leave the boxes and their digits small on a
  //    large screen while everything else grows).
  Resize_ = new cResizer(this);
  Resize_->AddPropotional(this);
  Resize_->AddFontResizing(this);
  Resize_->AddRule(10, this, 100, {cmdFirst_, cmdPrev_, cmdNext_, cmdLast_});
  connect(Resize_, &cResizer::AfterResizing, this, [this] {
    for (QLineEdit* box : txtData_)
      if (box->height() > cboHome_->height()) box->resize(box->width(), cboHome_->height());
  });
  Resize_->TargetForm(this);
  // 4. The surfaces.
  for (int code = 0; code <= 3; ++code)
    cboSurface_->addItem(Text(SurfaceName(code)), code);
  // 5. The first game of the selected week.
  context().state().session.Records.CurrentGame = 0;
  RefreshWeek();
  ShowGame();
}

void InputStatsWindow::ConnectControls() {
  connect(cboAway_, &QComboBox::activated, this, [this](int index) { cboAway_Click(index); });
  connect(cboHome_, &QComboBox::activated, this, [this](int index) { cboHome_Click(index); });
  connect(cboSurface_, &QComboBox::activated, this, [this](int index) { surface_ = index; });
  // Typing in a box makes it stand for what its text names.
  connect(cboAway_->lineEdit(), &QLineEdit::textEdited, this, [this] { away_team_ = kTyped; });
  connect(cboHome_->lineEdit(), &QLineEdit::textEdited, this, [this] { home_team_ = kTyped; });
  connect(cboSurface_->lineEdit(), &QLineEdit::textEdited, this, [this] { surface_ = kTyped; });
  OnFocusOut(cboSurface_, [this](Qt::FocusReason reason) {
    if (MovesWithin(this, reason) && !unloaded()) cboSurface_LostFocus();
  });
  // A box left for another control of the window saves; an edit left for
  // another window is saved at the next refresh, navigation or close.
  // A club typed rather than picked is saved when its box is left.
  for (QComboBox* club : {cboAway_, cboHome_})
    OnFocusOut(club, [this](Qt::FocusReason reason) {
      if (MovesWithin(this, reason) && !unloaded()) SaveGame(true);
    });
  for (int box = 0; box < kEntryBoxes; ++box) {
    QLineEdit* text = txtData_[box];
    new KeyFilter(
        text, [this, box](char key) { return EntryKeyPasses(box, key, separators_); },
        [text] { PostTab(text); });
    OnFocusIn(text, [text] { QTimer::singleShot(0, text, [text] { text->selectAll(); }); });
    OnFocusOut(text, [this, box](Qt::FocusReason reason) {
      if (MovesWithin(this, reason) && !unloaded()) txtData_LostFocus(box);
    });
  }
  connect(cmdFirst_, &QPushButton::clicked, this, [this] { cmdFirst_Click(); });
  connect(cmdPrev_, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
  connect(cmdNext_, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
  connect(cmdLast_, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
  connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void InputStatsWindow::refresh() {
  Command2_->click();
}

bool InputStatsWindow::SettlePendingEdit(const std::string& work) {
  if (pending_refusal_) {
    ShowRefusal();
    return false;
  }
  if (filling_ || !game_ || unloaded() || EntryFromControls() == shown_) return true;
  const std::string game = shown_.away.text + " at " + shown_.home.text + ", " + week_.label();
  const MsgAnswer answer =
      context().host().AskYesNoCancel("Input Stats holds a change of " + QuoteTyped(game, 80) +
                                          " that is not saved yet.\r\nSave it before " + work +
                                          "?\r\nYes saves it, No drops it, "
                                          "Cancel keeps it and " +
                                          work + " does not start.",
                                      "", MsgIcon::Question);
  if (answer == MsgAnswer::Cancel) return false;
  if (answer == MsgAnswer::No) {
    // The boxes show the game as the file has it.
    ShowGame();
    return true;
  }
  return SaveGame();
}

void InputStatsWindow::Command1_Click() {
  // An edit not saved yet goes to the game it was made on.
  SaveGame();
  RefreshWeek();
  ShowGame();
}

void InputStatsWindow::Command2_Click() {
  context().state().session.Records.CurrentGame = 0;
  Command1_Click();
}

void InputStatsWindow::cmdFirst_Click() {
  Navigate(GameStep::First);
}

void InputStatsWindow::cmdPrev_Click() {
  Navigate(GameStep::Previous);
}

void InputStatsWindow::cmdNext_Click() {
  Navigate(GameStep::Next);
}

void InputStatsWindow::cmdLast_Click() {
  Navigate(GameStep::Last);
}

void InputStatsWindow::Navigate(GameStep step) {
  // The shown game keeps its edits: a refused value stays where it is.
  if (!SaveGame()) return;
  int16_t& game = context().state().session.Records.CurrentGame;
  game = static_cast<int16_t>(StepGame(step, game, week_.games()));
  ShowGame();
}

void InputStatsWindow::mnuHelp1_Click() {
  ShowHelpFile(title().toStdString());
}

void InputStatsWindow::cboAway_Click(int index) {
  away_team_ = cboAway_->itemData(index).toInt();
  SaveGame();
}

void InputStatsWindow::cboHome_Click(int index) {
  home_team_ = cboHome_->itemData(index).toInt();
  SaveGame();
}

void InputStatsWindow::cboSurface_LostFocus() {
  SaveGame(true);
}

void InputStatsWindow::txtData_LostFocus(int) {
  SaveGame(true);
}

void InputStatsWindow::Form_Unload() {
  if (pending_refusal_)
    ShowRefusal();
  else
    SaveGame();
}

bool InputStatsWindow::CityNames() const {
  return context().state().session.CityNames;
}

void InputStatsWindow::ShowError(const std::string& text) {
  context().host().ShowMessage(text, "", MsgIcon::Exclamation);
}

void InputStatsWindow::FillTeamCombos() {
  const bool was_filling = filling_;
  filling_ = true;
  const int year = editor_.SelectedWeek().year;
  for (QComboBox* combo : {cboAway_, cboHome_}) {
    combo->clear();
    if (year > 0)
      for (const ListTeam& team : TeamList(year, CityNames()))
        combo->addItem(Text(team.name), team.team);
  }
  filling_ = was_filling;
}

void InputStatsWindow::RefreshWeek() {
  FillTeamCombos();
  const std::string error = editor_.OpenWeekRecords(week_);
  context().state().session.Records.CurrentGame = 0;
  if (!error.empty()) ShowError(error);
}

void InputStatsWindow::ShowGame(bool report) {
  filling_ = true;
  // 1 - 3. The record of the shown game, through its handle.
  game_ = SeasonFileEditor::Handle(week_, context().state().session.Records.CurrentGame);
  GameRecord record;
  if (game_) {
    if (const std::string error = editor_.ReadGame(*game_, record); !error.empty()) {
      if (report) ShowError(error);
      game_.reset();
    }
  }
  // A week without a game shows empty boxes that take nothing.
  QList<QWidget*> controls = {cboAway_, cboHome_, cboSurface_};
  for (QLineEdit* box : txtData_)
    controls.push_back(box);
  for (QWidget* control : controls)
    control->setEnabled(game_.has_value());
  // 4 - 6. The controls.
  const GameEntry entry =
      game_ ? ShowGameEntry(record, game_->year, CityNames(), separators_) : GameEntry{};
  ShowTeam(cboAway_, entry.away);
  ShowTeam(cboHome_, entry.home);
  away_team_ = entry.away.team;
  home_team_ = entry.home.team;
  surface_ = entry.surface;
  cboSurface_->setCurrentIndex(entry.surface >= 0 && entry.surface <= 3 ? entry.surface : -1);
  cboSurface_->setEditText(Text(entry.surface_text));
  for (int box = 0; box < kEntryBoxes; ++box)
    txtData_[box]->setText(Text(entry.boxes[box]));
  shown_ = EntryFromControls();
  filling_ = false;
}

GameEntry InputStatsWindow::EntryFromControls() const {
  GameEntry entry;
  entry.away = {cboAway_->currentText().toStdString(), away_team_};
  entry.home = {cboHome_->currentText().toStdString(), home_team_};
  entry.surface_text = cboSurface_->currentText().toStdString();
  entry.surface = surface_;
  for (int box = 0; box < kEntryBoxes; ++box)
    entry.boxes[box] = txtData_[box]->text().toStdString();
  return entry;
}

bool InputStatsWindow::SaveGame(bool posted) {
  if (pending_refusal_) return false;
  if (filling_ || !game_) return true;
  const GameEntry entry = EntryFromControls();
  if (entry == shown_) return true;
  const EntryRefusal result = SaveGameEntry(editor_, *game_, entry, CityNames(), separators_);
  if (result.refused()) {
    // A value refused keeps its text to be mended; after a failure of the
    // file (read-only, out of reach) the boxes show the game as stored.
    if (editor_.failed()) ShowGame(false);
    Refuse(result, posted);
    return false;
  }
  if (!editor_.warning().empty()) ShowError(editor_.warning());
  // The boxes now stand for what was stored.
  GameRecord record;
  if (editor_.ReadGame(*game_, record).empty()) {
    away_team_ = record.AwayTeam;
    home_team_ = record.HomeTeam;
    surface_ = record.Surface;
  }
  shown_ = EntryFromControls();
  return true;
}

void InputStatsWindow::Refuse(const EntryRefusal& refusal, bool posted) {
  // No other save until the refused control has the focus back.
  pending_refusal_ = refusal;
  if (posted)
    QTimer::singleShot(0, this, [this] { ShowRefusal(); });
  else
    ShowRefusal();
}

void InputStatsWindow::ShowRefusal() {
  if (!pending_refusal_) return;
  const EntryRefusal refusal = *pending_refusal_;
  context().host().ShowMessage(refusal.text, "",
                               refusal.control == kDateBox ? MsgIcon::None : MsgIcon::Exclamation);
  // A closing window keeps the focus where it goes.
  QWidget* control = unloaded() ? nullptr : ControlOf(refusal.control);
  if (control) {
    control->setFocus(Qt::OtherFocusReason);
    if (auto* text = qobject_cast<QLineEdit*>(control)) text->selectAll();
  }
  pending_refusal_.reset();
}

QWidget* InputStatsWindow::ControlOf(int control) const {
  if (control >= 0 && control < kEntryBoxes) return txtData_[control];
  if (control == kAwayTeamControl) return cboAway_;
  if (control == kHomeTeamControl) return cboHome_;
  if (control == kSurfaceControl) return cboSurface_;
  return nullptr;
}

}  // namespace tavex
