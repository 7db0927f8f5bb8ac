#pragma once

class QWidget;

// Small window and cursor services.
namespace platform {

// Keeps the window above all others without moving or resizing it.
void SetTopMost(QWidget* window);

// The cursor's vertical screen position in pixels.
int GetCursorY();

// Lifts any clipping of the cursor. The program never clips the cursor on
// this platform, so there is nothing to lift; kept for the callers' order.
void ReleaseCursorClip();

} // namespace platform
