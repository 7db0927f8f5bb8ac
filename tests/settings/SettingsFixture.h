#pragma once

#include "support/DialogStandIns.h"
#include "support/FixtureDatabase.h"
#include "support/Recorders.h"
#include "support/StandIns.h"
#include "content/ConnectionText.h"
#include "content/DataControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A program folder for the settings window: DATA.mdb with one settings row,
// velmora.ini and a Sounds folder; sound, dialogs and message boxes stood in.
namespace settingstest {

// The stored colours (red in the low byte): red, green, blue and #123456.
inline constexpr float MasalStored = 255, TalkStored = 65280, RegStored = 16711680, NowStored = 5649426;
inline const QString StoredRow =
    QStringLiteral("INSERT INTO setting VALUES ('bell.wav', 20, 3600, 255, 65280, 16711680, 5649426)");

struct ProgramFolder {
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString sounds() const { return dir.filePath(QStringLiteral("Sounds")); }
    QString database() const { return dir.filePath(QStringLiteral("DATA.mdb")); }

    // DATA.mdb from the content schema and `statements`, the ini and the sounds.
    bool make(const QStringList& statements, bool withSettingTable = true)
    {
        QStringList schema = testing::ContentSchema();
        if (!withSettingTable)
            schema.removeFirst();
        if (!testing::MakeDatabase(database(), schema + statements))
            return false;
        QFile ini(dir.filePath(QStringLiteral("velmora.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[database]\npassword = \"" + testing::kFixturePassword.toUtf8() + "\"\n");
        for (const char* name : {"bell.wav", "chime.wav", "santur.WAV", "readme.txt"})
            if (!writeSound(QLatin1String(name), "RIFF----WAVE"))
                return false;
        return true;
    }

    bool writeSound(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(sounds());
        QFile f(QDir(sounds()).filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // The stored row: music, TimeShow, TimeNext, Masal, Talk, Reg, Now colours.
    QVariantList storedRow() const
    {
        DataControl data;
        QVariantList row;
        try {
            data.Open(content::ConnectionTextForFile(database(), testing::kFixturePassword));
            data.Query(QStringLiteral("SELECT music, TimeShow, TimeNext, MasalFontColor, TalkFontColor, RegFontColor,"
                                      " NowFontColor FROM setting"));
            for (int c = 0; c < 7 && !data.Eof(); ++c)
                row << data.Value(c);
        } catch (const DataError& e) {
            row << QString::fromUtf8(e.what());
        }
        return row;
    }
};

inline QVariantList Row(const QString& music, int timeShow, int timeNext, float masal = MasalStored,
                        float talk = TalkStored, float reg = RegStored, float now = NowStored)
{
    return {music, qlonglong(timeShow), qlonglong(timeNext), double(masal), double(talk), double(reg), double(now)};
}

struct Stage {
    testing::SoundRecorder sounds;
    testing::MessageRecorder boxes;
    testing::DialogStage dialogs;
    platform::ScopedSeam<platform::SoundPlayer> soundSeam{platform::soundSeam(), sounds};
    platform::ScopedSeam<platform::MessageBoxes> boxSeam{platform::messageBoxSeam(), boxes};
};

} // namespace settingstest
