#pragma once

#include <QApplication>

// The program's application object: an error that escapes an event handler
// ends the program with a Persian message instead of a crash.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
