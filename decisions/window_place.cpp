//  window_place.cpp
#include "decisions/window_place.h"

// Flips the flag first, so the branch tests the new state; coming back ignores `current` and
// `monitor`.
WindowPlace toggleFullscreenPlace(FullscreenState& state, const WindowPlace& current, const WindowPlace& monitor) {
    state.fullscreen = !state.fullscreen;
    if (state.fullscreen) {
        state.windowed = current;
        return monitor;
    }
    return state.windowed;
}
