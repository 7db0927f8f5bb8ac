#include "platform/AutoStart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

// Start at log-in through the user's XDG autostart entry, in a temporary
// config folder.
class AutoStartTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home_;

    QString config() const { return home_->filePath(QStringLiteral("config")); }
    QString entry() const { return config() + QStringLiteral("/autostart/velmora.desktop"); }

    void writeEntry(const QByteArray& text)
    {
        QDir().mkpath(config() + QStringLiteral("/autostart"));
        QFile f(entry());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Whether this user's writes get past a read-only mode (root's do).
    static bool modeStopsWrites(const QString& folder)
    {
        QFile probe(folder + QStringLiteral("/probe"));
        const bool written = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return !written;
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        qputenv("HOME", home_->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", config().toUtf8());
    }

    void nothingRegisteredAtFirst()
    {
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QString());
        ClearAutoStart(QStringLiteral("velmora"));
        QVERIFY(!QFile::exists(entry()));
    }

    void setWritesAnEntryThatGetReadsAndClearRemoves()
    {
        SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/opt/velmora/velmora"));
        QFile f(entry());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.value(0), QByteArray("[Desktop Entry]"));
        for (const char* line :
             {"Type=Application", "Name=Velmora", "Exec=\"/opt/velmora/velmora\"", "X-GNOME-Autostart-enabled=true"})
            QVERIFY2(lines.contains(line), line);
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QStringLiteral("/opt/velmora/velmora"));

        // A later Set replaces the path (the program was moved).
        SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/usr/local/velmora/velmora"));
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QStringLiteral("/usr/local/velmora/velmora"));

        ClearAutoStart(QStringLiteral("velmora"));
        QVERIFY(!QFile::exists(entry()));
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QString());
    }

    void awkwardPathsRoundTripAndValidate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("spaces") << QStringLiteral("/home/u/My Programs/Velmora 1/velmora");
        QTest::newRow("double quotes") << QStringLiteral("/tmp/a \"quoted\" b/velmora");
        QTest::newRow("single quote") << QStringLiteral("/tmp/it's/velmora");
        QTest::newRow("dollar") << QStringLiteral("/tmp/$HOME/${x}/velmora");
        QTest::newRow("backslashes") << QStringLiteral("/tmp/back\\slash\\\\two/velmora");
        QTest::newRow("percent") << QStringLiteral("/tmp/100%/%f %%u/velmora");
        QTest::newRow("backtick and shell signs") << QStringLiteral("/tmp/`id`;&|<>*?#()~/velmora");
        QTest::newRow("Persian") << QStringLiteral(u"/home/u/برنامه‌ها/ولمورا/velmora");
    }
    void awkwardPathsRoundTripAndValidate()
    {
        QFETCH(QString, path);
        SetAutoStart(QStringLiteral("velmora"), path);
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), path);

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QProcess run;
        run.start(validator, {entry()});
        QVERIFY(run.waitForFinished());
        const QByteArray said = run.readAllStandardOutput() + run.readAllStandardError();
        QVERIFY2(run.exitCode() == 0 && said.isEmpty(), said.constData());
    }

    // Desktops look for the program as the Exec line writes it, before "%%"
    // becomes "%": the entry of a program in a folder with '%' must still
    // start it. GLib's own launcher (gio) is the judge.
    void aFolderWithPercentStartsFromItsEntry_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("percent") << QStringLiteral("100%");
        QTest::newRow("field codes") << QStringLiteral("%f %%u");
        QTest::newRow("percent and quotes") << QStringLiteral("a \"50%\" $b");
    }
    void aFolderWithPercentStartsFromItsEntry()
    {
        QFETCH(QString, folder);
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("gio (libglib2.0-bin) is not installed");
        const QString program = home_->filePath(folder + QStringLiteral("/velmora"));
        QVERIFY(QDir().mkpath(QFileInfo(program).path()));
        {
            QFile script(program);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
        }
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        SetAutoStart(QStringLiteral("velmora"), program);
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), program);

        QProcess launch;
        launch.start(gio, {QStringLiteral("launch"), entry()});
        QVERIFY(launch.waitForFinished());
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + QStringLiteral(".ran")), 10000);
    }

    void entriesThatDoNotCount_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");
        const QByteArray head = "[Desktop Entry]\nName=Velmora\n";
        QTest::newRow("hidden") << head + "Type=Application\nExec=/opt/v/velmora\nHidden=true\n" << QString();
        QTest::newRow("switched off")
            << head + "Type=Application\nExec=/opt/v/velmora\nX-GNOME-Autostart-enabled=false\n"
            << QString();
        QTest::newRow("a link") << head + "Type=Link\nURL=/opt/v/velmora\nExec=/opt/v/velmora\n" << QString();
        QTest::newRow("no type") << head + "Exec=/opt/v/velmora\n" << QString();
        QTest::newRow("no Exec") << head + "Type=Application\n" << QString();
        QTest::newRow("empty Exec") << head + "Type=Application\nExec=\n" << QString();
        QTest::newRow("unclosed quote") << head + "Type=Application\nExec=\"/opt/v/velmora\n" << QString();
        QTest::newRow("another group") << QByteArray("[Other]\nType=Application\nExec=/opt/v/velmora\n") << QString();
        QTest::newRow("not text") << QByteArray("\x00\xff\xfe[\x01=\x02\n", 9) << QString();
        QTest::newRow("empty file") << QByteArray() << QString();
        // Written by hand: arguments, blanks around '=', comments, CR LF.
        QTest::newRow("hand-written") << QByteArray(
            "# mine\r\n[Desktop Entry]\r\nType = Application\r\nExec = /opt/v/velmora --quiet %U\r\n"
            "Hidden=false\r\n[Desktop Action x]\r\nHidden=true\r\n")
                                      << QStringLiteral("/opt/v/velmora");
    }
    void entriesThatDoNotCount()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        writeEntry(text);
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), expected);
    }

    void anEntryThatCannotBeReadDoesNotCount()
    {
        QVERIFY(QDir().mkpath(entry())); // a folder where the file belongs
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QString());
        SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/opt/v/velmora"));
        ClearAutoStart(QStringLiteral("velmora"));
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QString());
    }

    void anUnusableAutostartFolderFailsSilently()
    {
        // A file where the folder belongs stops every user, root too.
        QVERIFY(QDir().mkpath(config()));
        QFile blocker(config() + QStringLiteral("/autostart"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/opt/v/velmora"));
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QString());
        ClearAutoStart(QStringLiteral("velmora"));
        QVERIFY(QFileInfo(blocker.fileName()).isFile());
    }

    void aReadOnlyAutostartFolderFailsSilently()
    {
        SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/opt/old/velmora"));
        const QString folder = config() + QStringLiteral("/autostart");
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const bool stops = modeStopsWrites(folder);
        if (stops) {
            SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/opt/new/velmora"));
            QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QStringLiteral("/opt/old/velmora"));
            ClearAutoStart(QStringLiteral("velmora"));
            QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QStringLiteral("/opt/old/velmora"));
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!stops)
            QSKIP("this user writes into read-only folders (root); the folder-is-a-file case covers the failure");
    }

    void pathsThatCannotBeWrittenAreNotWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("empty name") << QString() << QStringLiteral("/opt/v/velmora");
        QTest::newRow("name ..") << QStringLiteral("..") << QStringLiteral("/opt/v/velmora");
        QTest::newRow("name with a folder") << QStringLiteral("../evil") << QStringLiteral("/opt/v/velmora");
        QTest::newRow("empty path") << QStringLiteral("velmora") << QString();
        QTest::newRow("line break in path") << QStringLiteral("velmora") << QStringLiteral("/opt/v\nExec=/bin/sh/x");
    }
    void pathsThatCannotBeWrittenAreNotWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        SetAutoStart(name, path);
        QCOMPARE(GetAutoStart(name), QString());
        // Nothing at all was written, inside the config folder or beside it.
        QCOMPARE(QDir(home_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void configFolderDefaultsToDotConfig_data()
    {
        QTest::addColumn<QByteArray>("xdg");
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("relative") << QByteArray("relative/config");
    }
    void configFolderDefaultsToDotConfig()
    {
        QFETCH(QByteArray, xdg);
        if (xdg.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", xdg);
        SetAutoStart(QStringLiteral("velmora"), QStringLiteral("/opt/v/velmora"));
        QVERIFY(QFile::exists(home_->filePath(QStringLiteral(".config/autostart/velmora.desktop"))));
        QCOMPARE(GetAutoStart(QStringLiteral("velmora")), QStringLiteral("/opt/v/velmora"));
    }

    void nameIsTheFileNameWithoutExtension()
    {
        QCOMPARE(AutoStartName(QStringLiteral("/opt/my programs/velmora")), QStringLiteral("velmora"));
        QCOMPARE(AutoStartName(QStringLiteral("/opt/v/velmora.exe")), QStringLiteral("velmora"));
    }
};

QTEST_GUILESS_MAIN(AutoStartTest)
#include "tst_autostart.moc"
