#pragma once

#include <QCursor>
#include <QPoint>

class QPixmap;
class QWidget;

// Small window and cursor services.
namespace platform {

// Keeps the window above all others without moving or resizing it.
void SetTopMost(QWidget* window);

// A cursor from a picture that may be drawn for a dense screen (its device
// pixel ratio above 1), with the hot spot in the picture's window units. The
// X11 platform of Qt 6.4 takes a cursor picture at its pixels but its hot spot
// as if in pixels too, so there the hot spot is scaled to the picture's pixels.
QCursor PixmapCursor(const QPixmap& picture, QPoint hotSpot);

// The cursor's vertical screen position in pixels.
int GetCursorY();

// Lifts any clipping of the cursor. The program never clips the cursor on
// this platform, so there is nothing to lift; kept for the callers' order.
void ReleaseCursorClip();

} // namespace platform
