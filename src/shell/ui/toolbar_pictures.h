#pragma once

#include <QIcon>

namespace tavex {

// The toolbar buttons' pictures, 0 to 13 in button order (Standings ... Exit):
// the desktop icon theme's picture of a freedesktop name, or a drawn tile
// where the theme has none.
QIcon ToolbarPicture(int index);

// The pictures of the popup menus: 0 the default theme of the colours menu,
// 15 a report shown on the screen and 16 a printed one (from the icon theme);
// 32 "AFC" and 33 "NFC" (drawn: no icon theme has them). None for another index.
inline constexpr int kMenuPictureView = 15;
inline constexpr int kMenuPicturePrint = 16;
QIcon MenuPicture(int index);

// The program's own window icon.
QIcon ProgramIcon();

// Makes the desktop's icon themes findable: the system's icon folders on the
// search path and, where the desktop names no theme of its own, "Adwaita".
// Done once; the picture functions call it.
void UseDesktopIconTheme();

}  // namespace tavex
