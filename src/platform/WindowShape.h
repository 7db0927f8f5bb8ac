#pragma once

class QRegion;
class QWidget;

// The outline of a shaped window at the screen's own pixels.
namespace platform {

// Gives the top-level `window` the shape `devicePixels`, in the pixels of
// its screen (its own units times its device pixel ratio). A window mask
// given in the window's units can only follow its outline in whole units, a
// staircase of 2 x 2 blocks at 200 %; this one follows every pixel. Call it
// after QWidget::setMask, which it refines. False, and nothing changed, where
// the window system takes no shape at device pixels (the mask given through
// QWidget::setMask stands there).
bool SetDeviceShape(QWidget* window, const QRegion& devicePixels);

} // namespace platform
