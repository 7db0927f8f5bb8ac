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

// The Exec line that starts the program. Desktops look for the first
// argument as it is written, before "%%" becomes "%": a program whose path
// holds '%' is started through env, which they find.
QString execLine(const QString& path)
{
    const QString program = quotedArgument(path);
    return path.contains(u'%') ? QStringLiteral("env ") + program : program;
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
        default:
            out += c;
            out += value[i];
            break;
        }
    }
    return out;
}

// One argument of an Exec line from position i on, unquoted, with i moved
// past it; nothing for an unclosed quote or no argument left.
std::optional<QString> nextArgument(const QString& exec, qsizetype& i)
{
    while (i < exec.size() && exec[i] == u' ')
        ++i;
    QString argument;
    bool closed = true;
    if (i < exec.size() && exec[i] == u'"') {
        closed = false;
        for (++i; i < exec.size(); ++i) {
            const QChar c = exec[i];
            if (c == u'"') {
                closed = true;
                ++i;
                break;
            }
            if (c == u'\\' && i + 1 < exec.size()) {
                const QChar next = exec[i + 1];
                if (next == u'"' || next == u'`' || next == u'$' || next == u'\\') {
                    argument += next;
                    ++i;
                    continue;
                }
            }
            argument += c;
        }
    } else {
        while (i < exec.size() && exec[i] != u' ')
            argument += exec[i++];
    }
    if (!closed || argument.isEmpty())
        return std::nullopt;
    argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return argument;
}

// The program of an Exec line, unquoted: its first argument, or the one
// after "env"; nothing for a line without a program or with an unclosed quote.
std::optional<QString> programOfExec(const QString& exec)
{
    qsizetype i = 0;
    std::optional<QString> program = nextArgument(exec, i);
    if (program == QStringLiteral("env"))
        program = nextArgument(exec, i);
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
        if (keys.value(QStringLiteral("Type")) != QStringLiteral("Application")
            || isTrue(keys.value(QStringLiteral("Hidden"))))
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
                             + escapedValue(execLine(executablePath))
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
void SetAutoStart(const QString& name, const QString& executablePath)
{
    autoStartSeam().get().set(name, executablePath);
}
void ClearAutoStart(const QString& name) { autoStartSeam().get().clear(name); }

bool ApplyAutoStart(const QString& executablePath, bool on)
{
    const QString name = AutoStartName(executablePath);
    if (!on) {
        ClearAutoStart(name);
        return true;
    }
    SetAutoStart(name, executablePath);
    return GetAutoStart(name) == executablePath;
}

bool AutoStartIsOn(const QString& executablePath) { return !GetAutoStart(AutoStartName(executablePath)).isEmpty(); }

QString AutoStartName(const QString& executablePath) { return QFileInfo(executablePath).completeBaseName(); }

QString AutoStartEntryPath(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.contains(u'/')
        || name.contains(u'\\') || hasControlCharacter(name))
        return {};
    return configFolder() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop");
}

} // namespace platform
