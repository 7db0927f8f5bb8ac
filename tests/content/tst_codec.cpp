/*
 * Tests the codec that stores sayings, speakers and contributors as scrambled text. Each stored
 * text begins with a check character that holds the text's length, and the remaining characters
 * are shifted by position digits that depend on the ids. Fixed rows copied from shipped data must
 * decode to known text and encode back to the same characters. Random round trips and KeyDigit's
 * rounding, sign and limit cases are also checked. Decoders report a failed length or code page
 * check by throwing TamperedText and unusable input by throwing std::invalid_argument;
 * FatalPathRecorder confirms that no decoder shows a box or asks the program to end.
 */
#include "content/Codec.h"
#include "content/Encoder.h"
#include "content/KeyMaterial.h"
#include "platform/Codepage.h"
#include "support/Recorders.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// Second line of every tampering warning. It is joined to the decoder's own first line with CRLF.
const QString kSecondLine =
    QStringLiteral(u"براى اجراى برنامه لطفا به حالت اول تغيير دهيد يا برنامه را دوباره نصب کنيد.");

// A random text of letters the code page holds: Persian letters, space, ZWNJ, punctuation, digits.
QString randomText(QRandomGenerator& rng, int length)
{
    // Indexes are drawn uniformly from this pool. It avoids characters the encoder changes or
    // refuses, such as Persian yeh and Persian digits, so that decoding gives back an equal
    // string.
    static const QString pool = QStringLiteral(u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهيىآأؤئءة ،.؟!«»:0123456789\u200Cabc");
    QString s;
    for (int i = 0; i < length; ++i)
        s += pool.at(rng.bounded(int(pool.size())));
    return s;
}

// Stored text with one character more or fewer than its check character says.
QString withCharacterAdded(const QString& stored) { return stored + QStringLiteral(u"ب"); }
// Stored text begins with its check character, so dropping the last character shortens the text
// part by one while the check character still counts the old length.
QString withCharacterRemoved(const QString& stored) { return stored.left(stored.size() - 1); }

// Builds stored text from exact UTF-16 code units with no code page conversion, so each row holds
// the stored characters themselves.
QString storedText(std::initializer_list<char16_t> codes)
{
    return QString::fromUtf16(codes.begin(), qsizetype(codes.size()));
}

// Picks the decoder and encoder pair that a row of knownStoredTexts exercises.
enum class Kind { Saying, Speaker, Contributor };

} // namespace

