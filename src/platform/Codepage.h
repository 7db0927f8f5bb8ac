#pragma once

#include <QByteArray>
#include <QString>

// The code page of stored texts: Windows-1256, one byte a character.
namespace platform {

// Characters the code page lacks become '?', as the system's own conversion
// does. `complete` (optional) tells whether every character was held.
QByteArray ToAnsi(const QString& text, bool* complete = nullptr);
QString FromAnsi(const QByteArray& bytes);

// True when a Persian text survives the trip to the code page and back.
bool PersianRoundTrip();

} // namespace platform
