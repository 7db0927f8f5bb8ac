#include "Places.h"

#include "IniFile.h"
#include "Session.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

const QString AppFolder = QStringLiteral("velmora");

// An XDG base folder: the variable when it holds an absolute path, else the
// default under the home folder (relative values are to be ignored).
QString baseFolder(const QProcessEnvironment& env, const char* variable, const char* fallback)
{
    const QString value = env.value(QLatin1String(variable));
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + u'/' + QLatin1String(fallback));
}

} // namespace

Places::Places(const QString& programFolder) : shippedFolder(programFolder), userFolder(programFolder) {}

QString Places::Database() const { return QDir(userFolder).filePath(QStringLiteral("DATA.mdb")); }
QString Places::ShippedDatabase() const { return QDir(shippedFolder).filePath(QStringLiteral("DATA.mdb")); }
QString Places::ShippedIni() const { return QDir(shippedFolder).filePath(QStringLiteral("velmora.ini")); }

QStringList Places::IniFiles() const
{
    if (!installed)
        return {ShippedIni()};
    return {QDir(configFolder).filePath(QStringLiteral("velmora.ini")), ShippedIni()};
}

QString Places::UserSounds() const { return QDir(userFolder).filePath(QStringLiteral("Sounds")); }

QStringList Places::SoundFolders() const
{
    const QString shipped = QDir(shippedFolder).filePath(QStringLiteral("Sounds"));
    return installed ? QStringList{UserSounds(), shipped} : QStringList{shipped};
}

QString Places::SoundFile(const QString& name) const
{
    const QStringList folders = SoundFolders();
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(name);
        if (QFileInfo::exists(file))
            return file;
    }
    return QDir(folders.last()).filePath(name);
}

Places FindPlaces(const QString& executableFolder, const QProcessEnvironment& environment)
{
    if (QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral("DATA.mdb"))))
        return Places(executableFolder);
    Places p;
    p.installed = true;
    p.shippedFolder = QDir::cleanPath(executableFolder + QStringLiteral("/../share/") + AppFolder);
    p.userFolder = baseFolder(environment, "XDG_DATA_HOME", ".local/share") + u'/' + AppFolder;
    p.configFolder = baseFolder(environment, "XDG_CONFIG_HOME", ".config") + u'/' + AppFolder;
    return p;
}

Places ProgramPlaces() { return FindPlaces(ProgramFolder(), QProcessEnvironment::systemEnvironment()); }

std::optional<QString> ReadSetting(const Places& places, const QString& group, const QString& key)
{
    for (const QString& file : places.IniFiles())
        if (auto value = ReadIniValue(file, group, key))
            return value;
    return std::nullopt;
}

} // namespace platform
