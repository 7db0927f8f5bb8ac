#include "Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {
namespace {

class SystemDesktop final : public DesktopServices {
public:
    void setClipboardText(const QString& text) override
    {
        if (QClipboard* c = QGuiApplication::clipboard()) {
            c->clear();
            c->setText(text);
        }
    }
    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

} // namespace

Seam<DesktopServices>& desktopSeam()
{
    static SystemDesktop production;
    static Seam<DesktopServices> seam(production);
    return seam;
}

void SetClipboardText(const QString& text) { desktopSeam().get().setClipboardText(text); }
void OpenUrl(const QUrl& url) { desktopSeam().get().openUrl(url); }

} // namespace platform
