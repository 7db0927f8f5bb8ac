#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <stdexcept>

// Stored texts of the content database: a check character (length + offset)
// followed by the text, each character shifted by its position's key digit.
//
// The decoders return the plain text. A text whose length does not match its
// check character, or that holds a character the code page lacks, was edited
// by hand: the decoder throws TamperedText with its own warning, which the
// program shows before it ends. An empty stored text, or a shift that leaves
// the code page, throws std::invalid_argument to the caller.

// A stored text edited by hand, with the warning of the decoder that met it.
struct TamperedText : std::runtime_error {
    TamperedText(const QString& title, const QString& text)
        : std::runtime_error("stored text fails its length check or leaves the code page"), title(title), text(text)
    {
    }
    QString title; // the message box's title
    QString text;  // its two lines
};

qint16 KeyDigit(double value);

QString DecodeSaying(qint16 id, qint16 speakerId, const QString& stored);
QString DecodeSpeaker(qint16 id, const QString& stored);
QString DecodeContributor(qint16 id, const QString& stored);

namespace codec {

// Shared by the decoders and the encoder: the key digit of position i (1-based)
// of a text of length n with record numbers a and b.
qint16 PositionDigit(qint16 a, qint16 b, int i, int n);

// The plain text of a stored one scrambled with record numbers a and b (a
// saying: its id and speaker id; a name: its id twice), or nothing when it is
// empty, fails its length check or leaves the code page. No warning is shown.
std::optional<QString> DecodeQuietly(qint16 a, qint16 b, const QString& stored);

} // namespace codec
