/*
 * Produces the icons of the toolbar, the popup menus and the program window. An index picks a
 * theme name, a colour and a short mark; ThemePicture makes sure the icon theme search is set up,
 * then asks the theme for the name, with a tile drawn from the colour and mark as the fallback.
 * Two menu pictures are drawn tiles alone, and the window icon is painted from shapes at six
 * sizes. The one state kept between calls is the flag that the theme set-up has run.
 */
#include "shell/ui/toolbar_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>

#include "platform/ui/qt_colors.h"

namespace tavex {

namespace {

struct Picture {
  const char* theme_name;  // freedesktop icon name
  uint32_t color;          // the drawn tile's colour, red in the low byte
  const char* mark;        // the drawn tile's text
};

// A rounded tile in the button's colour with a short mark.
QIcon DrawTile(uint32_t color, const char* mark) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 1));
  painter.setBrush(ToQColor(color));
  // The 1 pixel outline is centred on this rectangle's edge, so the inset of 1.5 makes it cover
  // whole pixels: 1 to 2 on the left, 30 to 31 on the right.
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
  QFont font("Tahoma");
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, mark);
  return QIcon(pixmap);
}

// The tile is drawn on every call, even where the theme has the name, because fromTheme takes its
// fallback as a finished icon.
QIcon ThemePicture(const Picture& picture) {
  UseDesktopIconTheme();
  return QIcon::fromTheme(picture.theme_name, DrawTile(picture.color, picture.mark));
}

// A row's position is the button's index, so a row put in the middle shifts the pictures of the
// later buttons. With red in the low byte, 0x800000 is a dark blue and 0x0000C0 a red.
constexpr Picture kToolbarPictures[] = {
    {"x-office-spreadsheet", 0x800000, "Std"},       // Standings
    {"format-justify-left", 0x008000, "Ln"},         // Enter Lines
    {"starred", 0x0000C0, "Pr"},                     // Predict Games
    {"accessories-calculator", 0x808000, "St"},      // View Stats
    {"system-run", 0x800080, "TF"},                  // Test Formula
    {"trophy-gold", 0x004080, "PR"},                 // Power Ratings
    {"preferences-system", 0x404040, "f(x)"},        // Formula
    {"emblem-downloads", 0x806000, "Imp"},           // Import Stats
    {"accessories-text-editor", 0x008080, "In"},     // Input Stats
    {"dialog-information", 0x606000, "OF"},          // Other Factors
    {"applications-games", 0x000080, "1G"},          // Single Game
    {"preferences-desktop-theme", 0xC0C000, "Col"},  // Program Colors
    {"object-flip-horizontal", 0x408000, "C/N"},     // City / Name
    {"application-exit", 0x000060, "Ex"},            // Exit
};

}  // namespace

void UseDesktopIconTheme() {
  static bool done = false;
  if (done) return;
  done = true;
  QStringList paths = QIcon::themeSearchPaths();
  // New folders go behind the existing paths, which are therefore searched first.
  for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                         "icons", QStandardPaths::LocateDirectory))
    if (!paths.contains(folder)) paths << folder;
  QIcon::setThemeSearchPaths(paths);
  // "hicolor" is the freedesktop fallback theme, so it counts as no choice. Where a real theme is
  // set, Adwaita only fills in the names that theme lacks.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
    QIcon::setThemeName("Adwaita");
  else
    QIcon::setFallbackThemeName("Adwaita");
}

QIcon ToolbarPicture(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kToolbarPictures))) return {};
  return ThemePicture(kToolbarPictures[index]);
}

QIcon MenuPicture(int index) {
  switch (index) {
    case 0:
      return ThemePicture({"preferences-desktop-theme", 0xC0C000, "T"});
    case kMenuPictureView:
      return ThemePicture({"document-print-preview", 0x806000, "V"});
    case kMenuPicturePrint:
      return ThemePicture({"document-print", 0x404040, "P"});
    case 32:
      return DrawTile(0x0000C0, "AFC");
    case 33:
      return DrawTile(0x800000, "NFC");
    default:
      return {};
  }
}

QIcon ProgramIcon() {
  // A football in brown with white laces, at the sizes desktops ask for.
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle and the axes turn, so the ball is laid out flat around 0,0
    // and comes out tilted 35 degrees counterclockwise.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(-35);
    const double length = size * 0.92;
    const double width = size * 0.56;
    // Pens never get thinner than 1 pixel: at size 16 the outline would be 0.5 wide and the laces
    // 0.8.
    painter.setPen(QPen(QColor(60, 30, 10), std::max(1.0, size / 32.0)));
    painter.setBrush(QColor(139, 69, 19));
    painter.drawEllipse(QRectF(-length / 2, -width / 2, length, width));
    painter.setPen(QPen(Qt::white, std::max(1.0, size / 20.0), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(-length * 0.2, 0), QPointF(length * 0.2, 0));
    // Five cross laces from -0.16 to 0.16 of the length, within the seam that runs from -0.2 to
    // 0.2.
    for (int lace = -2; lace <= 2; ++lace) {
      const double x = lace * length * 0.08;
      painter.drawLine(QPointF(x, -width * 0.14), QPointF(x, width * 0.14));
    }
    // Painting ends before the pixmap is handed on, since a pixmap should not be copied while a
    // painter is active on it.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace tavex
