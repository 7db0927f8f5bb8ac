// render-art: turns the SVG sources in resources/ into the program's bitmaps.
//
//   render-art background <in.svg> <out.png> [scale]
//   render-art icon <in.svg> <out.png> <size> [grey]
//   render-art picture <in.svg> <out.png> <width>x<height>
//   render-art buttons <in.svg> <box colour> <norm.png> <hl.png> <press.png> [scale]
//   render-art sheet <out.png> <scale> <in.png>...
//
// A background's or the buttons' scale of 2 or 3 draws them for a screen at
// 200 % or 300 %: the same drawing at that many pixels to each window pixel.
#include "ButtonLooks.h"
#include "ContactSheet.h"
#include "Render.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "render-art: %s\n", qPrintable(message));
    return 1;
}

int save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, "PNG") ? 0 : fail(QStringLiteral("cannot write ") + path);
}

int usage()
{
    return fail(
        QStringLiteral("usage: render-art background <in.svg> <out.png> [scale]\n"
                       "       render-art icon <in.svg> <out.png> <size> [grey]\n"
                       "       render-art picture <in.svg> <out.png> <width>x<height>\n"
                       "       render-art buttons <in.svg> <box colour> <norm.png> <hl.png> <press.png> [scale]\n"
                       "       render-art sheet <out.png> <scale> <in.png>..."));
}

// The optional scale of a picture: 1 to 3, 1 when not given; 0 when bad.
int scaleOf(const QStringList& args, int at)
{
    if (args.size() <= at)
        return 1;
    bool ok = false;
    const int scale = args[at].toInt(&ok);
    return ok && scale >= 1 && scale <= 3 ? scale : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);

    if (command == QLatin1String("background") && (args.size() == 3 || args.size() == 4)) {
        const int scale = scaleOf(args, 3);
        if (scale == 0)
            return fail(QStringLiteral("bad scale ") + args[3]);
        const QImage art = render::svg(args[1], QSize(250, 350) * scale);
        if (art.isNull())
            return fail(QStringLiteral("cannot render ") + args[1]);
        return save(render::background(art, scale), args[2]);
    }
    if (command == QLatin1String("icon") && (args.size() == 4 || args.size() == 5)) {
        bool ok = false;
        const int size = args[3].toInt(&ok);
        if (!ok || size < 1 || size > 1024)
            return fail(QStringLiteral("bad size ") + args[3]);
        QImage icon = render::svg(args[1], QSize(size, size));
        if (icon.isNull())
            return fail(QStringLiteral("cannot render ") + args[1]);
        if (args.size() == 5) {
            if (args[4] != QLatin1String("grey"))
                return usage();
            icon = render::greyed(icon);
        }
        return save(icon, args[2]);
    }
    if (command == QLatin1String("picture") && args.size() == 4) {
        // Any window picture at its exact size, alpha kept where the drawing has it.
        const QStringList wh = args[3].split(u'x');
        bool okW = false, okH = false;
        const int w = wh.value(0).toInt(&okW), h = wh.value(1).toInt(&okH);
        if (wh.size() != 2 || !okW || !okH || w < 1 || h < 1 || w > 4096 || h > 4096)
            return fail(QStringLiteral("bad size ") + args[3]);
        const QImage picture = render::svg(args[1], QSize(w, h));
        if (picture.isNull())
            return fail(QStringLiteral("cannot render ") + args[1]);
        return save(picture, args[2]);
    }
    if (command == QLatin1String("buttons") && (args.size() == 6 || args.size() == 7)) {
        const QColor box = QColor::fromString(args[2]);
        if (!box.isValid())
            return fail(QStringLiteral("bad colour ") + args[2]);
        const int scale = scaleOf(args, 6);
        if (scale == 0)
            return fail(QStringLiteral("bad scale ") + args[6]);
        const QImage icon = render::svg(args[1], QSize(32, 32) * scale);
        if (icon.isNull())
            return fail(QStringLiteral("cannot render ") + args[1]);
        using looks::Look;
        int failed = save(looks::compose(icon, box, Look::Normal, scale), args[3]);
        failed |= save(looks::compose(icon, box, Look::Highlighted, scale), args[4]);
        failed |= save(looks::compose(icon, box, Look::Pressed, scale), args[5]);
        return failed;
    }
    if (command == QLatin1String("sheet") && args.size() >= 4) {
        bool ok = false;
        const int scale = args[2].toInt(&ok);
        if (!ok || scale < 1 || scale > 8)
            return fail(QStringLiteral("bad scale ") + args[2]);
        return save(sheet::compose(args.mid(3), scale, 2200), args[1]);
    }
    return usage();
}
