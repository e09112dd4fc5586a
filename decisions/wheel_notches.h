//  wheel_notches.h
//  A browser wheel event in GLFW's terms: the vertical scroll offset, in
//  notches, positive when the wheel turns away from the user.
#pragma once

// The DOM's deltaMode values: what unit deltaY counts in.
constexpr int wheelDeltaPixels = 0;
constexpr int wheelDeltaLines = 1;
constexpr int wheelDeltaPages = 2;

// One notch of an ordinary wheel: 120 pixels in Chromium on Linux (100 in
// some other browsers), 3 lines in Firefox, or one page.
constexpr double wheelPixelsPerNotch = 120.0;
constexpr double wheelLinesPerNotch = 3.0;

// The DOM's deltaY grows when the page would scroll down, the opposite of
// GLFW's yoffset. Each event counts as a whole number of notches, at least
// one, so a 100-pixel notch is still one notch and every lighting step stays
// exactly 0.1; a deltaY of 0 (a purely sideways scroll) is no notch.
double wheelNotches(double deltaY, int deltaMode);

// The wheel's travel as a vertical delta. Browsers turn a vertical wheel
// held with Shift into a sideways scroll (deltaY 0, the travel in deltaX,
// down as right), and Shift + wheel is the ambient control, so with Shift
// held and no vertical travel the sideways travel counts instead.
double wheelVerticalDelta(double deltaX, double deltaY, bool shiftHeld);
