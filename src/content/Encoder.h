#pragma once

#include <QString>
#include <QtGlobal>

// The inverse of the decoders: what the database tool writes into DATA.mdb.
namespace codec {

// Persian letters the code page lacks, written as the program's own texts
// write them (Persian yeh as Arabic yeh).
QString ToCodePageLetters(const QString& text);

struct Encoded {
    QString stored;
    QString error; // empty when the text could be stored
    bool ok() const { return error.isEmpty(); }
};

Encoded EncodeSaying(qint16 id, qint16 speakerId, const QString& plain);
Encoded EncodeSpeaker(qint16 id, const QString& plain);
Encoded EncodeContributor(qint16 id, const QString& plain);

} // namespace codec
