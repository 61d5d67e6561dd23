// The Other Factors window's controls where the design puts them.

#include "components/ui/band_picture.h"
#include "components/ui/twips_rect.h"
#include "entry/ui/other_factors_window.h"
#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

QFont Tahoma(double points, bool bold) {
  QFont font("Tahoma");
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

constexpr int kBoxSize = 340;
constexpr std::array<int, 4> kRowTops = {960, 1395, 1830, 2265};
constexpr std::array<int, 4> kAwayFirstLeft = {3255, 3255, 3240, 3240};
constexpr int kHomeFirstLeft = 5790;
// The team names: wide labels, their texts centred, so that any name stands
// in the middle of its side.
constexpr int kNameWidth = 4200;

}  // namespace

void OtherFactorsWindow::BuildControls() {
  const BandPicture band(context().state().theme.BackgroundFile);
  auto make_button = [&](const QString& caption, const QRect& at, const QFont& font) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(at);
    button->setFont(font);
    band.LayUnder(button);
    return button;
  };
  auto make_label = [&](const QString& text, const QRect& at, const QFont& font) {
    auto* label = new QLabel(text, this);
    label->setGeometry(at);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(0xFFFFFF));
    label->setPalette(palette);
    return label;
  };

  cmdFirst_ = make_button("First Game", TwipsRect(1320, 120, 1665, 300), Tahoma(8.25, false));
  cmdPrev_ = make_button("Previous Game", TwipsRect(3285, 120, 1665, 300), Tahoma(8.25, false));
  cmdNext_ = make_button("Next Game", TwipsRect(5040, 120, 1665, 300), Tahoma(8.25, false));
  cmdLast_ = make_button("Last Game", TwipsRect(6720, 120, 1665, 300), Tahoma(8.25, false));
  cmdFirst_->setObjectName("cmdFirst");
  cmdPrev_->setObjectName("cmdPrev");
  cmdNext_->setObjectName("cmdNext");
  cmdLast_->setObjectName("cmdLast");

  lblAway_ = make_label("Away", TwipsRect(2040, 600, kNameWidth, 285), Tahoma(12, true));
  lblHome_ = make_label("Home", TwipsRect(6720, 600, kNameWidth, 285), Tahoma(12, true));
  lblAway_->setObjectName("lblAway");
  lblHome_->setObjectName("lblHome");
  for (QLabel* name : {lblAway_, lblHome_})
    name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  // The rows: the factor's name in the middle, the away scale running left
  // from it (box "1" next to the name), the home scale running right.
  const char* scale_names[4][2] = {
      {"inja3d", "injh3d"}, {"weata3d", "weath3d"}, {"sita3d", "sith3d"}, {"psya3d", "psyh3d"}};
  for (size_t f = 0; f < kFactors.size(); ++f) {
    const int top = kRowTops[f];
    // The name as tall as its row's boxes, its text centred on them.
    QLabel* label = make_label(QString::fromStdString(FactorCaption(kFactors[f])),
                               TwipsRect(3700, top, 2000, kBoxSize), Tahoma(12, false));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    rowLabels_[f] = label;
    for (int side = 0; side < 2; ++side)
      for (int n = 1; n <= kFactorBoxes; ++n) {
        const int left = side == 0 ? kAwayFirstLeft[f] - (n - 1) * kBoxSize
                                   : kHomeFirstLeft + (n - 1) * kBoxSize;
        QPushButton* box = make_button(QString::number(n), TwipsRect(left, top, kBoxSize, kBoxSize),
                                       Tahoma(8.25, true));
        box->setObjectName(QString("%1%2").arg(scale_names[f][side]).arg(n - 1));
        box->setCheckable(true);
        boxes_[f][side][n - 1] = box;
      }
  }
  rowLabels_[3]->setObjectName("lblPsycological");

  // "Comment:" ends next to its box, however wide the font draws it.
  lblComment_ = make_label("Comment:", TwipsRect(120, 3184, 1830, 300), Tahoma(12, true));
  lblComment_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtComment_ = new QLineEdit(this);
  txtComment_->setObjectName("txtComment");
  txtComment_->setGeometry(TwipsRect(2040, 3165, 6600, 375));
  txtComment_->setFont(Tahoma(12, false));
  // The box's validator cuts what goes past the comment's 75 characters and
  // says so; a length limit of the box would cut a paste silently first.

  Command1_ = make_button("Command1", TwipsRect(480, 3960, 8940, 495), Tahoma(8.25, false));
  Command1_->setObjectName("Command1");
  Command1_->hide();
}

}  // namespace tavex
