// The sounds written into the program's Sounds folder: well-formed 16-bit
// PCM WAV files of a sensible length, loud enough, never clipped, and ending
// in silence.
#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Filled by readPcmWav; for stereo, samples alternate left and right, one pair per frame.
struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QList<qint16> samples; // interleaved
};

// Little-endian numbers, byte by byte (callers check the length first).
quint16 u16(const QByteArray& b, qsizetype at) { return quint16(quint8(b.at(at)) | quint8(b.at(at + 1)) << 8); }

// Low half first: bytes 01 02 03 04 read as 0x04030201.
quint32 u32(const QByteArray& b, qsizetype at) { return u16(b, at) | quint32(u16(b, at + 2)) << 16; }

// Reads a RIFF/WAVE file with a PCM format chunk; nullopt when anything in
// its structure is off.
std::optional<Wav> readPcmWav(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    // The RIFF size field must equal the file length minus its 8-byte header exactly, so both
    // truncated files and trailing bytes are refused.
    if (u32(file, 4) != quint32(file.size() - 8))
        return std::nullopt;
    Wav wav;
    bool haveFormat = false;
    qsizetype at = 12;
    // Walks the chunks one by one, as long as an 8-byte chunk header (id and size) still fits in
    // the file.
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = u32(file, at + 4);
        const qsizetype body = at + 8;
        // A chunk whose declared body runs past the end of the file fails the whole read.
        if (body + qsizetype(size) > file.size())
            return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || u16(file, body) != 1) // 1: PCM
                return std::nullopt;
            wav.channels = u16(file, body + 2);
            wav.rate = int(u32(file, body + 4));
            wav.bits = u16(file, body + 14);
            // Bytes per frame: 2 channels of 16 bits give 4.
            const int align = wav.channels * wav.bits / 8;
            // The stored block align and byte rate must agree with the other fields; 44100 Hz
            // stereo 16-bit needs 176400 bytes per second.
            if (u16(file, body + 12) != align || u32(file, body + 8) != quint32(wav.rate * align))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            // The data chunk must come after the format, hold 16-bit samples, and contain only
            // whole frames, e.g. a multiple of 4 bytes for stereo.
            if (!haveFormat || wav.bits != 16 || size % (2 * wav.channels) != 0)
                return std::nullopt;
            // Each byte pair becomes a signed sample, so 0xFFFF reads as -1.
            for (qsizetype i = 0; i < qsizetype(size); i += 2)
                wav.samples << qint16(u16(file, body + i));
            // Returns at the first data chunk; anything after it is never read.
            return wav;
        }
        // Odd-sized chunks carry one pad byte: a 3-byte chunk starting at 12 is followed by the
        // next at 12 + 8 + 3 + 1 = 24.
        at = body + size + (size & 1);
    }
    // Reached when the chunks run out without a data chunk.
    return std::nullopt;
}

// The range is clamped to the list, so an empty or out-of-bounds range returns 0. A sample of
// -32768 counts as 32768.
int peak(const QList<qint16>& samples, qsizetype from, qsizetype to)
{
    int loudest = 0;
    for (qsizetype i = std::max<qsizetype>(0, from); i < std::min(to, samples.size()); ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    return loudest;
}

} // namespace

class SoundsTest : public QObject {
    Q_OBJECT

private slots:
    void readerRefusesBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QByteArray good;
        good += "RIFF";
        good += QByteArray("\x28\0\0\0", 4);
        good += "WAVEfmt ";
        good += QByteArray("\x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0", 20);
        good += "data";
        good += QByteArray("\x04\0\0\0\x01\0\xFF\xFF", 8);
        QVERIFY(readPcmWav(good).has_value()); // the fixture itself is sound
        QTest::newRow("empty") << QByteArray();
        // Dropping 2 bytes breaks the RIFF size check.
        QTest::newRow("truncated") << good.left(good.size() - 2);
        QTest::newRow("not WAVE") << QByteArray(good).replace(8, 4, "AVI ");
        // Offset 20 is the first byte of the format chunk's body, i.e. the low byte of the format
        // code.
        QTest::newRow("not PCM") << QByteArray(good).replace(20, 1, "\x03");
        // Offset 34 is the low byte of the bits-per-sample field.
        QTest::newRow("8 bit") << QByteArray(good).replace(34, 1, "\x08");
        // Reorders the file as header (12 bytes), then the data chunk (from 36 on), then the
        // 24-byte format chunk. The data check then finds no format yet.
        QTest::newRow("data before format") << good.left(12) + good.mid(36) + good.mid(12, 24);
    }

    void readerRefusesBrokenFiles()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!readPcmWav(file).has_value());
    }

    void shippedSoundsArePleasantPcm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("shortest"); // seconds
        QTest::addColumn<double>("longest");
        QTest::newRow("click") << "click" << 0.01 << 0.2;
        QTest::newRow("bell") << "bell.wav" << 0.5 << 2.0;
        QTest::newRow("santur") << "santur.wav" << 0.5 << 2.0;
        QTest::newRow("chime") << "chime.wav" << 0.5 << 2.0;
    }

    void shippedSoundsArePleasantPcm()
    {
        QFETCH(QString, name);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        // The folder comes from the VELMORA_SOUNDS_DIR build macro, with the row's file name
        // appended.
        QFile file(QStringLiteral(VELMORA_SOUNDS_DIR "/") + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const std::optional<Wav> wav = readPcmWav(file.readAll());
        QVERIFY(wav.has_value());
        QVERIFY(wav->channels == 1 || wav->channels == 2);
        QVERIFY(wav->rate == 22050 || wav->rate == 44100);

        // Samples divided by channels and rate; 88200 stereo samples at 44100 Hz last 1.0 s.
        const double seconds = double(wav->samples.size()) / wav->channels / wav->rate;
        QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QString::number(seconds)));
        const QList<qint16>& s = wav->samples;
        const int loudest = peak(s, 0, s.size());
        // The peak must reach 30% of full scale: 32768 x 3 / 10 = 9830 in integer arithmetic.
        QVERIFY2(loudest >= 32768 * 3 / 10, qPrintable(QString::number(loudest))); // audible
        // A peak of 32767, or 32768 from a -32768 sample, counts as clipped.
        QVERIFY2(loudest < 32767, "clipped");
        // It starts from silence and fades out: no click at either end.
        QVERIFY(std::abs(int(s.first())) < 500);
        // At 44100 Hz stereo this is 441 samples; at 22050 Hz mono, 110.
        const qsizetype tail = wav->rate * wav->channels / 200; // the last 5 ms
        // The tail's peak must stay below a twentieth of the loudest sample.
        QVERIFY2(peak(s, s.size() - tail, s.size()) < loudest / 20, "no fade-out");
    }
};

QTEST_GUILESS_MAIN(SoundsTest)
#include "tst_sounds.moc"
