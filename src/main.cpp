// Velmora: a saying of the day in the notification area.

#include "platform/Places.h"
#include "platform/Session.h"
#include "shell/Application.h"
#include "shell/BackgroundConnection.h"
#include "shell/Texts.h"
#include "shell/frmMain.h"
#include "platform/MessageBoxes.h"
#include "platform/QtTranslation.h"

#include <exception>

int main(int argc, char** argv)
{
    platform::ChooseWindowSystem();
    const platform::Places places = platform::ProgramPlaces();
    Application app(argc, argv);
    // The database opens while the windows are built and the fonts are read;
    // started before the application object, the worker would hold the dynamic
    // loader, which the application object needs for its plug-ins.
    auto opening = OpenConnectionInBackground(places);
    app.setQuitOnLastWindowClosed(false);
    app.setLayoutDirection(Qt::RightToLeft);
    app.setApplicationName(QStringLiteral("velmora"));
    // Qt's own dialogs speak Persian, as the rest of the program; without Qt's
    // translation file they stay as they are.
    platform::InstallQtPersian();

    frmMain main(places);
    main.AdoptConnection(std::move(opening));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &main, &frmMain::Form_Unload);
    try {
        main.Form_Load();
    } catch (const std::exception&) {
        platform::ShowMessage(texts::Unexpected, texts::ErrorTitle, platform::MessageIcon::Critical);
        return 1;
    }
    return app.exec();
}
