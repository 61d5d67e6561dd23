#pragma once

#include <cstdint>

class QWidget;

namespace tavex {

// The height in pixels of the screen `widget` shows on (the primary screen
// before it is shown; 768 with no screen at all).
int32_t ScreenHeightOf(const QWidget& widget);

// The height in pixels of a grid row (GridRowHeight) on the screen `widget`
// shows on.
int32_t ScreenRowHeight(const QWidget& widget);

}  // namespace tavex
