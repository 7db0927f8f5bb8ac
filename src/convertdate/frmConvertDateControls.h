#pragma once
// The kinds of control the date converter is made of.

#include <QColor>
#include <QLabel>
#include <QLineEdit>

namespace convertdate {

// A date box. It reports what the window's rules need and decides nothing itself:
// - GotFocus when it receives the focus; after a click, once the click has placed
//   the caret, so that the window's "caret to the end" comes last;
// - LostFocus when the focus goes to another control of the window (not when the
//   window as a whole loses the focus or a context menu opens);
// - BackspaceWhenEmpty for a Backspace key press while the box is empty (the key is
//   then handled as usual).
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent);

signals:
    void GotFocus();
    void LostFocus();
    void BackspaceWhenEmpty();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool gotFocusByClick_ = false;
};

// A label or picture that reacts to the mouse: the skinned buttons, the option marks
// and the direction captions. Click is a left-button release over the control.
class MouseLabel : public QLabel {
    Q_OBJECT
public:
    explicit MouseLabel(QWidget* parent);

signals:
    void MouseMove();
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void Click();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A label or picture without mouse handling of its own: the mouse over it is neither
// a button's nor the window background's.
class InertLabel : public QLabel {
public:
    explicit InertLabel(QWidget* parent);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Caption colours of the skinned buttons: deep blue over the light capsules, white
// over the dark pressed one.
inline const QColor ButtonCaptionColour{0x14, 0x30, 0x5F};
inline const QColor PressedCaptionColour{0xFF, 0xFF, 0xFF};

// Draws a label's text in `colour` (nothing to do when it already is).
void SetInk(QWidget* label, const QColor& colour);

} // namespace convertdate
