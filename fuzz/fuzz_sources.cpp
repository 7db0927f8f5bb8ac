// The database tool's source parser and cross-file checks on arbitrary text.
//
// Input: the four source files in UTF-8 (speakers, contributors, sayings,
// settings), split at NUL bytes.
#include "Check.h"
#include "Sources.h"

#include <QList>
#include <cstdint>

using namespace dbtool;

namespace {

// Errors name their file and a line of it (0 for the file as a whole).
void checkErrors(const QList<SourceError>& errors, qsizetype from, const QString& file, const QString& text)
{
    const qsizetype lines = text.count(u'\n') + 1;
    for (qsizetype i = from; i < errors.size(); ++i) {
        FUZZ_CHECK(errors[i].file == file);
        FUZZ_CHECK(errors[i].line >= 1 && errors[i].line <= lines);
        FUZZ_CHECK(!errors[i].message.isEmpty());
    }
}

void checkNames(const QList<NameRecord>& records, const QString& text)
{
    const QStringList lines = text.split(u'\n');
    int previous = 0;
    for (const NameRecord& r : records) {
        FUZZ_CHECK(r.line > previous && r.line <= lines.size());
        previous = r.line;
        FUZZ_CHECK(r.id >= 1);
        FUZZ_CHECK(!r.name.isEmpty() && r.name == r.name.trimmed() && !r.name.contains(u'|'));
        FUZZ_CHECK(lines[r.line - 1].contains(r.name));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0');
    QString texts[4];
    for (int i = 0; i < 4; ++i)
        texts[i] = QString::fromUtf8(parts.value(i));
    const QString files[4] = {QLatin1String(SpeakersFile), QLatin1String(ContributorsFile), QLatin1String(SayingsFile),
                              QLatin1String(SettingsFile)};

    QList<SourceError> errors;
    Sources s;
    s.speakers = ParseNames(texts[0], files[0], errors);
    checkErrors(errors, 0, files[0], texts[0]);
    checkNames(s.speakers, texts[0]);

    qsizetype before = errors.size();
    s.contributors = ParseNames(texts[1], files[1], errors);
    checkErrors(errors, before, files[1], texts[1]);
    checkNames(s.contributors, texts[1]);

    before = errors.size();
    s.sayings = ParseSayings(texts[2], files[2], errors);
    checkErrors(errors, before, files[2], texts[2]);
    for (const SayingRecord& r : s.sayings) {
        FUZZ_CHECK(r.id >= 1 && r.speakerId >= 1 && r.contributorId >= 1);
        FUZZ_CHECK(!r.text.isEmpty() && r.text == r.text.trimmed() && !r.text.contains(u'|'));
    }

    before = errors.size();
    s.settings = ParseSettings(texts[3], files[3], errors);
    checkErrors(errors, before, files[3], texts[3]);
    if (errors.size() == before) { // a settings text without errors holds storable values
        FUZZ_CHECK(s.settings.timeShow >= 0 && s.settings.timeNext >= 0);
        for (float c : s.settings.colours)
            FUZZ_CHECK(c >= 0 && c <= 16777215.0f);
    }

    // The checks across files only add errors about the sayings and the name files.
    before = errors.size();
    Validate(s, errors);
    for (qsizetype i = before; i < errors.size(); ++i) {
        FUZZ_CHECK(errors[i].file == files[0] || errors[i].file == files[1] || errors[i].file == files[2]);
        FUZZ_CHECK(errors[i].line >= 1);
    }
    return 0;
}
