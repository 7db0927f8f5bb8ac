#include "imaging/BuiltInPicture.h"

#include <QFile>
#include <QTest>

namespace {

// Whether any image plug-in (SVG, JPEG, GIF, ICO ...) is loaded into this process.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

// The program's own pictures are read as PNG without loading every image plug-in.
class BuiltInPictureTest : public QObject {
    Q_OBJECT

private slots:
    void readsThePictureAndNoPlugIn()
    {
        const QString path = QStringLiteral(":/backgrounds/default.png");
        const QImage picture = BuiltInPicture(path);
        QCOMPARE(picture.size(), QSize(250, 350));
        QCOMPARE(BuiltInPixmap(path).size(), QSize(250, 350));
        QVERIFY(!imagePluginLoaded());

        // A reader left to guess loads them: the check above can see them.
        QCOMPARE(QImage(path), picture);
        QVERIFY(imagePluginLoaded());
    }

    void aPictureThatCannotBeReadIsNull()
    {
        QVERIFY(BuiltInPicture(QStringLiteral(":/backgrounds/no-such.png")).isNull());
        QVERIFY(BuiltInPixmap(QStringLiteral(":/backgrounds/no-such.png")).isNull());
    }
};

QTEST_MAIN(BuiltInPictureTest)
#include "tst_builtinpicture.moc"
