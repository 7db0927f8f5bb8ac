#include "settings/SoundLibrary.h"

#include "content/ShowSaying.h"
#include "platform/SoundFolder.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace settings {

QString SoundsFolder(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("Sounds")); }

QString SoundPathOf(const platform::Places& places, const QString& name) { return places.SoundFile(name); }

QStringList SoundFiles(const QString& soundsFolder)
{
    if (soundsFolder.isEmpty())
        return {};
    const QDir folder(soundsFolder);
    QStringList names =
        folder.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    // A link that leads out of the folder is no sound of the library.
    names.removeIf(
        [&](const QString& name) { return platform::SoundInFolder(soundsFolder, folder.filePath(name)).isEmpty(); });
    return names;
}

QStringList SoundFiles(const QStringList& soundsFolders)
{
    QStringList names;
    for (const QString& folder : soundsFolders)
        names += SoundFiles(folder);
    names.removeDuplicates();
    if (soundsFolders.size() > 1) {
        QCollator order;
        order.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(names.begin(), names.end(), order);
    }
    return names;
}

QString LibraryName(const QString& chosenPath)
{
    const QString name = FileNameOfPath(chosenPath);
    return platform::IsPlainSoundName(name) ? name : QString();
}

QString AddToLibrary(const QString& chosenPath, const QString& soundsFolder)
{
    const QString name = LibraryName(chosenPath);
    if (name.isEmpty())
        return {};
    const QString target = QDir(soundsFolder).filePath(name);
    const QFileInfo chosen(chosenPath);
    const QFileInfo existing(target);
    // Only a plain file is copied (not a folder, nor a device that never ends).
    if (!chosen.isFile() || (!existing.isSymLink() && chosen.canonicalFilePath() == existing.canonicalFilePath()))
        return name;

    QFile source(chosenPath);
    if (!source.open(QIODevice::ReadOnly))
        return name;
    // A link of that name is replaced, never written through: the copy
    // would land wherever it points.
    if (existing.isSymLink() && !QFile::remove(target))
        return name;
    // Written beside the target and renamed over it only when complete.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        return name;
    // Nobody may read the copy who could not read the original.
    copy.setPermissions(copy.permissions() & source.permissions());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(64 * 1024);
        if (chunk.isEmpty() || copy.write(chunk) != chunk.size()) {
            copy.cancelWriting();
            break;
        }
    }
    copy.commit();
    return name;
}

} // namespace settings
