//  pause_clock.h
//  The clock the spinning objects read: the window library's time with the
//  paused stretches taken out, so Space stops the spin and starts it again
//  from the same pose. The frame loop's own clock (movement) never stops.
#pragma once

struct PauseClock {
    bool paused;
    double pausedAt;     // the outside time at which the current pause began
    double pausedTotal;  // the length of every pause that has ended
};

constexpr PauseClock runningPauseClock{false, 0.0, 0.0};

// Pauses a running clock, or resumes a paused one, at outside time now.
void togglePause(PauseClock& clock, double now);

// The objects' time at outside time now: it stands still while paused and
// goes on from where it stood when resumed.
double objectTime(const PauseClock& clock, double now);
