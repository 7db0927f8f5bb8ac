#pragma once

#include <QImage>
#include <QRectF>

// The pop-up's card: a rounded rectangle on a pure black surround. The
// program cuts every pure black pixel out of its window, so the surround must
// be exactly (0, 0, 0) and the card must hold no such pixel at all.
namespace card {

// The part of a 250 x 350 background that the 241 x 344 window shows.
inline constexpr QRectF kOutline{0, 0, 241, 344};
inline constexpr double kCornerRadius = 14;

// True when the centre of pixel (x, y) of a picture drawn at `scale` pixels
// to the window's pixel lies on the card.
bool covers(int x, int y, int scale = 1);

// Paints every pixel off the card exact black and lifts every pure black
// pixel on the card to the darkest ink the card may use. Returns how many
// card pixels had to be lifted.
int cutSurround(QImage& picture, int scale = 1);

} // namespace card
