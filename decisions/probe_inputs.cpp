//  probe_inputs.cpp
//  What --probe and --show take, and what a press of the left button means.
#include "decisions/probe_inputs.h"

#include <charconv>
#include <cstdlib>

namespace {

bool readCoordinate(std::string_view text, int& value) {
    // from_chars would accept a leading minus for an int, so it is refused here before parsing.
    if (text.empty() || text.front() == '-' || text.front() == '+') {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing must stop at the very end, so "12px" fails; a number too large for an int fails
    // through the error code.
    return error == std::errc() && stop == end;
}

}  // namespace

std::optional<ProbedPixel> parseProbedPixel(std::string_view text) {
    // The split is at the first comma, so in "12,34,5" the second part is "34,5" and
    // readCoordinate refuses it at the leftover comma.
    const std::size_t comma = text.find(',');
    ProbedPixel pixel{0, 0};
    if (comma == std::string_view::npos || !readCoordinate(text.substr(0, comma), pixel.x) ||
        !readCoordinate(text.substr(comma + 1), pixel.y)) {
        return std::nullopt;
    }
    return pixel;
}

bool pixelInside(ProbedPixel pixel, int width, int height) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < width && pixel.y < height;
}

std::optional<TermView> termViewNamed(std::string_view name) {
    for (const TermViewNote& note : termViewNotes) {
        if (name == note.name) {
            return note.view;
        }
    }
    return std::nullopt;
}

std::string termViewNames() {
    std::string names;
    for (int i = 0; i < userTermViewCount; ++i) {
        names += i == 0 ? "" : i + 1 == userTermViewCount ? " or " : ", ";
        names += termViewNotes[i].name;
    }
    return names;
}

ClickMeans leftPressMeans(ClickMemory& memory, bool cursorCaptured, ProbedPixel pixel, double now) {
    // Returning before memory is touched keeps presses made with the cursor held out of any double
    // click.
    if (cursorCaptured) {
        return ClickMeans::Nothing;
    }
    // The limits are inclusive and taken per axis: 4 pixels off in both x and y, half a second
    // later, still pairs. noClickYet lies so far in the past that a first press fails the time
    // test.
    const bool doubleClick = now - memory.lastPressAt <= doubleClickSeconds &&
                             std::abs(pixel.x - memory.lastPressPixel.x) <= doubleClickPixels &&
                             std::abs(pixel.y - memory.lastPressPixel.y) <= doubleClickPixels;
    // A third press starts a new pair.
    memory = doubleClick ? noClickYet : ClickMemory{.lastPressAt = now, .lastPressPixel = pixel};
    return doubleClick ? ClickMeans::TakeCursor : ClickMeans::Probe;
}
