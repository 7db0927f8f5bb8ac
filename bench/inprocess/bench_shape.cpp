// The window shape: cDIBSectionRegion::Create on a season picture against
// Qt's own QRegion(QBitmap) built from the same mask.
#include "Report.h"

#include "imaging/cDIBSection.h"
#include "imaging/cDIBSectionRegion.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString name = QStringLiteral(":/backgrounds/spring0.png");
    const QImage picture = QImage(name).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "no picture %s\n", qPrintable(name));
        return 2;
    }
    // Black is the colour cut away; the two shapes are compared below.
    const QBitmap mask = QBitmap::fromImage(picture.createMaskFromColor(qRgb(0, 0, 0), Qt::MaskInColor));
    cDIBSection dib;
    dib.CreateFromPicture(picture);

    QRegion theirs;
    const double floorMs = bench::MedianMs(201, 10, [&] { theirs = QRegion(mask); });
    cDIBSectionRegion ours;
    const double oursMs = bench::MedianMs(201, 10, [&] { ours.Create(dib, 0); });
    if (ours.Region() != theirs) {
        const QRegion odd = ours.Region().xored(theirs);
        std::fprintf(stderr, "the two shapes differ: %d rectangles, within %d,%d %dx%d\n", int(odd.rectCount()),
                     odd.boundingRect().x(), odd.boundingRect().y(), odd.boundingRect().width(),
                     odd.boundingRect().height());
        return 2;
    }

    std::printf("shape of a %dx%d picture\n", picture.width(), picture.height());
    bench::Note("  QRegion(QBitmap) (floor)", floorMs, "ms");
    bench::Note("  cDIBSectionRegion::Create", oursMs, "ms");
    return bench::Line("  ratio to the floor", oursMs / floorMs, "x", 3.0) ? 0 : 1;
}
