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

// A grid's width of `design_width` pixels grown as its rows grow on the screen
// `widget` shows on: by the screen's height over 768 pixels, never narrower
// than the design, and no wider than 0.9 of the screen where the design fits
// that. The grid's columns, shares of its width, grow with its rows so that
// its font can (Grid::FitFont).
int32_t ScreenScaledWidth(const QWidget& widget, int32_t design_width);

}  // namespace tavex
