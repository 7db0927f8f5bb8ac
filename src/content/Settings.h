#pragma once

#include "platform/Places.h"
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class DataControl;

// The values of the one settings row, held in memory for the process's life.
// Colours are 24-bit RGB (red in the low byte) kept as single-precision values.
struct Settings {
    QString SoundPath;   // program folder/Sounds/<music>; empty: no sound, or not a plain file name
    qint16 TimeShow = 0; // seconds a pop-up stays; 0 = until closed
    qint32 TimeNext = 0; // seconds between pop-ups; below 2 = manual mode
    float MasalFontColor = 0;
    float TalkFontColor = 0;
    float RegFontColor = 0;
    float NowFontColor = 0;
};

// Conversions of stored values as the settings row needs them: whole numbers
// round half to even; text holding a number converts; Null and anything out
// of range do not.
std::optional<qint16> ToInt16(const QVariant& value);
std::optional<qint32> ToInt32(const QVariant& value);
std::optional<float> ToSingle(const QVariant& value);

// The columns of the settings row: the one list every reader and writer of
// the row goes through.
enum class SettingColumn { Music, TimeShow, TimeNext, MasalFontColor, TalkFontColor, RegFontColor, NowFontColor };
inline constexpr int SettingColumnCount = 7;
// The four colours, in the order of the enumeration.
inline constexpr SettingColumn SettingColourColumns[] = {SettingColumn::MasalFontColor, SettingColumn::TalkFontColor,
                                                         SettingColumn::RegFontColor, SettingColumn::NowFontColor};

// The column's name as the table spells it.
QString SettingColumnName(SettingColumn column);
// The query of the row: every column, its position its number in SettingColumn.
QString SettingRowQuery();
// The value of `column` in a row read with SettingRowQuery().
QVariant SettingValue(DataControl& data, SettingColumn column);
// The colour of `colour` in `s`: one of SettingColourColumns.
float& ColourOf(Settings& s, SettingColumn colour);
float ColourOf(const Settings& s, SettingColumn colour);

// Writes `s` into the settings row, `music` as the stored file name ("no":
// none). The caller holds the transaction; a DataError leaves it to roll back.
void WriteSettingsRow(DataControl& data, const Settings& s, const QString& music);

// Reads the settings row through the data control. Each of the seven values is
// read on its own; one that cannot be read or converted keeps its default.
// Nothing is thrown: an unreadable row leaves every default.
Settings LoadSettings(DataControl& data, const platform::Places& places);
