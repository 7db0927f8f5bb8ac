#include "about/FeedbackLink.h"

#include "platform/IniFile.h"

#include <QDir>

namespace about {

std::optional<QString> FeedbackAddress(const QString& programFolder)
{
    const QString ini = QDir(programFolder).filePath(QStringLiteral("velmora.ini"));
    const std::optional<QString> value = platform::ReadIniValue(ini, QStringLiteral("about"), QStringLiteral("feedback"));
    if (!value || value->trimmed().isEmpty())
        return std::nullopt;
    return value->trimmed();
}

QUrl MailtoUrl(const QString& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QString::fromLatin1(QUrl::toPercentEncoding(address, "@")), QUrl::TolerantMode);
    return url;
}

} // namespace about
