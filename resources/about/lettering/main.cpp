// render-lettering: renders a window picture whose drawing holds lettering,
// Persian above all. Its <text> is shaped and laid out right to left here, at
// build time, with the font files given, so the bitmap shows the letters on a
// machine that has no Persian font at all (the language guide's pictures are
// shown exactly there).
//
//   render-lettering <in.svg> <out.png> <width>x<height> <font file>...
//
// Every text with Arabic-script letters must name one of the given fonts, and
// that font must hold all its letters; anything else fails the build instead
// of drawing boxes or a stand-in font.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "render-lettering: %s\n", qPrintable(message));
    return 1;
}

bool arabicScript(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0xFB50 && u <= 0xFDFF)
           || (u >= 0xFE70 && u <= 0xFEFF);
}

QString firstFamily(const QString& list)
{
    QString family = list.section(u',', 0, 0).trimmed();
    if (family.size() >= 2 && (family.startsWith(u'\'') || family.startsWith(u'"')))
        family = family.mid(1, family.size() - 2);
    return family;
}

// Checks the Arabic-script lettering of the drawing against the fonts given;
// an empty result means all is well.
QString checkLettering(const QString& path, const QStringList& families)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    QXmlStreamReader xml(&file);
    QStringList familyStack{QString()};
    QStringList weightStack{QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attributes = xml.attributes();
            familyStack << (attributes.hasAttribute(QLatin1String("font-family"))
                                ? firstFamily(attributes.value(QLatin1String("font-family")).toString())
                                : familyStack.last());
            weightStack << (attributes.hasAttribute(QLatin1String("font-weight"))
                                ? attributes.value(QLatin1String("font-weight")).toString()
                                : weightStack.last());
        } else if (xml.isEndElement()) {
            familyStack.removeLast();
            weightStack.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            const QString text = xml.text().toString();
            if (std::none_of(text.begin(), text.end(), arabicScript))
                continue;
            const QString& family = familyStack.last();
            const int line = int(xml.lineNumber());
            if (!families.contains(family))
                return QStringLiteral("line %1: Persian lettering in \"%2\", which is none of the fonts given")
                    .arg(line)
                    .arg(family);
            QFont font(family);
            font.setBold(weightStack.last() == QLatin1String("bold"));
            const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Arabic);
            for (const QChar c : text)
                if (arabicScript(c) && !raw.supportsCharacter(c))
                    return QStringLiteral("line %1: \"%2\" lacks the letter U+%3")
                        .arg(line)
                        .arg(family)
                        .arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return xml.hasError() ? path + QStringLiteral(": ") + xml.errorString() : QString();
}

} // namespace

int main(int argc, char** argv)
{
    // A build step needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4)
        return fail(QStringLiteral("usage: render-lettering <in.svg> <out.png> <width>x<height> <font file>..."));

    const QStringList wh = args[2].split(u'x');
    bool okW = false, okH = false;
    const int width = wh.value(0).toInt(&okW), height = wh.value(1).toInt(&okH);
    if (wh.size() != 2 || !okW || !okH || width < 1 || height < 1 || width > 4096 || height > 4096)
        return fail(QStringLiteral("bad size ") + args[2]);

    QStringList families;
    for (const QString& fontFile : args.mid(3)) {
        const int id = QFontDatabase::addApplicationFont(fontFile);
        if (id < 0)
            return fail(QStringLiteral("cannot load the font ") + fontFile);
        families << QFontDatabase::applicationFontFamilies(id);
    }

    if (const QString problem = checkLettering(args[0], families); !problem.isEmpty())
        return fail(problem);
    QSvgRenderer renderer(args[0]);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot render ") + args[0]);
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, width, height));
    painter.end();

    QDir().mkpath(QFileInfo(args[1]).absolutePath());
    if (!picture.convertToFormat(QImage::Format_ARGB32).save(args[1], "PNG"))
        return fail(QStringLiteral("cannot write ") + args[1]);
    return 0;
}
