// The floor the process benchmarks compare Velmora with: the least a Qt
// Widgets tray program does, one tray icon and one frameless top-level
// window of the pop-up's size, and nothing else.

#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("velmora-bench-floor"));

    QPixmap star(24, 24);
    star.fill(Qt::darkYellow);
    QSystemTrayIcon tray{QIcon(star)};
    tray.show();

    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.resize(241, 344);
    window.show();
    return app.exec();
}
