#include "about/AboutVersion.h"

#include "about/AboutTexts.h"

namespace about {
namespace {

QString Number(const QString& text)
{
    bool ok = false;
    const qulonglong value = text.trimmed().toULongLong(&ok, 10);
    return QString::number(ok ? value : 0);
}

} // namespace

QString VersionText(const QString& major, const QString& minor, const QString& revision)
{
    return texts::VersionWord + Number(major) + u'.' + Number(minor) + u'.' + Number(revision);
}

QString ProgramVersionText()
{
    return VersionText(QStringLiteral(VELMORA_VERSION_MAJOR), QStringLiteral(VELMORA_VERSION_MINOR),
                       QStringLiteral(VELMORA_VERSION_PATCH));
}

} // namespace about
