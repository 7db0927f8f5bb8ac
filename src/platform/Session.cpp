#include "Session.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>
#include <cstdio>

namespace platform {

void ChooseWindowSystem()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
    if (qEnvironmentVariableIsSet("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("xcb"));
        return;
    }
    std::fputs("velmora: this Wayland session has no XWayland; the pop-up cannot be placed at the corner "
               "of the screen and may appear elsewhere.\n",
               stderr);
}

QString ProgramFolder() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path(); }

} // namespace platform
