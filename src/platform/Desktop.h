#pragma once

#include "Seam.h"

#include <QString>
#include <QUrl>

// The desktop's clipboard and its "open" of a link (the mail link).
namespace platform {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void openUrl(const QUrl& url) = 0; // the outcome is not reported
};

Seam<DesktopServices>& desktopSeam();

void SetClipboardText(const QString& text);
void OpenUrl(const QUrl& url);

} // namespace platform
