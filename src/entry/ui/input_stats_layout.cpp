// The Input Stats window's controls where the design puts them, its tab
// order and its menus.

#include "components/ui/band_picture.h"
#include "components/ui/twips_rect.h"
#include "entry/ui/input_stats_window.h"

namespace tavex {

namespace {

constexpr int kBoxWidth = 450;
constexpr int kBoxHeight = 255;
constexpr int kTimeBoxWidth = 330;
constexpr int kAwayTop = 1320;
constexpr int kHomeTop = 2760;
constexpr int kLineStep = 360;

// Where the boxes 3 to 19 of the away block stand: column left and line (0
// to 2) within the block; the home block repeats them lower down.
struct BoxPlace {
  int left;
  int line;
};
constexpr std::array<BoxPlace, 17> kBlockPlaces = {{
    {2640, 0},  // score
    {3240, 0},  // first downs
    {3840, 0},  // rushing attempts
    {3840, 1},  // rushing yards
    {4440, 0},  // passing yards
    {5040, 0},  // passes attempted
    {5040, 1},  // passes completed
    {5040, 2},  // interceptions
    {5640, 0},  // return yards
    {6240, 0},  // fumbles
    {6240, 1},  // fumbles lost
    {6840, 0},  // sacks
    {6840, 1},  // sack yards
    {7440, 0},  // penalties
    {7440, 1},  // penalty yards
    {8040, 0},  // time of possession, minutes
    {8520, 0},  // time of possession, seconds
}};

// A caption: headings stand on the boxes below them; captions beside a box
// keep to the box's top line, which no taller box moves.
struct Caption {
  const char* text;
  int left, top, width, height;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignBottom;
};
constexpr Qt::Alignment kBeside = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kBetween = Qt::AlignHCenter | Qt::AlignTop;
const Caption kCaptions[] = {
    {"Date:", 480, 360, 800, 255, kBeside},
    {"Surface:", 480, 720, 800, 330, Qt::AlignLeft | Qt::AlignVCenter},
    {"Away Team", 480, 1080, 2055, 255},
    {"Home Team", 480, 2520, 2055, 255},
    {"Line", 720, 1800, 600, 255},
    {"Total", 1440, 1800, 600, 255},
    {"Score", 2640, 840, 600, 450},
    {"First Downs", 3240, 840, 600, 450},
    {"R.Att.  R.Yds.", 3840, 840, 600, 450},
    {"Pass Yds.", 4440, 840, 600, 450},
    {"P.Att.  P.Com.  Ints.", 5040, 840, 600, 450},
    {"Ret. Y", 5640, 840, 600, 450},
    {"Fum.   F.Lost", 6240, 840, 600, 450},
    {"Sack   S.Yds.", 6840, 840, 600, 450},
    {"Pen. P.Yds.", 7440, 840, 600, 450},
    {"Time Of Possesion Min. : Sec.", 8040, 780, 900, 510},
    {":", 8370, 1320, 150, 255, kBetween},
    {":", 8370, 2760, 150, 255, kBetween},
};

QComboBox* MakeCombo(QWidget* parent, const char* name, const QRect& at) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setGeometry(at);
  return combo;
}

}  // namespace

void InputStatsWindow::BuildControls() {
  setFont(QFont("Tahoma", 8));
  cboAway_ = MakeCombo(this, "cboAway", TwipsRect(480, kAwayTop, 2055, 330));
  cboHome_ = MakeCombo(this, "cboHome", TwipsRect(480, kHomeTop, 2055, 330));
  cboSurface_ = MakeCombo(this, "cboSurface", TwipsRect(1320, 720, 1200, 330));
  for (int box = 0; box < kEntryBoxes; ++box) {
    auto* text = new QLineEdit(this);
    text->setObjectName(QString("txtData%1").arg(box));
    txtData_[box] = text;
  }
  txtData_[kDateBox]->setGeometry(TwipsRect(1320, 360, 1200, kBoxHeight));
  txtData_[kLineBox]->setGeometry(TwipsRect(720, 2040, kBoxWidth, kBoxHeight));
  txtData_[kTotalBox]->setGeometry(TwipsRect(1440, 2040, kBoxWidth, kBoxHeight));
  for (int i = 0; i < static_cast<int>(kBlockPlaces.size()); ++i) {
    const BoxPlace& place = kBlockPlaces[i];
    const int width = place.left >= 8040 ? kTimeBoxWidth : kBoxWidth;
    const int offset = place.line * kLineStep;
    txtData_[3 + i]->setGeometry(TwipsRect(place.left, kAwayTop + offset, width, kBoxHeight));
    txtData_[3 + kHomeBlockOffset + i]->setGeometry(
        TwipsRect(place.left, kHomeTop + offset, width, kBoxHeight));
  }
  for (const Caption& caption : kCaptions) {
    auto* label = new QLabel(caption.text, this);
    label->setWordWrap(caption.height > kBoxHeight);
    label->setAlignment(caption.align);
    label->setGeometry(TwipsRect(caption.left, caption.top, caption.width, caption.height));
  }

  // The navigation buttons, with the picture of the main window's band when it has one.
  cmdFirst_ = new QPushButton("First Game", this);
  cmdPrev_ = new QPushButton("Previous Game", this);
  cmdNext_ = new QPushButton("Next Game", this);
  cmdLast_ = new QPushButton("Last Game", this);
  const int lefts[] = {0, 2160, 4275, 6975};
  const char* names[] = {"cmdFirst", "cmdPrev", "cmdNext", "cmdLast"};
  const BandPicture band(context().state().theme.BackgroundFile);
  int i = 0;
  for (QPushButton* button : {cmdFirst_, cmdPrev_, cmdNext_, cmdLast_}) {
    button->setObjectName(names[i]);
    button->setGeometry(TwipsRect(lefts[i++], 40, 2000, 280));
    band.LayUnder(button);
  }
  Command1_ = new QPushButton("Command1", this);
  Command1_->setObjectName("Command1");
  Command1_->move(TwipsRect(360, 3360, 0, 0).topLeft());
  Command1_->hide();
  Command2_ = new QPushButton("Command2", this);
  Command2_->setObjectName("Command2");
  Command2_->move(TwipsRect(600, 3480, 0, 0).topLeft());
  Command2_->hide();

  // Tab order: the clubs, the date, the surface, the line and total, then the box scores.
  QList<QWidget*> order = {cboAway_,    cboHome_,           txtData_[kDateBox],
                           cboSurface_, txtData_[kLineBox], txtData_[kTotalBox]};
  for (int box = 3; box < kEntryBoxes; ++box)
    order.push_back(txtData_[box]);
  for (int k = 1; k < order.size(); ++k)
    setTabOrder(order[k - 1], order[k]);
}

void InputStatsWindow::BuildMenus() {
  mnuFile_ = new QMenu("&File", this);
  mnuPrint_ = mnuFile_->addAction("&Print", this, [this] { mnuPrint_Click(); });
  mnuNavigate_ = new QMenu("&Navigate", this);
  mnuFirst_ = mnuNavigate_->addAction("&First Game", this, [this] { cmdFirst_->click(); });
  mnuPrev_ = mnuNavigate_->addAction("&Previous Game", this, [this] { cmdPrev_->click(); });
  mnuNext_ = mnuNavigate_->addAction("&Next Game", this, [this] { cmdNext_->click(); });
  mnuLast_ = mnuNavigate_->addAction("&Last Game", this, [this] { cmdLast_->click(); });
  mnuHelp_ = NewHelpMenu(this);
  mnuHelp_->addAction("&Help", this, [this] { mnuHelp1_Click(); });
}

}  // namespace tavex
