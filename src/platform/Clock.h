#pragma once

#include "Seam.h"

#include <QDate>
#include <QDateTime>

// The system clock: today's date for the tray tip, the pop-up's date line,
// Nowruz and the converter.
namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

Seam<Clock>& clockSeam();

QDateTime Now();
QDate Today();

} // namespace platform
