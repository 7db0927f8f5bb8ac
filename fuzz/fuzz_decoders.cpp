// The three decoders on arbitrary stored texts and record numbers, and the
// encoder of the database tool against them.
//
// Input: one byte of choices, two 16-bit record numbers, then the text.
//   choice bits 0-1  the decoder (saying, speaker, contributor)
//   choice bit 2     the text's bytes are Windows-1256 (else UTF-8, where
//                    anything outside the code page may appear)
//   choice bit 3     the check character is set to match the length, so that
//                    most inputs get past the tamper test into the decoding
//   choice bit 4     the text is plain: encode it, then decode what was stored
#include "Check.h"
#include "content/Codec.h"
#include "content/Encoder.h"
#include "content/KeyMaterial.h"
#include "platform/Codepage.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

enum class Kind { Saying, Speaker, Contributor };

QString decode(Kind kind, qint16 a, qint16 b, const QString& stored)
{
    switch (kind) {
    case Kind::Saying: return DecodeSaying(a, b, stored);
    case Kind::Speaker: return DecodeSpeaker(a, stored);
    default: return DecodeContributor(a, stored);
    }
}

codec::Encoded encode(Kind kind, qint16 a, qint16 b, const QString& plain)
{
    switch (kind) {
    case Kind::Saying: return codec::EncodeSaying(a, b, plain);
    case Kind::Speaker: return codec::EncodeSpeaker(a, plain);
    default: return codec::EncodeContributor(a, plain);
    }
}

// Decodes and checks what came back; false when the decoder refused the text.
bool decodeChecked(Kind kind, qint16 a, qint16 b, const QString& stored, QString* plain)
{
    try {
        *plain = decode(kind, a, b, stored);
    } catch (const TamperedText& tampered) {
        // The tamper path: the decoder's warning for the program to show before it ends.
        FUZZ_CHECK(!tampered.title.isEmpty() && tampered.text.contains(QLatin1String("\r\n")));
        return false;
    } catch (const std::invalid_argument&) {
        return false; // refused to the caller, not to the user
    }
    // One plain character for each stored one after the check character.
    FUZZ_CHECK(plain->size() == platform::ToAnsi(stored).size() - 1);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const uint8_t choice = data[0];
    qint16 a = 0, b = 0;
    std::memcpy(&a, data + 1, 2);
    std::memcpy(&b, data + 3, 2);
    const auto kind = static_cast<Kind>((choice & 3) % 3);
    const bool codePageBytes = choice & 4, matchingCheck = choice & 8, plainText = choice & 16;
    if (kind != Kind::Saying)
        b = a; // one record number stands for both
    QByteArray bytes(reinterpret_cast<const char*>(data + 5), qsizetype(size - 5));

    if (plainText) {
        const QString plain = codePageBytes ? platform::FromAnsi(bytes) : QString::fromUtf8(bytes);
        const codec::Encoded e = encode(kind, a, b, plain);
        if (!e.ok())
            return 0;
        // What the tool stores always decodes, to the letters it was given.
        QString back;
        FUZZ_CHECK(decodeChecked(kind, a, b, e.stored, &back));
        FUZZ_CHECK(back == platform::FromAnsi(platform::ToAnsi(codec::ToCodePageLetters(plain))));
        return 0;
    }

    if (matchingCheck && !bytes.isEmpty() && bytes.size() - 1 + keymaterial::CheckOffset <= 255)
        bytes[0] = char(bytes.size() - 1 + keymaterial::CheckOffset);
    const QString stored = codePageBytes ? platform::FromAnsi(bytes) : QString::fromUtf8(bytes);
    QString plain;
    if (!decodeChecked(kind, a, b, stored, &plain) || !codePageBytes)
        return 0;
    // Stored texts from the code page come back from the encoder unchanged.
    const codec::Encoded again = encode(kind, a, b, plain);
    if (again.ok())
        FUZZ_CHECK(again.stored == stored);
    return 0;
}
