#pragma once

#include <QColor>
#include <QImage>

// The three looks of a pop-up button, composed over the colour of the light
// box that carries the buttons so that they blend into every background.
namespace looks {

enum class Look { Normal, Highlighted, Pressed };

// `icon` is the button's drawing with alpha; the result is 24-bit.
QImage compose(const QImage& icon, const QColor& box, Look look);

}  // namespace looks
