#pragma once

#include <QColor>
#include <QImage>

// The three looks of a pop-up button, composed over the colour of the light
// box that carries the buttons so that they blend into every background.
namespace looks {

enum class Look { Normal, Highlighted, Pressed };

// `icon` is the button's drawing with alpha, drawn at `scale` pixels to the
// window's pixel; the result is 24-bit, of the drawing's size.
QImage compose(const QImage& icon, const QColor& box, Look look, int scale = 1);

} // namespace looks
