/*
 * Fills the team popup, turns the item chosen in it back into a team index, and supplies the
 * teams' pictures. The index travels in each team action's data: FillTeamList stores it and
 * ChosenTeam reads it from the action the popup returns. Icons come through a callback, so filling
 * the menu needs no session. A team's picture is looked up for the current year, with a drawn tile
 * when no file can be used.
 */
#include "statistics/ui/team_list_popup.h"

#include <QPainter>
#include <QPixmap>
#include <map>

#include "components/text_contrast.h"
#include "platform/files.h"
#include "platform/ui/qt_colors.h"
#include "season/team_tables.h"
#include "shell/theme.h"

namespace tavex {

void FillTeamList(QMenu& menu, const std::vector<TeamListItem>& items,
                  const TeamListPictures& pictures) {
  // 1. An empty menu; the old conference menus go with their items.
  menu.clear();
  // clear() removes the actions but not the submenus, which are children of the menu and would
  // pile up with each refill.
  for (QMenu* old : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
    old->deleteLater();
  // 2. Items numbered from 1 in their order: a top-level item opens its own
  //    menu, which holds the items that name it as their parent.
  std::map<int, QMenu*> parents;
  for (size_t i = 0; i < items.size(); ++i) {
    const TeamListItem& item = items[i];
    const QString caption = QString::fromStdString(item.caption);
    const QIcon picture = item.icon >= 0 ? pictures(item.icon) : QIcon();
    if (item.parent == 0) {
      QMenu* sub = new QMenu(caption, &menu);
      sub->setIcon(picture);
      menu.addMenu(sub);
      // Keyed by item number, not index: item 0 is stored as 1. A parent must therefore come
      // before its children in the list; otherwise they land in the top menu.
      parents[static_cast<int>(i) + 1] = sub;
      continue;
    }
    const auto parent = parents.find(item.parent);
    QMenu* under = parent != parents.end() ? parent->second : &menu;
    if (item.division) {
      under->addSection(caption);
    } else {
      QAction* team = under->addAction(picture, caption);
      team->setData(item.team);
    }
  }
}

// Gives 0 for a dismissed popup and -1 for an item without a positive team number; ChooseTeam
// shows its message only for the negative result.
int ChosenTeam(const QAction* item) {
  if (!item) return 0;
  bool ok = false;
  const int team = item->data().toInt(&ok);
  return ok && team > 0 ? team : -1;
}

// The logo's own file wins over the team's theme picture. Only existence is checked, so
// TeamPicture still tests whether the file loads.
std::string TeamPictureFile(int team, const Session& session) {
  const int year = session.Arrays.CurrentYear;
  const TeamLogo logo = TeamLogoFile(team, year, session.ProgramFolder);
  if (!logo.found) return "";
  for (const std::string& file :
       {logo.file.string(), ThemePictureFile(session.ProgramFolder, TeamThemeKey(team, year))})
    if (FileExists(file)) return file;
  return "";
}

QIcon TeamPicture(int team, const Session& session) {
  const TeamLogo logo = TeamLogoFile(team, session.Arrays.CurrentYear, session.ProgramFolder);
  if (!logo.found) return {};
  const std::string file = TeamPictureFile(team, session);
  if (!file.empty()) {
    const QPixmap picture(QString::fromStdString(file));
    if (!picture.isNull()) return QIcon(picture);
  }
  // The team's colours and its code.
  QPixmap tile(32, 32);
  // A new pixmap's contents are undefined, and the rounded corners leave some of it unpainted.
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ToQColor(logo.color2), 2));
  painter.setBrush(ToQColor(logo.color1));
  // The 2-pixel pen reaches 1 pixel beyond the rectangle, so the outline spans 0.5 to 31.5 and
  // fits the 32-pixel tile.
  painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
  QFont font("Tahoma");
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(ToQColor(ReadableTextColour(0x000000, logo.color1)));
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::fromStdString(logo.code));
  return QIcon(tile);
}

}  // namespace tavex
