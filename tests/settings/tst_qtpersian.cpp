// Qt's own dialogs in Persian: the translation the program installs at start-up.

#include "platform/Dialogs.h"
#include "platform/QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// Persian (Arabic-script) words and no Latin ones; Qt's mnemonic marks aside.
bool IsPersian(const QString& text)
{
    static const QRegularExpression arabicScript(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    return text.contains(arabicScript) && !text.contains(latinWord);
}

// The texts of a dialog's labels and buttons that hold a word.
QStringList WordsOf(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    static const QRegularExpression word(QStringLiteral("\\w{2,}"), QRegularExpression::UseUnicodePropertiesOption);
    texts.removeIf([](const QString& t) { return !t.contains(word); });
    return texts;
}

} // namespace

class QtPersian : public QObject {
    Q_OBJECT

    QTemporaryDir config_;

private slots:
    // As in the program; and a settings folder of the test's own, so that no file
    // dialog's state stored by an earlier run is restored.
    void initTestCase()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        QApplication::setLayoutDirection(Qt::RightToLeft);
    }

    // First, while nothing is installed: a folder without the file is no error.
    void aMissingFileIsNoError()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(!platform::InstallQtPersian(empty.path()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
        QFileDialog files(nullptr, QString(), empty.path());
        files.setOption(QFileDialog::DontUseNativeDialog);
        QVERIFY(WordsOf(files).contains(QStringLiteral("Look in:")));
    }

    void qtsDialogsSpeakPersian()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/qtbase_fa.qm")),
                 "Qt's Persian translation is missing: make installs qt6-translations-l10n");
        QVERIFY(platform::InstallQtPersian());

        // The strings the user met, as Qt's dialogs ask for them.
        const std::pair<const char*, const char*> asked[] = {
            {"QFileDialog", "Look in:"},       {"QFileDialog", "Files of type:"},
            {"QFileDialog", "&Open"},          {"QFileSystemModel", "Date Modified"},
            {"QFileSystemModel", "Size"},      {"QColorDialog", "Select Color"},
            {"QColorDialog", "&Basic colors"}, {"QColorDialog", "&Pick Screen Color"},
            {"QColorDialog", "&Red:"},         {"QColorDialog", "&Add to Custom Colors"},
            {"QPlatformTheme", "OK"},          {"QPlatformTheme", "Cancel"},
        };
        for (const auto& [context, text] : asked) {
            const QString translated = QCoreApplication::translate(context, text);
            QVERIFY2(IsPersian(translated),
                     qPrintable(QStringLiteral("%1 -> %2").arg(QLatin1String(text), translated)));
        }

        // Qt's own dialogs as built: every label and button with a word reads Persian
        // (the colour dialog's "HTML:" is a name and stays).
        QColorDialog colour;
        colour.setOption(QColorDialog::DontUseNativeDialog);
        QFileDialog files(nullptr, QString(), QDir::tempPath());
        files.setOption(QFileDialog::DontUseNativeDialog);
        for (const QWidget* dialog : {static_cast<QWidget*>(&colour), static_cast<QWidget*>(&files)}) {
            const QStringList words = WordsOf(*dialog);
            QVERIFY2(words.size() >= 5, qPrintable(words.join(u'|')));
            for (const QString& text : words) {
                if (text != QStringLiteral("&HTML:"))
                    QVERIFY2(IsPersian(text), qPrintable(text));
            }
        }
    }

    // The desktop's file dialog as the settings window opens it, where Qt draws it:
    // in the sound library, the filter by its Persian name, every column of the file
    // list as wide as its texts at the opening size.
    void theSoundDialogShowsItsListWhole()
    {
        QTemporaryDir library;
        QFile sound(library.filePath(QStringLiteral("santur.wav")));
        QVERIFY(sound.open(QIODevice::WriteOnly));
        sound.write(QByteArray(158000, 'x'));
        sound.close();

        bool looked = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            QCOMPARE(dialog->windowTitle(), QStringLiteral(u"انتخاب فایل موسیقى"));
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(library.path()).canonicalPath());
            QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText(),
                     QStringLiteral(u"فایل موسیقى WAV"));
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(list);
            QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
            QTRY_VERIFY(list->isVisible() && list->header()->count() == 4);
            QCoreApplication::processEvents();
            for (int column = 0; column < 4; ++column) {
                if (list->isColumnHidden(column))
                    continue;
                const QModelIndex cell = list->model()->index(0, column, list->rootIndex());
                const QString text = cell.data().toString();
                QVERIFY2(list->sizeHintForIndex(cell).width() <= list->columnWidth(column),
                         qPrintable(QStringLiteral("column %1 (%2) is cut").arg(column).arg(text)));
            }
            looked = true;
        });
        const QString chosen =
            platform::PickFile(nullptr, QStringLiteral(u"انتخاب فايل موسيقى"),
                               QStringLiteral(u"فايل موسيقى WAV (*.wav *.WAV *.Wav)"), library.path());
        QVERIFY(looked);
        QCOMPARE(chosen, QString());
    }
};

QTEST_MAIN(QtPersian)
#include "tst_qtpersian.moc"
