#pragma once

#include <QByteArray>

struct sqlite3;

namespace content {

// Keys a freshly opened connection and fixes the cipher settings, so that a
// database written here opens with SQLCipher 3.x and 4.x alike. Returns false
// when the library refused a setting.
bool KeyDatabase(sqlite3* db, const QByteArray& password);

} // namespace content
