#include "about/FeedbackLink.h"

namespace about {

std::optional<QString> FeedbackAddress(const platform::Places& places)
{
    const std::optional<QString> value =
        platform::ReadSetting(places, QStringLiteral("about"), QStringLiteral("feedback"));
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
