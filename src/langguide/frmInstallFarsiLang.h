#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QPixmap>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

// The language setup guide: four pictures that show, in Persian, how to make
// the system show Persian text, and a box that registers the program to start
// at log-in so that it comes up by itself after the last step. Start-up shows
// it, modally, instead of the program when Persian cannot be shown; the
// window's own texts are therefore English.
class frmInstallFarsiLang : public QDialog {
    Q_OBJECT
public:
    static constexpr int StepCount = 4;

    // executablePath: the program registered for start at log-in; its file
    // name without the extension names the registration.
    explicit frmInstallFarsiLang(const QString& executablePath = QCoreApplication::applicationFilePath(),
                                 QWidget* parent = nullptr);

    void cmdNext_Click();
    void cmdPre_Click();
    void chkAutomatic_Click();
    // Fits the window to the picture on show.
    void ChangeImage();

    // The step on show, 0 to 3 (the user counts 1 to 4).
    int CurrentStep() const { return step_; }

    // Controls (object names as the members).
    QLabel* lblSteps;
    QPushButton* cmdPre;
    QPushButton* cmdNext;
    QCheckBox* chkAutomatic;
    QLabel* imgStep;
    // The four step pictures.
    QPixmap Steps[StepCount];

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void CreateControls();
    void ShowStep(int step);
    void PlaceRow();

    QString executablePath_;
    int step_ = 0;
};
