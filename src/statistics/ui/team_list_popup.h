#pragma once

#include <QIcon>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

#include "season/session.h"
#include "statistics/team_stats.h"

namespace tavex {

// The pictures of the team list by number: 1 to 31 a team, 32 "AFC", 33 "NFC".
using TeamListPictures = std::function<QIcon(int index)>;

// Rebuilds the "Team List" popup from its items: "AFC" and "NFC" with their
// pictures, each opening on its divisions' captions as section headings and
// the teams under them with their pictures. A team's item carries its team
// index (QAction::data), so that the choice never depends on its caption.
void FillTeamList(QMenu& menu, const std::vector<TeamListItem>& items,
                  const TeamListPictures& pictures);

// The team an item of the popup carries: 0 for no item (the popup was
// dismissed), -1 for an item that names no team.
int ChosenTeam(const QAction* item);

// A team's picture file in the program folder's "images", named by its code
// as TeamLogoFile names it ("NE.gif") or as its colour theme names it
// ("ne.gif"): the first that exists; empty when neither does.
std::string TeamPictureFile(int team, const Session& session);

// A team's picture for a menu: its picture file when there is one, else a
// tile in the team's colours with its code.
QIcon TeamPicture(int team, const Session& session);

}  // namespace tavex
