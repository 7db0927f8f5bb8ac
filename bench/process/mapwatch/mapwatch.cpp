// Starts a program and times, from just before its fork and exec, when its
// first top-level window of a given width is mapped on the X display, when
// that window reaches a given height and when it goes away again.
//
//   mapwatch --width W [--height H] [--until mapped|full|gone] [--keep]
//            [--log FILE] [--timeout SECONDS] -- PROGRAM [ARGS...]
//
// Prints, one a line as it happens: "pid P", "mapped MS WxH", "full MS",
// "gone MS" (milliseconds since the start). Without --keep the program is
// ended once the awaited moment came; with --keep the watcher closes its
// display and stays the program's parent until the program ends.
// Exit status: 0 the moment came, 2 it did not in time, 3 the program ended
// first, 1 bad use.

#include <X11/Xlib.h>

#include <cerrno>
#include <cstdarg>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Until { Mapped, Full, Gone };

struct Options {
    int width = 0, height = 0, timeoutSeconds = 30;
    Until until = Until::Mapped;
    bool keep = false;
    const char* log = "/dev/null";
    char** program = nullptr;
};

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Usage()
{
    std::fputs("usage: mapwatch --width W [--height H] [--until mapped|full|gone] [--keep]\n"
               "                [--log FILE] [--timeout SECONDS] -- PROGRAM [ARGS...]\n",
               stderr);
    std::exit(1);
}

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : (Usage(), nullptr); };
        if (a == "--width")
            o.width = std::atoi(value());
        else if (a == "--height")
            o.height = std::atoi(value());
        else if (a == "--timeout")
            o.timeoutSeconds = std::atoi(value());
        else if (a == "--log")
            o.log = value();
        else if (a == "--keep")
            o.keep = true;
        else if (a == "--until") {
            const std::string u = value();
            o.until = u == "mapped" ? Until::Mapped
                      : u == "full" ? Until::Full
                      : u == "gone" ? Until::Gone
                                    : (Usage(), Until::Mapped);
        } else if (a == "--") {
            o.program = argv + i + 1;
            break;
        } else
            Usage();
    }
    if (o.width <= 0 || !o.program || !*o.program || (o.until == Until::Full && o.height <= 0))
        Usage();
    return o;
}

// A window may be gone by the time we ask about it: that is no error here.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

pid_t Start(const Options& o)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(o.log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
        execvp(o.program[0], o.program);
        std::perror(o.program[0]);
        _exit(127);
    }
    return pid;
}

void End(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) { // two seconds, then by force
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

// Follows the root window's children until the awaited moment; false on time-out.
class Watch {
public:
    Watch(Display* display, const Options& o, double start) : d_(display), o_(o), start_(start) {}

    bool Handle(const XEvent& e)
    {
        if (e.type == MapNotify && window_ == None) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(d_, e.xmap.window, &a) && a.width == o_.width) {
                window_ = e.xmap.window;
                Say("mapped %.1f %dx%d\n", Elapsed(), a.width, a.height);
                Grown(a.height);
            }
        } else if (e.type == ConfigureNotify && e.xconfigure.window == window_ && window_ != None) {
            Grown(e.xconfigure.height);
        } else if ((e.type == UnmapNotify && e.xunmap.window == window_)
                   || (e.type == DestroyNotify && e.xdestroywindow.window == window_)) {
            if (window_ != None && !gone_) {
                gone_ = true;
                Say("gone %.1f\n", Elapsed());
            }
        }
        return Done();
    }

    bool Done() const
    {
        switch (o_.until) {
        case Until::Mapped: return window_ != None;
        case Until::Full: return full_;
        case Until::Gone: return gone_;
        }
        return false;
    }

private:
    void Grown(int height)
    {
        if (!full_ && o_.height > 0 && height == o_.height) {
            full_ = true;
            Say("full %.1f\n", Elapsed());
        }
    }
    double Elapsed() const { return NowMs() - start_; }

    Display* d_;
    const Options& o_;
    double start_;
    Window window_ = None;
    bool full_ = false, gone_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    const Options o = Parse(argc, argv);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fputs("mapwatch: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    // The connection must not leak into the program.
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);

    const double start = NowMs();
    const pid_t pid = Start(o);
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    Say("pid %d\n", int(pid));

    Watch watch(d, o, start);
    int status = 2;
    while (status == 2 && NowMs() - start < o.timeoutSeconds * 1e3) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (watch.Handle(e)) {
                status = 0;
                break;
            }
        }
        if (status != 2)
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fputs("mapwatch: the program ended first\n", stderr);
            return 3;
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 50);
    }
    XCloseDisplay(d);
    if (status != 0)
        std::fputs("mapwatch: the awaited moment did not come in time\n", stderr);
    if (status == 0 && o.keep) {
        std::fclose(stdout);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return 0;
    }
    End(pid);
    return status;
}
