// startup_probe RUNS PROGRAM...: starts each program RUNS times, taking
// turns, under the X server of $DISPLAY, and prints for each the median time
// from the start of the process to its first window being mapped and to the
// first drawn pixel in that window, and the median peak memory (VmHWM) once
// it has settled. A PROGRAM written "+PATH" also says on its standard output
// when it has built everything (a line "ready"): the time to that line is
// printed too, and its memory is read once it has settled after that line.
// The server must start with a black root (-br), so that a window not drawn
// yet reads black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

long peak_rss_kb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

struct Run {
    double mapped_ms = -1, drawn_ms = -1, ready_ms = -1;
    long rss_kb = -1;
};

// Reads what the program has written so far; true once a whole "ready"
// line has come.
bool ready_line(int fd, std::string& got) {
    char buf[256];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got.find("ready\n") != std::string::npos;
}

Run run_once(Display* d, const char* program, bool says_ready, int settle_ms) {
    Run r;
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True);

    // The program's standard output, read without blocking.
    int out[2] = {-1, -1};
    if (pipe2(out, O_NONBLOCK | O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const auto t0 = Clock::now();
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    const auto check_ready = [&] {
        if (says_ready && r.ready_ms < 0 && ready_line(out[0], said))
            r.ready_ms = ms_since(t0);
    };

    Window win = 0;
    pollfd pfd{ConnectionNumber(d), POLLIN, 0};
    while (!win && ms_since(t0) < 20000) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect) {
                win = ev.xmap.window;
                r.mapped_ms = ms_since(t0);
                break;
            }
        }
        check_ready();
        if (!win)
            poll(&pfd, 1, 50);
    }
    // The first pixel drawn: a point in the sidebar of both windows.
    while (win && ms_since(t0) < 20000) {
        XImage* img = XGetImage(d, win, 150, 100, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = img ? XGetPixel(img, 0, 0) : 0;
        if (img)
            XDestroyImage(img);
        if ((pixel & 0xffffff) != 0) {
            r.drawn_ms = ms_since(t0);
            break;
        }
        check_ready();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    while (says_ready && r.ready_ms < 0 && ms_since(t0) < 20000) {
        pollfd ready_fd{out[0], POLLIN, 0};
        poll(&ready_fd, 1, 50);
        check_ready();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    r.rss_kb = peak_rss_kb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    XSelectInput(d, root, NoEventMask);
    XSync(d, True);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    const int programs = argc - 2;
    std::vector<std::vector<Run>> results(programs);
    std::vector<const char*> paths(programs);
    std::vector<bool> says_ready(programs);
    for (int p = 0; p < programs; ++p) {
        says_ready[p] = argv[2 + p][0] == '+';
        paths[p] = argv[2 + p] + (says_ready[p] ? 1 : 0);
    }
    // One unmeasured start of each, so that the file cache is warm for all.
    for (int p = 0; p < programs; ++p)
        run_once(d, paths[p], says_ready[p], 200);
    for (int i = 0; i < runs; ++i)
        for (int p = 0; p < programs; ++p)
            results[p].push_back(run_once(d, paths[p], says_ready[p], 1500));
    for (int p = 0; p < programs; ++p) {
        std::vector<double> mapped, drawn, ready, rss;
        for (const Run& r : results[p]) {
            mapped.push_back(r.mapped_ms);
            drawn.push_back(r.drawn_ms);
            ready.push_back(r.ready_ms);
            rss.push_back(static_cast<double>(r.rss_kb));
        }
        std::printf("@@ %s mapped_ms %.2f\n", paths[p], median(mapped));
        std::printf("@@ %s drawn_ms %.2f\n", paths[p], median(drawn));
        if (says_ready[p])
            std::printf("@@ %s ready_ms %.2f\n", paths[p], median(ready));
        std::printf("@@ %s peak_rss_kb %.0f\n", paths[p], median(rss));
    }
    XCloseDisplay(d);
    return 0;
}
