#include "IniFile.h"

#include <QList>
#include <QStringView>

namespace platform {
namespace {

QString unquote(const QString& raw)
{
    if (raw.size() < 2 || !raw.startsWith(u'"') || !raw.endsWith(u'"'))
        return raw;
    QString out;
    for (qsizetype i = 1; i + 1 < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 2 < raw.size())
            ++i;
        out += raw[i];
    }
    return out;
}

} // namespace

std::optional<QString> FindIniValue(const QString& text, const QString& group, const QString& key)
{
    bool inGroup = false;
    for (const QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inGroup = line.mid(1, line.size() - 2).trimmed().compare(group, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inGroup || eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return unquote(line.mid(eq + 1).trimmed().toString());
    }
    return std::nullopt;
}

std::optional<QString> ReadIniValue(const QString& path, const QString& group, const QString& key, FileFailure* failure)
{
    const SmallFile file = ReadSmallFile(path);
    if (failure)
        *failure = file.failure;
    if (!file.ok())
        return std::nullopt;
    return FindIniValue(QString::fromUtf8(file.bytes), group, key);
}

} // namespace platform
