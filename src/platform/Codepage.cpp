#include "Codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {
namespace {
constexpr const char* kCodePage = "windows-1256";
}

QByteArray ToAnsi(const QString& text, bool* complete)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    const bool whole = encoder.isValid() && !encoder.hasError();
    if (complete)
        *complete = whole;
    if (whole)
        return bytes;

    // Redo character by character so that each missing one reads as '?'.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one(kCodePage);
        const QByteArray b = one.encode(QStringView(text).mid(i, len));
        bytes += (one.isValid() && !one.hasError() && b.size() == 1) ? b : QByteArray("?");
        i += len - 1;
    }
    return bytes;
}

QString FromAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.isValid() ? decoder.decode(bytes) : QString();
}

bool PersianRoundTrip()
{
    // "a saying of the day", in letters the code page holds.
    const QString probe = QStringLiteral(u"سخن روز: پند، گفتار و ژرف‌نگرى");
    bool complete = false;
    const QByteArray bytes = ToAnsi(probe, &complete);
    return complete && FromAnsi(bytes) == probe;
}

} // namespace platform
