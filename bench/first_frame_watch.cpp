//  first_frame_watch.cpp
//  The watcher: fork and exec, then poll the X server for the window of the
//  new process and for the colour of a few of its pixels.
#include "bench/first_frame_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

// Ours before Xlib's, whose macro None would stand for a name of ours.
#include "platform/window.h"
#include "scene/scene.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

// The clear colour in 8-bit channels, and how far a captured pixel may be off.
int eightBit(float channel) {
    // Times a program's start from outside by polling the X server for its window and then for the
    // clear colour near the window's corners. The main function forks and execs the program, then
    // alternates between looking at the screen and checking whether the child has ended. Once the
    // colour shows or time runs out, it asks the window to close and collects the exit code. The X
    // error handler is replaced for the duration of the watch and restored on the way out.
    return static_cast<int>(std::lrint(channel * 255.0f));  // as the driver rounds: ties to even
}
// 0.2 becomes 51, and 0.3 gives 76.5, which rounds to the even 76; with the tolerance of 2, green
// and blue pass from 74 to 78.
const int clearRed = eightBit(clearColor.red);
const int clearGreen = eightBit(clearColor.green);
const int clearBlue = eightBit(clearColor.blue);
constexpr int colourTolerance = 2;
constexpr auto pollInterval = std::chrono::microseconds(200);

// Windows come and go while we look: a request about one that has just gone
// (or is not yet viewable) is not a failure of the watch.
int ignoreXError(Display*, XErrorEvent*) {
    // Xlib's default handler ends the process; with this one the failing call simply reports
    // failure to its caller.
    return 0;
}

// Looks through the root window's direct children and returns 0 when none carries the pid, which
// the caller takes as "not yet" and tries again.
Window findWindowOfProcess(Display* display, pid_t pid, Atom pidAtom) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr) {
            // Xlib hands over format 32 items as longs, whatever the size of a long, hence the
            // cast.
            if (format == 32 && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
                found = children[i];
            }
            XFree(data);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

bool showsClearColour(Display* display, Window window) {
    XWindowAttributes attributes;
    // Capturing from a window that is not viewable is an X error, so this is tested first.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    // Points four pixels in from each edge: 800 by 600 gives x of 4 and 795, y of 4 and 595. One
    // matching corner is enough, so the scene may cover the others.
    const int corners[4][2] = {
        {4, 4}, {attributes.width - 5, 4}, {4, attributes.height - 5}, {attributes.width - 5, attributes.height - 5}};
    for (const auto& corner : corners) {
        XImage* image = XGetImage(display, window, corner[0], corner[1], 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) {
            continue;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        // Shifts the mask down to bit 0 and the pixel by the same amount. For pixel 0x334c4c and
        // mask 0xff00 the shift is 8, and 0x334c & 0xff leaves 0x4c, which is 76.
        const auto channel = [&](unsigned long mask) {
            int shift = 0;
            while (mask != 0 && (mask & 1) == 0) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<int>((pixel >> shift) & mask);
        };
        const int red = channel(image->red_mask);
        const int green = channel(image->green_mask);
        const int blue = channel(image->blue_mask);
        XDestroyImage(image);
        if (std::abs(red - clearRed) <= colourTolerance && std::abs(green - clearGreen) <= colourTolerance &&
            std::abs(blue - clearBlue) <= colourTolerance) {
            return true;
        }
    }
    return false;
}

void askToClose(Display* display, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // The event may still sit in Xlib's buffer, and the caller goes on to wait without another X
    // call, so it is pushed out here.
    XFlush(display);
}

// Waits for the child to end, killing it if it does not end in time.
int waitForExit(pid_t pid, SteadyClock::duration patience) {
    const auto deadline = SteadyClock::now() + patience;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (SteadyClock::now() > deadline) {
            kill(pid, SIGKILL);
            // This blocking wait reaps the killed child, so no zombie is left behind.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

FirstFrameRun timeToFirstFrame(const char* program, const char* workingDirectory, double timeoutSeconds,
                               const std::vector<std::string>& arguments) {
    // These values mean no frame and no exit code; they are returned as they are when the display
    // or the fork fails.
    FirstFrameRun run{-1.0, -1};
    // The argument list is made before the fork: the child only execs.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return run;
    }
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

    // Taken before the fork, so creating the process and loading the program count towards the
    // time.
    const auto start = SteadyClock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int devNull = open("/dev/null", O_WRONLY);
        if (chdir(workingDirectory) != 0 || devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0) {
            _exit(127);
        }
        execv(program, argv.data());
        _exit(127);
    }
    if (pid < 0) {
        XSetErrorHandler(previousHandler);
        XCloseDisplay(display);
        return run;
    }

    const auto deadline =
        start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(timeoutSeconds));
    Window window = 0;
    bool ended = false;
    while (SteadyClock::now() < deadline) {
        if (window == 0) {
            window = findWindowOfProcess(display, pid, pidAtom);
        }
        if (window != 0 && showsClearColour(display, window)) {
            run.milliseconds = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
            break;
        }
        int status = 0;
        // A child that ended by itself is reaped here, and ended then keeps waitForExit from
        // waiting on the same pid again.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    if (!ended) {
        if (window != 0) {
            askToClose(display, window);
        }
        // Without a window there is nothing to ask, so a patience of 0 has the child killed almost
        // at once, giving -1; with one it gets ten seconds to close.
        run.exitCode = waitForExit(pid, std::chrono::seconds(window != 0 ? 10 : 0));
    }
    XSetErrorHandler(previousHandler);
    XCloseDisplay(display);
    return run;
}
