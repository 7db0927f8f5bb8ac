#include "Dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace platform {
namespace {

class DesktopDialogs final : public DialogService {
public:
    std::optional<QColor> pickColour(QWidget* parent, QColor initial) override
    {
        const QColor chosen = QColorDialog::getColor(initial, parent);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    }

    QString pickFile(QWidget* parent, const QString& title, const QString& filter, const QString& startFolder) override
    {
        return QFileDialog::getOpenFileName(parent, title, startFolder, filter);
    }
};

} // namespace

Seam<DialogService>& dialogSeam()
{
    static DesktopDialogs production;
    static Seam<DialogService> seam(production);
    return seam;
}

std::optional<QColor> PickColour(QWidget* parent, QColor initial) { return dialogSeam().get().pickColour(parent, initial); }

QString PickFile(QWidget* parent, const QString& title, const QString& filter, const QString& startFolder)
{
    return dialogSeam().get().pickFile(parent, title, filter, startFolder);
}

} // namespace platform
