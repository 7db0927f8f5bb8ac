#include "langguide/frmInstallFarsiLang.h"

#include "platform/AutoStart.h"
#include "platform/Screen.h"
#include "imaging/BuiltInPicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

namespace {

// The picture's place in the window, in twips from the inside's top left.
constexpr double kPictureLeftTwips = 120;
constexpr double kPictureTopTwips = 840;
// The window's outer size beyond the picture's, in twips.
constexpr double kExtraWidthTwips = 315;
constexpr double kExtraHeightTwips = 1410;

// The row of buttons above the picture, in pixels.
constexpr int kMargin = 8;
constexpr int kRowTop = 8;
constexpr int kRowHeight = 40;
constexpr int kButtonWidth = 56;
constexpr int kButtonGap = 4;

int PixelsX(double twips) { return int(std::lround(twips / platform::TwipsPerPixelX())); }
int PixelsY(double twips) { return int(std::lround(twips / platform::TwipsPerPixelY())); }

QFont UiFont(double points, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString StepText(int step) { return QStringLiteral("Step ") + QString::number(step + 1); }

// A push button whose caption is laid out in the button's own direction. A
// plain one lays "<<", which has no letter to set its direction, out in the
// program's right-to-left direction and so shows ">>".
class StepButton final : public QPushButton {
public:
    StepButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        painter.setLayoutDirection(layoutDirection());
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

} // namespace

frmInstallFarsiLang::frmInstallFarsiLang(const QString& executablePath, QWidget* parent)
    : QDialog(parent), executablePath_(executablePath)
{
    setObjectName(QStringLiteral("frmInstallFarsiLang"));
    setWindowTitle(QStringLiteral("Install Farsi Language"));
    setModal(true);
    // English texts, left to right, whatever the program's own direction.
    setLayoutDirection(Qt::LeftToRight);
    for (int i = 0; i < StepCount; ++i)
        Steps[i] = BuiltInPixmap(QStringLiteral(":/langguide/step%1.png").arg(i + 1));

    CreateControls();

    // Load: step 1 and its label, in a window that fits it.
    ShowStep(0);
    connect(chkAutomatic, &QCheckBox::toggled, this, &frmInstallFarsiLang::chkAutomatic_Click);
    // Ticking the box writes an existing registration again, with the
    // program's current path.
    chkAutomatic->setChecked(platform::AutoStartIsOn(executablePath_));
}

void frmInstallFarsiLang::CreateControls()
{
    // Behind the buttons: the step's number centred across the row.
    lblSteps = new QLabel(this);
    lblSteps->setObjectName(QStringLiteral("lblSteps"));
    lblSteps->setFont(UiFont(24, false));
    lblSteps->setAlignment(Qt::AlignCenter);

    cmdPre = new StepButton(QStringLiteral("<<"), this);
    cmdPre->setObjectName(QStringLiteral("cmdPre"));
    cmdNext = new StepButton(QStringLiteral(">>"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    for (QPushButton* button : {cmdPre, cmdNext}) {
        button->setFont(UiFont(18, true));
        button->setAutoDefault(false);
    }
    connect(cmdPre, &QPushButton::clicked, this, &frmInstallFarsiLang::cmdPre_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmInstallFarsiLang::cmdNext_Click);

    chkAutomatic = new QCheckBox(QStringLiteral("Auto Start"), this);
    chkAutomatic->setObjectName(QStringLiteral("chkAutomatic"));

    imgStep = new QLabel(this);
    imgStep->setObjectName(QStringLiteral("imgStep"));
    imgStep->move(PixelsX(kPictureLeftTwips), PixelsY(kPictureTopTwips));
}

void frmInstallFarsiLang::cmdNext_Click() { ShowStep((step_ + 1) % StepCount); }

void frmInstallFarsiLang::cmdPre_Click() { ShowStep((step_ + StepCount - 1) % StepCount); }

void frmInstallFarsiLang::ShowStep(int step)
{
    step_ = step;
    imgStep->setPixmap(Steps[step_]);
    imgStep->resize(Steps[step_].deviceIndependentSize().toSize());
    lblSteps->setText(StepText(step_));
    ChangeImage();
}

void frmInstallFarsiLang::ChangeImage()
{
    const QSize picture = imgStep->size();
    const QSize outer(picture.width() + PixelsX(kExtraWidthTwips), picture.height() + PixelsY(kExtraHeightTwips));
    // The window system's frame is part of the outer size; a frame so thick
    // that the rest would cut into the picture gives way to the picture.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize inside =
        (outer - frame).expandedTo(QSize(imgStep->x() + picture.width(), imgStep->y() + picture.height()));
    setFixedSize(inside);
}

void frmInstallFarsiLang::chkAutomatic_Click() { platform::ApplyAutoStart(executablePath_, chkAutomatic->isChecked()); }

void frmInstallFarsiLang::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    PlaceRow();
}

void frmInstallFarsiLang::PlaceRow()
{
    // From the left: <<, >>; the check box at the right end.
    cmdPre->setGeometry(kMargin, kRowTop, kButtonWidth, kRowHeight);
    cmdNext->setGeometry(kMargin + kButtonWidth + kButtonGap, kRowTop, kButtonWidth, kRowHeight);
    const QSize box = chkAutomatic->sizeHint();
    chkAutomatic->setGeometry(width() - kMargin - box.width(), kRowTop + (kRowHeight - box.height()) / 2, box.width(),
                              box.height());
    lblSteps->setGeometry(0, kRowTop, width(), kRowHeight);
}
