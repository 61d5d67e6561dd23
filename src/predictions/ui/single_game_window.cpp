#include "predictions/ui/single_game_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <utility>

#include "components/ui/mouse_pointer.h"
#include "components/ui/readable_captions.h"
#include "platform/ui/decimal_separator.h"
#include "platform/ui/qt_colors.h"
#include "predictions/single_game.h"
#include "season/team_tables.h"

namespace tavex {

namespace {

constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;

}  // namespace

SingleGameWindow::SingleGameWindow(ChildContext& context)
    : context_(context),
      KvPredict1_(context.state().session.Arrays, context.state().session.Formula) {
  setObjectName(kName);
  setWindowTitle("Single Game Prediction");
  KvPredict1_.Folder = context.state().session.ProgramFolder;
  KvPredict1_.PumpEvents = [this] { context_.host().PumpEvents(); };

  Combo1_ = new QComboBox(this);
  Combo2_ = new QComboBox(this);
  Text1_ = new QLineEdit(this);
  Text2_ = new QLineEdit(this);
  lblHome_ = new QLabel(this);
  lblAway_ = new QLabel(this);
  Command3d1_ = new QPushButton("Predict", this);
  Command3d2_ = new QPushButton("Exit", this);
  Combo1_->setObjectName("Combo1");
  Combo2_->setObjectName("Combo2");
  Text1_->setObjectName("Text1");
  Text2_->setObjectName("Text2");
  lblHome_->setObjectName("lblHome");
  lblAway_->setObjectName("lblAway");
  Command3d1_->setObjectName("Command3d1");
  Command3d2_->setObjectName("Command3d2");
  // The captions the layout object writes above the boxes.
  Combo1_->setProperty("Tag", "Home Team");
  Combo2_->setProperty("Tag", "Away Team");
  Text1_->setProperty("Tag", "Line");
  Text2_->setProperty("Tag", "Total");
  for (QComboBox* box : {Combo1_, Combo2_}) {
    box->setFont(QFont("MS Sans Serif"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  QFont points("Tahoma", 14);
  points.setBold(true);
  for (QLabel* label : {lblHome_, lblAway_}) {
    label->setFont(points);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    SetBackColor(label, kLightGrey);
  }
  for (QPushButton* button : {Command3d1_, Command3d2_})
    button->setFont(QFont("Arial", 10));
  Command3d1_->setDefault(false);
  Command3d1_->setAutoDefault(false);
  Command3d2_->setAutoDefault(false);
  SetBackColor(Text2_, kWhite);

  setFixedSize(380, 250);
  Combo1_->setGeometry(20, 40, 160, 24);
  Combo2_->setGeometry(200, 40, 160, 24);
  lblHome_->setGeometry(20, 76, 160, 40);
  lblAway_->setGeometry(200, 76, 160, 40);
  Text1_->setGeometry(20, 150, 160, 24);
  Text2_->setGeometry(200, 150, 160, 24);
  Command3d1_->setGeometry(20, 200, 160, 32);
  Command3d2_->setGeometry(200, 200, 160, 32);
  setTabOrder(Combo1_, Combo2_);
  setTabOrder(Combo2_, Text1_);
  setTabOrder(Text1_, Text2_);
  setTabOrder(Text2_, Command3d1_);
  setTabOrder(Command3d1_, Command3d2_);
  for (QLineEdit* box : {Text1_, Text2_})
    box->installEventFilter(this);

  connect(Command3d1_, &QPushButton::clicked, this, [this] { Command3d1_Click(); });
  connect(Command3d2_, &QPushButton::clicked, this, [this] { Command3d2_Click(); });
  Form_Load();
}

void SingleGameWindow::Form_Load() {
  CMouse wait;
  wait.SetPointer(kPointerHourglass);
  // Centred on the screen.
  if (QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  // The teams of the selected week's season, by index.
  Session& session = context_.state().session;
  for (int team = 1; team <= kTeamCount; ++team) {
    int16_t year = 0;
    const QString name = QString::fromStdString(TeamName(team, year, 3, session));
    Combo1_->addItem(name);
    Combo2_->addItem(name);
  }
  Combo1_->setCurrentIndex(-1);
  Combo2_->setCurrentIndex(-1);
  const ThemeState& theme = context_.state().theme;
  background_.GradientForm(this, theme.ThemeColor2, theme.ThemeColor1, 2, true);
}

void SingleGameWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void SingleGameWindow::Form_Activate() {
  Resize_ = new cResizer(this);
  Resize_->AddCaptions(this, nullptr, 100, 0, {Combo1_, Combo2_, Text1_, Text2_});
  // The captions readable over the gradient.
  auto* readable = new ReadableCaptions(this, [this] { return background_.Picture(); });
  readable->Update();
}

void SingleGameWindow::Command3d1_Click() {
  if (running_) return;
  // The formula editor's formula as it shows, or no prediction.
  if (!context_.TakeEditorFormula()) return;
  // 1. The marks from the last press go.
  SetBackColor(lblHome_, kLightGrey);
  SetBackColor(lblAway_, kLightGrey);
  SetBackColor(Text2_, kWhite);
  // 2.-4. The pairing, or the message.
  SingleGameResult result;
  std::string error;
  // Predict rests during the run; if it has the keyboard, it has it back after.
  const bool focused = Command3d1_->hasFocus();
  running_ = true;
  Command3d1_->setEnabled(false);
  try {
    result = PredictSingleGame(context_.state().session, KvPredict1_,
                               Combo1_->currentText().toStdString(),
                               Combo2_->currentText().toStdString(), Text1_->text().toStdString(),
                               Text2_->text().toStdString(), SystemDecimalSeparator());
  } catch (const std::exception& e) {
    error = e.what();
  }
  running_ = false;
  Command3d1_->setEnabled(true);
  if (focused) Command3d1_->setFocus();
  // A close asked for during the run.
  if (closing_) {
    QDialog::done(*std::exchange(closing_, std::nullopt));
    return;
  }
  if (!error.empty()) {
    context_.host().ShowMessage(error, "", MsgIcon::None);
    return;
  }
  if (!result.Message.empty()) {
    context_.host().ShowMessage(result.Message, "",
                                result.RefusedBox ? MsgIcon::Exclamation : MsgIcon::None);
    // A box that holds no number gets the focus, its text selected.
    if (QLineEdit* box = result.RefusedBox == 1   ? Text1_
                         : result.RefusedBox == 2 ? Text2_
                                                  : nullptr) {
      box->setFocus(Qt::OtherFocusReason);
      box->selectAll();
    }
    return;
  }
  // The points and the plays.
  lblHome_->setText(QString::fromStdString(result.HomeText));
  lblAway_->setText(QString::fromStdString(result.AwayText));
  if (result.Marks.Away) SetBackColor(lblAway_, kRed);
  if (result.Marks.Home) SetBackColor(lblHome_, kRed);
  if (result.Marks.Over || result.Marks.Under) SetBackColor(Text2_, kRed);
}

void SingleGameWindow::Command3d2_Click() {
  close();
}

void SingleGameWindow::done(int result) {
  if (running_) {
    closing_ = result;
    return;
  }
  QDialog::done(result);
}

bool SingleGameWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    // The whole text, once the click that gave the focus has placed the cursor.
    QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (box && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

uint32_t SingleGameWindow::BackColor(const QWidget* widget) {
  return FromQColor(widget->palette().color(widget->backgroundRole()));
}

void SingleGameWindow::SetBackColor(QWidget* widget, uint32_t color) {
  QPalette palette = widget->palette();
  palette.setColor(widget->backgroundRole(), ToQColor(color));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace tavex
