#include "Fonts.h"

#include <QFontDatabase>
#include <QRawFont>

namespace platform {

bool LoadBundledFonts()
{
    bool ok = true;
    for (const char* file : {":/fonts/NotoSansArabicUI-Regular.ttf", ":/fonts/NotoSansArabicUI-Bold.ttf"})
        ok = QFontDatabase::addApplicationFont(QLatin1String(file)) >= 0 && ok;
    return ok && QFontDatabase::hasFamily(QLatin1String(PersianFontFamily));
}

bool PersianFontAvailable()
{
    // Letters every Persian text needs, the four that Arabic lacks among them.
    const QString letters = QStringLiteral(u"سلامپچژگک");
    for (const QString& family : QFontDatabase::families(QFontDatabase::Arabic)) {
        const QRawFont raw = QRawFont::fromFont(QFont(family), QFontDatabase::Arabic);
        bool all = raw.isValid();
        for (const QChar c : letters)
            all = all && raw.supportsCharacter(c);
        if (all)
            return true;
    }
    return false;
}

} // namespace platform
