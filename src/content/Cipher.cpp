#include "Cipher.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace content {

bool KeyDatabase(sqlite3* db, const QByteArray& password)
{
    if (sqlite3_key(db, password.constData(), int(password.size())) != SQLITE_OK)
        return false;
    // 3.x's defaults, which 4.x applies through its compatibility setting (3.x ignores it).
    for (const char* pragma : {"PRAGMA cipher_compatibility = 3", "PRAGMA kdf_iter = 64000",
                               "PRAGMA cipher_page_size = 1024"})
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

} // namespace content
