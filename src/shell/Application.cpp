#include "Application.h"

#include "Texts.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessEnd.h"
#include "platform/Tray.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::ProcessEndRequested&) {
        throw;
    } catch (const std::exception&) {
    } catch (...) {
    }
    platform::ShowMessage(texts::Unexpected, texts::ErrorTitle, platform::MessageIcon::Critical);
    platform::TrayRemove();
    platform::EndProcess(1);
}
