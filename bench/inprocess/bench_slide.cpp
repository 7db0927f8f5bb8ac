// One tick of the slide-in and of the slide-out: the tick itself (the new
// geometry under the kept shape), and the whole frame it makes (the tick, the
// repaint and the flush to the window system), against the 15 ms between ticks.
#include "Report.h"

#include "content/SharedState.h"
#include "platform/Fonts.h"
#include "popup/frmVelmora.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

struct Times {
    std::vector<double> tick, frame;
};

// Runs `tick` while `timer` is active, timing the tick alone and with the
// events it causes.
template <typename Tick>
void Slide(QTimer* timer, Tick&& tick, Times& into)
{
    for (int guard = 0; timer->isActive() && guard < 10000; ++guard) {
        const auto start = std::chrono::steady_clock::now();
        tick();
        into.tick.push_back(bench::MsSince(start));
        QCoreApplication::processEvents();
        into.frame.push_back(bench::MsSince(start));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::LoadBundledFonts();
    SharedState state;
    state.CurrentSaying = {QStringLiteral(u"دوست آن باشد که گيرد دست دوست در پريشان حالی و درماندگی"),
                           QStringLiteral(u"سعدی"), QStringLiteral(u"محمدعلی فروغی")};
    state.settings.TimeShow = 0;

    frmVelmora popup(QCoreApplication::applicationDirPath(), state);
    Times up, down;
    for (int round = 0; round < 5; ++round) {
        popup.Load();
        popup.Timer_up->start(1000000); // ticks come from here only
        popup.show();
        QCoreApplication::processEvents();
        Slide(
            popup.Timer_up, [&] { popup.Timer_up_Timer(); }, up);
        popup.SlideAway();
        popup.Timer_down->start(1000000);
        Slide(
            popup.Timer_down, [&] { popup.Timer_down_Timer(); }, down);
    }
    if (up.tick.empty() || down.tick.empty()) {
        std::fprintf(stderr, "the pop-up did not slide\n");
        return 2;
    }
    std::printf("slide on %s (%zu ticks up, %zu down)\n", qPrintable(QGuiApplication::platformName()), up.tick.size(),
                down.tick.size());
    bool within = bench::Line("  one slide-in tick", bench::Median(up.tick), "ms", 1.0);
    within &= bench::Line("  one slide-out tick", bench::Median(down.tick), "ms", 1.0);
    within &= bench::Line("  slide-in frame: tick, repaint and flush", bench::Median(up.frame), "ms", 15.0);
    within &= bench::Line("  slide-out frame: tick, repaint and flush", bench::Median(down.frame), "ms", 15.0);
    return within ? 0 : 1;
}
