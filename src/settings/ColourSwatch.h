#pragma once

#include <QColor>
#include <QFrame>

// A colour swatch: a small box filled with the colour it stands for, clicked
// to change it.
namespace settings {

class ColourSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(const char* name, QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

    QSize sizeHint() const override { return {56, 20}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor colour_{Qt::black};
};

} // namespace settings
