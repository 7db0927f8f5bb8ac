#include "AutoStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace platform {
namespace {

constexpr qint64 LongestEntry = 64 * 1024; // far beyond any real entry

QString configFolder()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The program as one quoted argument of an Exec line: inside the quotes '"',
// '`', '$' and '\' take a backslash, and '%' is doubled.
QString quotedArgument(const QString& path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return quoted + u'"';
}

// A string value of the entry file: the backslash is written doubled. This
// comes on top of the Exec quoting.
QString escapedValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

QString unescapedValue(QStringView value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case u's': out += u' '; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'\\': out += u'\\'; break;
        default: out += c; out += value[i]; break;
        }
    }
    return out;
}

// The first argument of an Exec line (the program), unquoted; nothing for a
// line without a program or with an unclosed quote.
std::optional<QString> programOfExec(const QString& exec)
{
    qsizetype i = 0;
    while (i < exec.size() && exec[i] == u' ')
        ++i;
    QString program;
    bool closed = true;
    if (i < exec.size() && exec[i] == u'"') {
        closed = false;
        for (++i; i < exec.size(); ++i) {
            const QChar c = exec[i];
            if (c == u'"') {
                closed = true;
                break;
            }
            if (c == u'\\' && i + 1 < exec.size()) {
                const QChar next = exec[i + 1];
                if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                    program += next;
                    ++i;
                    continue;
                }
            }
            program += c;
        }
    } else {
        while (i < exec.size() && exec[i] != u' ')
            program += exec[i++];
    }
    if (!closed || program.isEmpty())
        return std::nullopt;
    program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return program;
}

bool isTrue(const QString& value) { return value.trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0; }

// The keys of the [Desktop Entry] group, values unescaped; the first of a
// repeated key counts.
QMap<QString, QString> desktopEntryKeys(const QString& text)
{
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inEntry || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (!keys.contains(key))
            keys.insert(key, unescapedValue(QStringView(line).mid(eq + 1).trimmed()));
    }
    return keys;
}

class XdgAutoStart final : public AutoStartStore {
public:
    QString get(const QString& name) override
    {
        QFile file(AutoStartEntryPath(name));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > LongestEntry)
            return {};
        const QMap<QString, QString> keys = desktopEntryKeys(QString::fromUtf8(file.read(LongestEntry)));
        if (keys.value(QStringLiteral("Type")) != QStringLiteral("Application") || isTrue(keys.value(QStringLiteral("Hidden"))))
            return {};
        const QString enabled = keys.value(QStringLiteral("X-GNOME-Autostart-enabled"));
        if (enabled.trimmed().compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return {};
        return programOfExec(keys.value(QStringLiteral("Exec"))).value_or(QString());
    }

    void set(const QString& name, const QString& executablePath) override
    {
        const QString path = AutoStartEntryPath(name);
        // A line break or other control character cannot stand in an Exec line.
        if (path.isEmpty() || executablePath.isEmpty() || hasControlCharacter(executablePath))
            return;
        QDir().mkpath(QFileInfo(path).path());
        const QString text = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Velmora\n"
                                            "Exec=")
            + escapedValue(quotedArgument(executablePath))
            + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(text.toUtf8());
        file.commit();
    }

    void clear(const QString& name) override
    {
        const QString path = AutoStartEntryPath(name);
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

} // namespace

Seam<AutoStartStore>& autoStartSeam()
{
    static XdgAutoStart production;
    static Seam<AutoStartStore> seam(production);
    return seam;
}

QString GetAutoStart(const QString& name) { return autoStartSeam().get().get(name); }
void SetAutoStart(const QString& name, const QString& executablePath) { autoStartSeam().get().set(name, executablePath); }
void ClearAutoStart(const QString& name) { autoStartSeam().get().clear(name); }

QString AutoStartName(const QString& executablePath) { return QFileInfo(executablePath).completeBaseName(); }

QString AutoStartEntryPath(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.contains(u'/')
        || name.contains(u'\\') || hasControlCharacter(name))
        return {};
    return configFolder() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

} // namespace platform
