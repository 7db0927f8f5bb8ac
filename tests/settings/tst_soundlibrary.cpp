#include "settings/SoundLibrary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace settings;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList everything(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// The sound library: which files it lists and how a chosen file joins it.
class SoundLibraryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> root_;
    QString library_;

    QString outside(const QString& name) const { return root_->filePath(QStringLiteral("elsewhere/") + name); }

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        library_ = SoundsFolder(root_->path());
        QVERIFY(QDir().mkpath(library_));
    }

    void listsWaveFilesInAnyCaseSortedByName()
    {
        for (const char* name : {"b.WAV", "a.wav", "C.Wav", "notes.txt", "wav", "song.wav.bak", ".hidden.wav"})
            writeFile(library_ + u'/' + QLatin1String(name), "RIFF");
        QVERIFY(QDir(library_).mkdir(QStringLiteral("folder.wav")));
        QCOMPARE(SoundFiles(library_), (QStringList{"a.wav", "b.WAV", "C.Wav"}));
    }

    void anEmptyOrMissingFolderListsNothing()
    {
        QCOMPARE(SoundFiles(library_), QStringList());
        QCOMPARE(SoundFiles(root_->filePath(QStringLiteral("nowhere"))), QStringList());
        QCOMPARE(SoundFiles(QString()), QStringList());
    }

    void aSoundsPathIsBuiltFromTheProgramFolder()
    {
        QCOMPARE(SoundPathOf(QStringLiteral("/opt/velmora"), QStringLiteral("bell.wav")),
                 QStringLiteral("/opt/velmora/Sounds/bell.wav"));
    }

    void theLibraryNameIsOnlyTheFileName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain path") << QStringLiteral("/home/u/music/bell.wav") << QStringLiteral("bell.wav");
        QTest::newRow("backslashes") << QStringLiteral("C:\\music\\bell.wav") << QStringLiteral("bell.wav");
        QTest::newRow("no folder") << QStringLiteral("bell.wav") << QStringLiteral("bell.wav");
        QTest::newRow("ends in a separator") << QStringLiteral("/home/u/music/") << QString();
        QTest::newRow("ends in ..") << QStringLiteral("/home/u/music/..") << QString();
        QTest::newRow("ends in .") << QStringLiteral("/home/u/.") << QString();
        QTest::newRow("dots on the way") << QStringLiteral("/home/u/../../etc/x.wav") << QStringLiteral("x.wav");
        QTest::newRow("empty") << QString() << QString();
    }
    void theLibraryNameIsOnlyTheFileName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(LibraryName(chosen), name);
    }

    void aNewFileIsCopiedIn()
    {
        writeFile(outside(QStringLiteral("new.wav")), "RIFF-new");
        QCOMPARE(AddToLibrary(outside(QStringLiteral("new.wav")), library_), QStringLiteral("new.wav"));
        QCOMPARE(readFile(library_ + QStringLiteral("/new.wav")), QByteArray("RIFF-new"));
        QCOMPARE(readFile(outside(QStringLiteral("new.wav"))), QByteArray("RIFF-new"));
    }

    void aFileOfTheSameNameIsReplacedWithoutLeftovers()
    {
        writeFile(library_ + QStringLiteral("/bell.wav"), "RIFF-old-and-longer");
        writeFile(outside(QStringLiteral("bell.wav")), "RIFF-new");
        QCOMPARE(AddToLibrary(outside(QStringLiteral("bell.wav")), library_), QStringLiteral("bell.wav"));
        QCOMPARE(readFile(library_ + QStringLiteral("/bell.wav")), QByteArray("RIFF-new"));
        QCOMPARE(everything(library_), QStringList{QStringLiteral("bell.wav")});
    }

    void aFileOfTheLibraryItselfIsLeftAlone_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the library
        QTest::newRow("its own path") << QStringLiteral("bell.wav");
        QTest::newRow("a roundabout path") << QStringLiteral("../Sounds/./bell.wav");
    }
    void aFileOfTheLibraryItselfIsLeftAlone()
    {
        QFETCH(QString, chosen);
        const QString own = library_ + QStringLiteral("/bell.wav");
        writeFile(own, "RIFF-bell");
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        {
            QFile f(own);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QCOMPARE(AddToLibrary(library_ + u'/' + chosen, library_), QStringLiteral("bell.wav"));
        QCOMPARE(readFile(own), QByteArray("RIFF-bell"));
        QCOMPARE(QFileInfo(own).lastModified(), old); // not even written again
        QCOMPARE(everything(library_), QStringList{QStringLiteral("bell.wav")});
    }

    void nothingIsWrittenOutsideTheLibrary_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the library
        QTest::newRow("ends in a separator") << QStringLiteral("../elsewhere/");
        QTest::newRow("ends in ..") << QStringLiteral("../elsewhere/..");
        QTest::newRow("a folder") << QStringLiteral("../elsewhere/sub.wav");
        QTest::newRow("no such file") << QStringLiteral("../elsewhere/gone.wav");
    }
    void nothingIsWrittenOutsideTheLibrary()
    {
        QFETCH(QString, chosen);
        QVERIFY(QDir().mkpath(outside(QStringLiteral("sub.wav"))));
        const QStringList before = everything(root_->path());
        AddToLibrary(library_ + u'/' + chosen, library_);
        QCOMPARE(everything(root_->path()), before);
        QCOMPARE(everything(library_), QStringList());
    }

    // A link in the library of the chosen name is replaced by the copy; the
    // file it pointed to, outside the library, stays as it was.
    void aLinkOfTheSameNameIsReplacedNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("chosen"); // relative to the root
        QTest::newRow("a file from elsewhere") << QStringLiteral("elsewhere/bell.wav");
        QTest::newRow("the link itself") << QStringLiteral("Sounds/bell.wav");
    }
    void aLinkOfTheSameNameIsReplacedNotWrittenThrough()
    {
        QFETCH(QString, chosen);
        const QString victim = root_->filePath(QStringLiteral("private/notes.txt"));
        writeFile(victim, "the user's own notes");
        writeFile(outside(QStringLiteral("bell.wav")), "RIFF-new");
        QVERIFY(QFile::link(chosen.startsWith(QStringLiteral("Sounds")) ? outside(QStringLiteral("bell.wav")) : victim,
                            library_ + QStringLiteral("/bell.wav")));
        QCOMPARE(AddToLibrary(root_->filePath(chosen), library_), QStringLiteral("bell.wav"));
        const QFileInfo copy(library_ + QStringLiteral("/bell.wav"));
        QVERIFY(!copy.isSymLink());
        QVERIFY(copy.isFile());
        QCOMPARE(readFile(copy.filePath()), QByteArray("RIFF-new"));
        QCOMPARE(readFile(victim), QByteArray("the user's own notes"));
        QCOMPARE(readFile(outside(QStringLiteral("bell.wav"))), QByteArray("RIFF-new"));
    }

    // The copy is readable by no one who could not read the original.
    void theCopyIsNoMoreOpenThanTheOriginal_data()
    {
        QTest::addColumn<int>("source");    // permission bits of the original
        QTest::addColumn<bool>("existing"); // a wider library file of that name is replaced
        QTest::newRow("private") << 0600 << false;
        QTest::newRow("private over a readable one") << 0600 << true;
        QTest::newRow("read-only for its owner") << 0400 << false;
        QTest::newRow("group-readable") << 0640 << false;
    }
    void theCopyIsNoMoreOpenThanTheOriginal()
    {
        QFETCH(int, source);
        QFETCH(bool, existing);
        const QString original = outside(QStringLiteral("secret.wav"));
        writeFile(original, "RIFF-secret");
        QVERIFY(::chmod(QFile::encodeName(original).constData(), mode_t(source)) == 0);
        if (existing) {
            writeFile(library_ + QStringLiteral("/secret.wav"), "RIFF-old");
            QVERIFY(::chmod(QFile::encodeName(library_ + QStringLiteral("/secret.wav")).constData(), 0666) == 0);
        }
        QCOMPARE(AddToLibrary(original, library_), QStringLiteral("secret.wav"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(library_ + QStringLiteral("/secret.wav")).constData(), &st), 0);
        QCOMPARE(readFile(library_ + QStringLiteral("/secret.wav")), QByteArray("RIFF-secret"));
        QCOMPARE(int(st.st_mode & 0777) & ~source, 0); // no bit the original lacks
    }

    void aMissingLibraryIsNotCreated()
    {
        writeFile(outside(QStringLiteral("new.wav")), "RIFF-new");
        QVERIFY(QDir(library_).removeRecursively());
        QCOMPARE(AddToLibrary(outside(QStringLiteral("new.wav")), library_), QStringLiteral("new.wav"));
        QVERIFY(!QFileInfo::exists(library_));
    }
};

QTEST_GUILESS_MAIN(SoundLibraryTest)
#include "tst_soundlibrary.moc"