class CodecTest : public QObject {
    Q_OBJECT
private slots:
    // Stored texts copied once from a shipped DATA.mdb, with what they say:
    // the shipped files and every user's copy hold these bytes, so a change
    // to the key material, the position digits or the code page that the
    // round trips would not notice fails here. Encoding the text again must
    // give the same bytes.
    void knownStoredTexts_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        // id is the record id and speakerId the speaker id. For speaker and contributor rows
        // speakerId repeats id, which only DecodeQuietly reads.
        QTest::newRow("saying 1") << Kind::Saying << 1 << 1
                                  << storedText({0x001B, 0x062E, 0x0646, 0x064B, 0x0647, 0x0631, 0x0648, 0x0025, 0x00F4,
                                                 0x0629, 0x0622, 0x00E0, 0x0637, 0x00E7, 0x0024, 0x0621, 0x063A, 0x0630,
                                                 0x002D})
                                  << QStringLiteral(u"جوينده يابنده است.");
        QTest::newRow("saying 1088")
            << Kind::Saying << 1088 << 1
            << storedText({0x0034, 0x0629, 0x0646, 0x0646, 0x0021, 0x062A, 0x0636, 0x062D, 0x0628, 0x0638, 0x00E7,
                           0x2014, 0x0628, 0x062E, 0x0023, 0x0633, 0x00BE, 0x001E, 0x062D, 0x062C, 0x062F, 0x062C,
                           0x001E, 0x2022, 0x00EB, 0x00A4, 0x0023, 0x062A, 0x063A, 0x062C, 0x0027, 0x0625, 0x0631,
                           0x063A, 0x062D, 0x00E8, 0x0026, 0x0630, 0x0639, 0x0634, 0x0023, 0x200D, 0x00EA, 0x0033})
            << QStringLiteral(u"اول برادري‌ات را ثابت کن، بعد ادعاي ارث کن.");
        QTest::newRow("saying 2001") << Kind::Saying << 2001 << 2
                                     << storedText({0x0023, 0x00EB, 0x0639, 0x062B, 0x00E9, 0x062A, 0x0021,
                                                    0x203A, 0x0635, 0x062C, 0x0628, 0x062C, 0x00E2, 0x0630,
                                                    0x001D, 0x0625, 0x00EB, 0x0023, 0x063A, 0x00EA, 0x062B,
                                                    0x2022, 0x00E0, 0x00BE, 0x062E, 0x0627, 0x002B})
                                     << QStringLiteral(u"همانا کردارها به نيت‌هاست.");
        QTest::newRow("saying 3001")
            << Kind::Saying << 3001 << 7
            << storedText({0x0057, 0x062E, 0x0642, 0x001E, 0x0633, 0x00EA, 0x0623, 0x00E7, 0x001D, 0x0628,
                           0x062F, 0x0644, 0x0018, 0x062A, 0x00D7, 0x001F, 0x0627, 0x0647, 0x00E0, 0x0027,
                           0x2122, 0x00E0, 0x0023, 0x0626, 0x00E2, 0x0628, 0x0648, 0x001C, 0x0633, 0x062B,
                           0x0643, 0x001E, 0x062A, 0x062E, 0x0029, 0x062C, 0x00E2, 0x062E, 0x0630, 0x001C,
                           0x0030, 0x0017, 0x0644, 0x0622, 0x0638, 0x00E7, 0x00E8, 0x0025, 0x062A, 0x062C,
                           0x0025, 0x00E9, 0x00E8, 0x00E7, 0x0027, 0x0642, 0x0624, 0x0648, 0x00E8, 0x0024,
                           0x0691, 0x0641, 0x001B, 0x00EE, 0x0642, 0x00E9, 0x0021, 0x0636, 0x00BE, 0x063A,
                           0x00E7, 0x0019, 0x0623, 0x0630, 0x0019, 0x0624, 0x0647, 0x062A, 0x0627})
            << QStringLiteral(u"به جهان خرم از آنم که جهان خرم از اوست / عاشقم بر همه عالم که همه عالم از اوست");
        QTest::newRow("speaker 3") << Kind::Speaker << 3 << 3
                                   << storedText({0x0015, 0x062B, 0x0644, 0x062A, 0x00E2, 0x0024, 0x0637, 0x0640,
                                                  0x0647, 0x001F, 0x0023, 0x0637, 0x0028})
                                   << QStringLiteral(u"امام على (ع)");
        QTest::newRow("speaker 26") << Kind::Speaker << 26 << 26
                                    << storedText({0x0017, 0x00E0, 0x06C1, 0x0639, 0x0648, 0x00EE, 0x0022, 0x0635,
                                                   0x00EA, 0x0632, 0x06C1, 0x0028, 0x0025, 0x0640, 0x0030})
                                    << QStringLiteral(u"فاطمه زهرا (س)");
        QTest::newRow("contributor 1") << Kind::Contributor << 1 << 1
                                       << storedText({0x0017, 0x0640, 0x0643, 0x00EF, 0x200D, 0x0628, 0x2122, 0x062D,
                                                      0x0635, 0x0024, 0x0629, 0x00EA, 0x0629, 0x0630, 0x062D})
                                       << QStringLiteral(u"على‌اکبر دهخدا");
        QTest::newRow("contributor 8") << Kind::Contributor << 8 << 8
                                       << storedText({0x0017, 0x0632, 0x00E9, 0x00E7, 0x00EA, 0x0648, 0x062C, 0x0022,
                                                      0x0645, 0x0649, 0x201D, 0x0638, 0x0631, 0x0644, 0x063A})
                                       << QStringLiteral(u"رينولد نيکلسون");
    }

    void knownStoredTexts()
    {
        QFETCH(Kind, kind);
        QFETCH(int, id);
        QFETCH(int, speakerId);
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        // The codec takes 16-bit ids, so the row values are narrowed here.
        const auto a = qint16(id), b = qint16(speakerId);
        switch (kind) {
        case Kind::Saying:
            QCOMPARE(DecodeSaying(a, b, stored), plain);
            QCOMPARE(codec::EncodeSaying(a, b, plain).stored, stored);
            break;
        case Kind::Speaker:
            QCOMPARE(DecodeSpeaker(a, stored), plain);
            QCOMPARE(codec::EncodeSpeaker(a, plain).stored, stored);
            break;
        case Kind::Contributor:
            QCOMPARE(DecodeContributor(a, stored), plain);
            QCOMPARE(codec::EncodeContributor(a, plain).stored, stored);
            break;
        }
        // For speaker and contributor rows this passes the same id twice.
        // roundTripOfRandomTextsAndIds shows that a speaker's stored text decodes as a saying
        // whose two ids are equal.
        QCOMPARE(codec::DecodeQuietly(a, b, stored), std::optional<QString>(plain));
    }

    void keyDigit_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digit");
        // 120.2 rounds to 120; the trailing 0 is skipped and the 2 before it is taken.
        QTest::newRow("120.2: last digit 0, moves on") << 120.2 << 2;
        // -37.6 rounds to -38, and the digit keeps the sign: -8.
        QTest::newRow("-37.6: negative") << -37.6 << -8;
        QTest::newRow("2.5: half to even, down") << 2.5 << 2;
        QTest::newRow("3.5: half to even, up") << 3.5 << 4;
        QTest::newRow("10: next digit") << 10.0 << 1;
        // These expectations are computed the same way the rows name: the value times
        // keymaterial::KeyScale, rounded, then its last digit.
        QTest::newRow("-1: scaled up") << -1.0 << int(std::fmod(std::nearbyint(-keymaterial::KeyScale), 10));
        QTest::newRow("0.5: scaled up") << 0.5 << int(std::fmod(std::nearbyint(0.5 * keymaterial::KeyScale), 10));
        // 5e9 exceeds 32 bits; divided by ten it is 5e8, whose trailing zeros give 5. -2147483649
        // divided by ten rounds to -214748365, giving -5.
        QTest::newRow("5e9: too big for 32 bits, divided") << 5.0e9 << 5;
        QTest::newRow("-2147483649: just past 32 bits") << -2147483649.0 << -5;
        QTest::newRow("zero") << 0.0 << 0;
        // Zero and non-finite values give 0, the only inputs here expected to do so.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << 0;
    }
    void keyDigit()
    {
        QFETCH(double, value);
        QFETCH(int, digit);
        QCOMPARE(KeyDigit(value), digit);
    }

    void keyDigitIsNeverZeroForFiniteNonzeroValues()
    {
        // A fixed seed makes the 20000 random values the same on every run.
        QRandomGenerator rng(7);
        const double values[] = {1e-300,    -1e-300, std::numeric_limits<double>::denorm_min(),
                                 1e300,     -1e300,  std::numeric_limits<double>::max(),
                                 -0.999999, 0.0001};
        for (double v : values)
            QVERIFY2(KeyDigit(v) != 0, qPrintable(QString::number(v)));
        for (int i = 0; i < 20000; ++i) {
            // generateDouble is in [0, 1), so after subtracting 0.5 the value is in [-0.5, 0.5).
            // It is then scaled by 10^k with k from -12 to 13.
            const double v = (rng.generateDouble() - 0.5) * std::pow(10.0, rng.bounded(-12, 14));
            if (v == 0.0)
                continue;
            const int d = KeyDigit(v);
            QVERIFY(d != 0 && d >= -9 && d <= 9);
            // The digit must be nonzero, at most 9 in size and carry the value's sign.
            QCOMPARE(d < 0, v < 0);
        }
    }

    void roundTripOfRandomTextsAndIds()
    {
        QRandomGenerator rng(2024);
        for (int round = 0; round < 3000; ++round) {
            // Ids run from 1 to 32767, all positive values of qint16; lengths run from 0 to
            // MaxTextLength inclusive.
            const auto a = qint16(rng.bounded(1, 32768));
            const auto b = qint16(rng.bounded(1, 32768));
            const QString plain = randomText(rng, rng.bounded(0, keymaterial::MaxTextLength + 1));
            const codec::Encoded saying = codec::EncodeSaying(a, b, plain);
            const codec::Encoded speaker = codec::EncodeSpeaker(a, plain);
            QVERIFY2(saying.ok() && speaker.ok(), qPrintable(saying.error + speaker.error));
            QCOMPARE(DecodeSaying(a, b, saying.stored), plain);
            QCOMPARE(DecodeSpeaker(a, speaker.stored), plain);
            // The contributor decoder reads speaker encodings, and a saying with both ids equal to
            // the speaker id decodes them too.
            QCOMPARE(DecodeContributor(a, speaker.stored), plain);
            QCOMPARE(DecodeSaying(a, a, speaker.stored), plain);
        }
    }

    void scramblingChangesTheText()
    {
        const QString plain = QStringLiteral(u"دوست آن باشد که گيرد دست دوست");
        const codec::Encoded e = codec::EncodeSaying(12, 3, plain);
        QVERIFY(e.ok());
        // The extra character is the check character at index 0, so stored index i + 1 holds plain
        // character i.
        QCOMPARE(e.stored.size(), plain.size() + 1);
        int changed = 0;
        for (int i = 0; i < plain.size(); ++i)
            changed += e.stored.at(i + 1) != plain.at(i);
        // More than half the characters must change, and changing only the first id must change
        // the stored text.
        QVERIFY(changed > plain.size() / 2);
        // The same text under other ids is stored differently.
        QVERIFY(codec::EncodeSaying(13, 3, plain).stored != e.stored);
    }

    void negativeDigitGivesAHigherCode()
    {
        // Find a position whose key digit is negative and check the direction of the shift.
        for (qint16 id = 1; id < 200; ++id) {
            for (int i = 1; i <= 10; ++i) {
                // Arguments follow the speaker case: both ids equal, position i of a 10-character
                // text, so the digit matches the encoding made just below.
                if (codec::PositionDigit(id, id, i, 10) >= 0)
                    continue;
                const QString plain = QStringLiteral(u"ابتثجحخدذر");
                const codec::Encoded e = codec::EncodeSpeaker(id, plain);
                QVERIFY(e.ok());
                const QByteArray storedBytes = platform::ToAnsi(e.stored);
                const QByteArray plainBytes = platform::ToAnsi(DecodeSpeaker(id, e.stored));
                // Stored index i holds plain character i - 1. Where the digit is negative, the
                // stored byte is lower than the byte it decodes to.
                QVERIFY(quint8(plainBytes[i - 1]) > quint8(storedBytes[i]));
                return;
            }
        }
        // Reached only if ids 1 to 199 have no negative digit at positions 1 to 10.
        QFAIL("no negative digit found");
    }

    void checkCharacterAloneDecodesToEmptyText()
    {
        // A check character of CheckOffset means length 0, so nothing follows it and the text is
        // empty.
        const QString stored = platform::FromAnsi(QByteArray(1, char(keymaterial::CheckOffset)));
        QCOMPARE(DecodeSaying(1, 1, stored), QString());
    }

    void changedCharactersOfTheSameCountPassTheCheck()
    {
        const QString plain = QStringLiteral(u"کار نيکو کردن از پر کردن است");
        QString stored = codec::EncodeSaying(5, 9, plain).stored;
        // The ternary makes sure the character really changes. The count stays the same, so the
        // length check passes and a different text of the same length comes out silently.
        stored[4] = stored[4] == QChar(u'ب') ? QChar(u'پ') : QChar(u'ب');
        testing::FatalPathRecorder fatal;
        const QString decoded = DecodeSaying(5, 9, stored);
        QCOMPARE(decoded.size(), plain.size());
        QVERIFY(decoded != plain);
        QVERIFY(fatal.boxes.shown.isEmpty());
    }

    void lengthCheckFailureThrowsTheDecodersWarning_data()
    {
        // 0 is the saying decoder, 1 the speaker decoder and 2 the contributor decoder; each has
        // its own title and first line.
        QTest::addColumn<int>("decoder");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        const QString sayingTitle = QStringLiteral(u"اخطار: تغيير ضرب المثل يا حديث");
        const QString sayingLine = QStringLiteral(u"ضرب المثل يا حديث تغيير يافته است!");
        const QString speakerTitle = QStringLiteral(u"اخطار: تغيير گوينده ضرب المثل يا حديث");
        const QString speakerLine = QStringLiteral(u"گوينده ضرب المثل يا حديث تغيير يافته است!");
        const QString contributorTitle = QStringLiteral(u"اخطار: تغيير نويسنده ضرب المثل يا حديث");
        const QString contributorLine = QStringLiteral(u"نويسنده ضرب المثل يا حديث تغيير يافته است!");
        QTest::newRow("saying, one added") << 0 << true << sayingTitle << sayingLine;
        QTest::newRow("saying, one removed") << 0 << false << sayingTitle << sayingLine;
        QTest::newRow("speaker, one added") << 1 << true << speakerTitle << speakerLine;
        QTest::newRow("speaker, one removed") << 1 << false << speakerTitle << speakerLine;
        QTest::newRow("contributor, one added") << 2 << true << contributorTitle << contributorLine;
        QTest::newRow("contributor, one removed") << 2 << false << contributorTitle << contributorLine;
    }
    // The decoder hands its warning to the caller, which shows it and ends
    // the program (tst_frmmain); the decoder itself shows nothing.
    void lengthCheckFailureThrowsTheDecodersWarning()
    {
        QFETCH(int, decoder);
        QFETCH(bool, added);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        // Every decoder reads this speaker encoding correctly with id 42, so the only thing that
        // can make it throw is the changed length.
        const QString good = codec::EncodeSpeaker(42, QStringLiteral(u"سعدى شيرازى")).stored;
        const QString bad = added ? withCharacterAdded(good) : withCharacterRemoved(good);

        testing::FatalPathRecorder fatal;
        std::optional<TamperedText> thrown;
        try {
            if (decoder == 0)
                DecodeSaying(42, 42, bad);
            else if (decoder == 1)
                DecodeSpeaker(42, bad);
            else
                DecodeContributor(42, bad);
        } catch (const TamperedText& e) {
            // The exception is copied out so its fields can be checked after the try block.
            thrown = e;
        }
        QVERIFY(thrown);
        QCOMPARE(thrown->title, title);
        QCOMPARE(thrown->text, firstLine + QStringLiteral("\r\n") + kSecondLine);
        QVERIFY(fatal.boxes.shown.isEmpty());
        // The decoder neither shows a box nor asks the program to end.
        QVERIFY(fatal.ends.requests.isEmpty());
    }

    // A character the code page lacks cannot come from the encoder: it was put
    // there by hand, and is refused as a changed length is.
    void aCharacterOutsideTheCodePageIsTampering_data()
    {
        QTest::addColumn<int>("decoder");
        QTest::addColumn<QChar>("foreign");
        QTest::newRow("saying, a CJK letter") << 0 << QChar(0x4E00);
        QTest::newRow("speaker, a Persian digit") << 1 << QChar(0x06F5);
        QTest::newRow("contributor, a Latin letter with a hook") << 2 << QChar(0x0193);
    }
    void aCharacterOutsideTheCodePageIsTampering()
    {
        QFETCH(int, decoder);
        QFETCH(QChar, foreign);
        QString stored = codec::EncodeSpeaker(42, QStringLiteral(u"سعدى شيرازى")).stored;
        // The length is unchanged, so only the failed code page check can cause the throw.
        stored[3] = foreign; // the same length
        testing::FatalPathRecorder fatal;
        QVERIFY_THROWS_EXCEPTION(TamperedText, decoder == 0   ? DecodeSaying(42, 42, stored)
                                               : decoder == 1 ? DecodeSpeaker(42, stored)
                                                              : DecodeContributor(42, stored));
        QVERIFY(fatal.boxes.shown.isEmpty());
        QVERIFY(fatal.ends.requests.isEmpty());
    }

    void unusableStoredTextsAreErrorsToTheCaller()
    {
        testing::FatalPathRecorder fatal;
        // An empty stored text has no check character and is refused as invalid input, not as
        // tampering.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DecodeSaying(1, 1, QString()));

        // One stored character of code 0 at a position with a positive digit leaves the code page.
        qint16 id = 1;
        // Searches upward from id 1 for the first id whose digit for position 1 of a one-character
        // text is positive.
        while (codec::PositionDigit(id, id, 1, 1) <= 0)
            ++id;
        QByteArray bytes;
        // Check character 1 + CheckOffset says one character follows.
        bytes += char(1 + keymaterial::CheckOffset);
        bytes += char(0);
        // FromAnsi turns the bytes into text through the code page, as stored data would arrive.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DecodeSpeaker(id, platform::FromAnsi(bytes)));
        QVERIFY(fatal.boxes.shown.isEmpty());
        QVERIFY(fatal.ends.requests.isEmpty());
    }

    void encoderRefusesWhatCannotBeStored()
    {
        // Persian yeh is stored as Arabic yeh; Persian digits are not in the code page.
        const codec::Encoded yeh = codec::EncodeSpeaker(3, QStringLiteral(u"سعدی"));
        QVERIFY(yeh.ok());
        // Persian yeh is stored as Arabic yeh, so the decoded text has Arabic yeh in its place.
        QCOMPARE(DecodeSpeaker(3, yeh.stored), QStringLiteral(u"سعدي"));
        // The error names the first character the code page lacks, U+06F1.
        QVERIFY(codec::EncodeSpeaker(3, QStringLiteral(u"سال ۱۳۸۷")).error.contains(QLatin1String("U+06F1")));
        // Exactly MaxTextLength characters are accepted; one more is refused with a message
        // containing "at most".
        QVERIFY(codec::EncodeSpeaker(3, QString(keymaterial::MaxTextLength, u'ا')).ok());
        QVERIFY(codec::EncodeSpeaker(3, QString(keymaterial::MaxTextLength + 1, u'ا'))
                    .error.contains(QLatin1String("at most")));
    }
};

// No GUI application object is needed for these tests.
QTEST_GUILESS_MAIN(CodecTest)
#include "tst_codec.moc"
