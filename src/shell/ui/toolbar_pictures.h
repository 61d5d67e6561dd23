#pragma once

#include <QIcon>

namespace tavex {

// The toolbar buttons' pictures, 0 to 13 in button order (Standings ... Exit).
QIcon ToolbarPicture(int index);

// The pictures of the colours menu: 0 the default theme, 32 "AFC", 33 "NFC".
QIcon MenuPicture(int index);

}  // namespace tavex
