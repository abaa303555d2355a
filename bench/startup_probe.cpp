// Measures start-up as a user sees it: from starting a program to the first
// top-level window on the X display that shows something other than one
// flat colour. Also reads the process's peak resident memory at that moment,
// and the processor time its threads have used by then, which other work on
// a busy machine does not stretch as it stretches the wall-clock time.
//
//   startup_probe RUNS COMMAND [ARGS...]
//
// Prints one line per run and the medians: "run N: T ms, cpu C ms, peak R KiB".
// Needs an X display (e.g. under xvfb-run) and no window manager.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 10, '\n');
    }
    return -1;
}

// Processor time of all the process's threads so far, in milliseconds (the
// first field of each thread's schedstat, in nanoseconds).
double CpuMillis(pid_t pid) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) total += ns / 1e6;
    }
    return total;
}

// True when the window's image holds more than one colour.
bool ShowsSomething(Display* display, Window window) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, window, &attrs) || attrs.map_state != IsViewable) return false;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attrs.width), unsigned(attrs.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool varied = false;
    for (int y = 0; y < attrs.height && !varied; y += 2)
        for (int x = 0; x < attrs.width && !varied; x += 2) varied = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return varied;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // windows may vanish while probed

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);

    std::vector<double> millis, cpus;
    std::vector<long> peaks;
    for (int run = 1; run <= runs; ++run) {
        XSync(display, True);  // drop events of earlier runs
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        std::vector<Window> mapped;
        double ms = -1, cpu = -1;
        long peak = -1;
        while (Clock::now() - start < std::chrono::seconds(30)) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify) mapped.push_back(event.xmap.window);
            }
            for (Window w : mapped)
                if (ShowsSomething(display, w)) {
                    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    peak = PeakResidentKiB(pid);
                    cpu = CpuMillis(pid);
                    break;
                }
            if (ms >= 0) break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;  // ended without a window
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: no window within 30 s\n", run);
            return 1;
        }
        std::printf("run %d: %.1f ms, cpu %.1f ms, peak %ld KiB\n", run, ms, cpu, peak);
        millis.push_back(ms);
        cpus.push_back(cpu);
        peaks.push_back(peak);
    }
    std::sort(millis.begin(), millis.end());
    std::sort(cpus.begin(), cpus.end());
    std::sort(peaks.begin(), peaks.end());
    std::printf("median: %.1f ms, cpu %.1f ms, peak %ld KiB\n", millis[millis.size() / 2], cpus[cpus.size() / 2],
                peaks[peaks.size() / 2]);
    XCloseDisplay(display);
    return 0;
}
