//  first_frame_watch.h
//  Starts a program and watches its window from outside, through the X
//  server, until the program's first frame is on screen.
#pragma once

#include <string>
#include <vector>

struct FirstFrameRun {
    double milliseconds;  // from just before the start to the frame on screen; negative if it never came
    int exitCode;         // after the watcher asked the window to close
};

// Runs program with its arguments in workingDirectory (its standard output
// discarded) and times
// it from the moment before it is started until its window, found by the
// window's process id, shows the program's clear colour (0.2, 0.3, 0.3) in
// a corner. That colour reaches the window only with the first buffer swap,
// so its arrival is the first frame on screen. Then the window is asked to
// close the way a window manager's close button does.
FirstFrameRun timeToFirstFrame(const char* program, const char* workingDirectory, double timeoutSeconds,
                               const std::vector<std::string>& arguments = {});
