#include "Codec.h"

#include "KeyMaterial.h"
#include "platform/Codepage.h"

#include <QStringLiteral>
#include <cmath>
#include <cstdint>
#include <stdexcept>

qint16 KeyDigit(double value)
{
    // Zero and non-finite values have no nonzero digit: they leave the character as it is.
    if (!std::isfinite(value) || value == 0.0)
        return 0;
    while (std::floor(value) == 0.0 || std::floor(value) == -1.0)
        value *= keymaterial::KeyScale;
    // |value| >= 1 from here, so some rounded value has a nonzero last digit.
    for (;;) {
        const double rounded = std::nearbyint(value); // half to even
        if (rounded >= INT32_MIN && rounded <= INT32_MAX) {
            const auto digit = static_cast<qint16>(static_cast<std::int32_t>(rounded) % 10);
            if (digit != 0)
                return digit;
        }
        value /= 10.0;
    }
}

namespace codec {

qint16 PositionDigit(qint16 a, qint16 b, int i, int n)
{
    const int band = keymaterial::BandOf(i, n);
    const int klass = keymaterial::ClassOf(i);
    return KeyDigit(keymaterial::Formula(band, klass, a, b, i));
}

} // namespace codec

namespace {

struct Warning {
    QString title;
    QString firstLine;
};

TamperedText tampered(const Warning& w)
{
    const QString text =
        w.firstLine + QStringLiteral("\r\n")
        + QStringLiteral(u"براى اجراى برنامه لطفا به حالت اول تغيير دهيد يا برنامه را دوباره نصب کنيد.");
    return TamperedText(w.title, text);
}

enum class Fault { None, Empty, Length, CodePage };

Fault unscramble(qint16 a, qint16 b, const QString& stored, QString& plainText)
{
    bool complete = false;
    const QByteArray bytes = platform::ToAnsi(stored, &complete);
    if (bytes.isEmpty())
        return Fault::Empty;
    const int n = int(bytes.size()) - 1;
    // A character the code page lacks was put there by hand, as a changed length was.
    if (!complete || static_cast<unsigned char>(bytes[0]) - keymaterial::CheckOffset != n)
        return Fault::Length;

    QByteArray plain(n, Qt::Uninitialized);
    for (int i = 1; i <= n; ++i) {
        const int code = static_cast<unsigned char>(bytes[i]) - codec::PositionDigit(a, b, i, n);
        if (code < 0 || code > 255)
            return Fault::CodePage;
        plain[i - 1] = static_cast<char>(code);
    }
    plainText = platform::FromAnsi(plain);
    return Fault::None;
}

QString decode(qint16 a, qint16 b, const QString& stored, const Warning& warning)
{
    QString plain;
    switch (unscramble(a, b, stored, plain)) {
    case Fault::None: return plain;
    case Fault::Empty: throw std::invalid_argument("empty stored text");
    case Fault::Length: throw tampered(warning);
    case Fault::CodePage: break;
    }
    throw std::invalid_argument("stored character leaves the code page");
}

} // namespace

QString DecodeSaying(qint16 id, qint16 speakerId, const QString& stored)
{
    static const Warning w{QStringLiteral(u"اخطار: تغيير ضرب المثل يا حديث"),
                           QStringLiteral(u"ضرب المثل يا حديث تغيير يافته است!")};
    return decode(id, speakerId, stored, w);
}

QString DecodeSpeaker(qint16 id, const QString& stored)
{
    static const Warning w{QStringLiteral(u"اخطار: تغيير گوينده ضرب المثل يا حديث"),
                           QStringLiteral(u"گوينده ضرب المثل يا حديث تغيير يافته است!")};
    return decode(id, id, stored, w);
}

QString DecodeContributor(qint16 id, const QString& stored)
{
    static const Warning w{QStringLiteral(u"اخطار: تغيير نويسنده ضرب المثل يا حديث"),
                           QStringLiteral(u"نويسنده ضرب المثل يا حديث تغيير يافته است!")};
    return decode(id, id, stored, w);
}

namespace codec {

std::optional<QString> DecodeQuietly(qint16 a, qint16 b, const QString& stored)
{
    QString plain;
    if (unscramble(a, b, stored, plain) != Fault::None)
        return std::nullopt;
    return plain;
}

} // namespace codec
