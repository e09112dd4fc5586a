//  wheel_notches.cpp
//  Browser wheel deltas to GLFW scroll offsets.
#include "decisions/wheel_notches.h"

#include <algorithm>
#include <cmath>

// Picks the axis that carries the wheel's travel, and turns a delta into signed whole notches;
// page deltas pass through undivided.
double wheelVerticalDelta(double deltaX, double deltaY, bool shiftHeld) {
    return shiftHeld && deltaY == 0.0 ? deltaX : deltaY;
}

double wheelNotches(double deltaY, int deltaMode) {
    if (deltaY == 0.0) {
        return 0.0;
    }
    double notches = deltaY;
    if (deltaMode == wheelDeltaPixels) {
        notches = deltaY / wheelPixelsPerNotch;
    } else if (deltaMode == wheelDeltaLines) {
        notches = deltaY / wheelLinesPerNotch;
    }
    // The sign returns below: 300 pixels is 2.5, rounded to 3, while 10 pixels rounds to 0 and is
    // raised to 1.
    const double whole = std::max(1.0, std::round(std::fabs(notches)));
    return deltaY > 0.0 ? -whole : whole;
}
