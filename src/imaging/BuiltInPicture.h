#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>

// The program's own pictures are PNG files built into it. They are read as
// PNG straight away: a reader left to guess asks every image plug-in whether
// it knows the file, which loads them all (SVG, JPEG, GIF, ICO) into the
// process. A picture that cannot be read is null.
QImage BuiltInPicture(const QString& path);
QPixmap BuiltInPixmap(const QString& path);

// The program's pointing hand, its hot spot at the fingertip; the system's
// when the picture cannot be read.
QCursor HandCursor();
