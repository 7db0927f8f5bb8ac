#pragma once

#include <QRegion>
#include <QtGlobal>

class QWidget;

// Window shapes cut from pictures drawn for dense screens: the region is
// found in the picture's pixels (device pixels), while windows are placed
// and masked in their own units.

// The region in window units that covers every pixel of `devicePixels`, a
// region at `ratio` pixels to the unit: a unit stays when any of its pixels
// stays, so the outline at device pixels is never clipped by the mask.
QRegion UnitsCovering(const QRegion& devicePixels, qreal ratio);

// Gives `window` the shape `devicePixels`: as its mask in its own units,
// and to the window system at device pixels wherever it takes that, so that
// the outline is as smooth as the picture. `ratio` 1 is the plain mask.
void GiveWindowShape(QWidget* window, const QRegion& devicePixels, qreal ratio);
