#include "Encoder.h"

#include "Codec.h"
#include "KeyMaterial.h"
#include "platform/Codepage.h"

namespace codec {
namespace {

Encoded encode(qint16 a, qint16 b, const QString& text)
{
    const QString plain = ToCodePageLetters(text);
    bool complete = false;
    const QByteArray bytes = platform::ToAnsi(plain, &complete);
    for (qsizetype i = 0; !complete && i < plain.size(); ++i) {
        bool held = false;
        platform::ToAnsi(QString(plain.at(i)), &held);
        if (!held)
            return {{},
                    QStringLiteral("character U+%1 at position %2 is not in Windows-1256")
                        .arg(QString::number(plain.at(i).unicode(), 16).toUpper().rightJustified(4, u'0'))
                        .arg(i + 1)};
    }
    const int n = int(bytes.size());
    if (n > keymaterial::MaxTextLength)
        return {
            {},
            QStringLiteral("text has %1 characters, at most %2 can be stored").arg(n).arg(keymaterial::MaxTextLength)};

    QByteArray stored(n + 1, Qt::Uninitialized);
    stored[0] = static_cast<char>(n + keymaterial::CheckOffset);
    for (int i = 1; i <= n; ++i) {
        const int code = static_cast<unsigned char>(bytes[i - 1]) + PositionDigit(a, b, i, n);
        if (code < 0 || code > 255)
            return {{}, QStringLiteral("character at position %1 cannot be scrambled within the code page").arg(i)};
        stored[i] = static_cast<char>(code);
    }
    return {platform::FromAnsi(stored), {}};
}

} // namespace

QString ToCodePageLetters(const QString& text)
{
    QString out = text;
    out.replace(QChar(0x06CC), QChar(0x064A)); // Persian yeh -> Arabic yeh
    return out;
}

Encoded EncodeSaying(qint16 id, qint16 speakerId, const QString& plain) { return encode(id, speakerId, plain); }
Encoded EncodeSpeaker(qint16 id, const QString& plain) { return encode(id, id, plain); }
Encoded EncodeContributor(qint16 id, const QString& plain) { return encode(id, id, plain); }

} // namespace codec
