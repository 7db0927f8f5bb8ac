// The season picture behind the saying, and the window shape cut from it.
#include "popup/frmVelmora.h"

#include "calendar/Shamsi.h"
#include "imaging/cDIBSection.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "popup/Twips.h"
#include "popup/frmVelmoraDesign.h"
#include "imaging/BuiltInPicture.h"

#include <QImage>
#include <QLabel>

using namespace popup;

namespace {

// Drawn for 96 dpi; at another density the picture keeps its size in twips,
// like the rest of the form. Nearest-pixel scaling keeps the black pure.
QImage ForThisScreen(const QImage& picture)
{
    const double fx = design::PictureTwipsPerPixel / platform::TwipsPerPixelX();
    const double fy = design::PictureTwipsPerPixel / platform::TwipsPerPixelY();
    if (picture.isNull() || (qFuzzyCompare(fx, 1.0) && qFuzzyCompare(fy, 1.0)))
        return picture;
    return picture.scaled(qRound(picture.width() * fx), qRound(picture.height() * fy), Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
}

QString SeasonPicture(int month)
{
    const auto pick = [](const char* season, int count) {
        return QLatin1String(season) + QString::number(platform::RandomIndex(platform::Rnd(), count));
    };
    if (month >= 1 && month <= 3)
        return pick("spring", 3);
    if (month >= 4 && month <= 6)
        return pick("summer", 2);
    if (month >= 7 && month <= 9)
        return pick("autumn", 2);
    if (month >= 10 && month <= 12)
        return pick("winter", 2);
    return QStringLiteral("spring1");
}

void MoveDown(QLabel* label, int twips)
{
    label->move(label->x(), ToPixelsY(ToTwipsY(label->y()) + twips));
}

} // namespace

void frmVelmora::SectionPic()
{
    Shamsi::SolarDate today;
    Shamsi::ToShamsi(platform::Today(), today);
    platform::Randomize();
    if (today.month == 1 && today.day == 1) {
        pictureName_ = QStringLiteral("nowruz");
        MoveDown(lblTalk, design::NowruzShift);
        MoveDown(lblReg, -design::NowruzShift);
        emit nowruz();
    } else {
        pictureName_ = SeasonPicture(today.month);
    }
    const QImage picture = ForThisScreen(BuiltInPicture(QStringLiteral(":/backgrounds/%1.png").arg(pictureName_)));

    {
        cDIBSection dib;
        dib.CreateFromPicture(picture);
        ShapeRegion.Create(dib, 0);
    }
    ShapeRegion.Applied(this, true);
    // The window is smaller than the picture: cut the shape to the window.
    if (ShapeRegion.HasRegion()) {
        const QRegion cut = ShapeRegion.Region() & rect();
        if (!cut.isEmpty())
            setMask(cut);
    }
    background_ = QPixmap::fromImage(picture);
    update();
}
