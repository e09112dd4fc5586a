//  probe.cpp
//  The probe's and the term views' decisions, and the probe's line.
#include "decisions/probe.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace {

bool readCoordinate(std::string_view text, int& value) {
    // from_chars would itself accept a minus sign, so signs are turned away first; this refuses
    // "-0" too.
    if (text.empty() || text.front() == '-' || text.front() == '+') {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping short of the end means that something other than digits followed, as in "12px". A
    // number too large for an int comes back as an error. from_chars skips no leading spaces, so "
    // 5" fails as well.
    return error == std::errc() && stop == end;
}

void printBytes(std::ostream& out, Vec3 color) {
    const ColorBytes bytes = colorBytes(color);
    out << bytes.red << " " << bytes.green << " " << bytes.blue;
}

}  // namespace

std::optional<ProbedPixel> parseProbedPixel(std::string_view text) {
    const std::size_t comma = text.find(',');
    ProbedPixel pixel{0, 0};
    // The test for a missing comma must come first: npos + 1 wraps to 0, so "40" would otherwise
    // be read whole twice and pass as 40,40. In "1,2,3" the second part is "2,3", which
    // readCoordinate refuses.
    if (comma == std::string_view::npos || !readCoordinate(text.substr(0, comma), pixel.x) ||
        !readCoordinate(text.substr(comma + 1), pixel.y)) {
        return std::nullopt;
    }
    return pixel;
}

bool pixelInside(ProbedPixel pixel, int width, int height) {
    // In an 800 x 600 window the last pixel is 799,599; a window of zero width or height contains
    // none.
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < width && pixel.y < height;
}

std::optional<TermView> termViewNamed(std::string_view name) {
    for (const TermViewNote& note : termViewNotes) {
        // The match is exact, so case counts.
        if (name == note.name) {
            return note.view;
        }
    }
    return std::nullopt;
}

std::string termViewNames() {
    std::string names;
    for (int i = 0; i < userTermViewCount; ++i) {
        // Nothing goes before the first name, " or " before the last and a comma before those
        // between.
        names += i == 0 ? "" : i + 1 == userTermViewCount ? " or " : ", ";
        names += termViewNotes[i].name;
    }
    return names;
}

ClickMeans leftPressMeans(ClickMemory& memory, bool cursorCaptured, ProbedPixel pixel, double now) {
    // Returns before memory is touched, so presses made with the cursor held do not count towards
    // a double click.
    if (cursorCaptured) {
        return ClickMeans::Nothing;
    }
    // Distance is measured on each axis separately. After a press at 100,100 at 10.0 s, one at
    // 103,98 at 10.4 s makes a pair; one at 105,100 does not, and becomes the first press of a
    // possible new pair.
    const bool doubleClick = now - memory.lastPressAt <= doubleClickSeconds &&
                             std::abs(pixel.x - memory.lastPressPixel.x) <= doubleClickPixels &&
                             std::abs(pixel.y - memory.lastPressPixel.y) <= doubleClickPixels;
    // A third press starts a new pair.
    memory = doubleClick ? noClickYet : ClickMemory{.lastPressAt = now, .lastPressPixel = pixel};
    return doubleClick ? ClickMeans::TakeCursor : ClickMeans::Probe;
}

std::string probeLine(const ProbeResult& probe) {
    std::ostringstream line;
    line << "probe " << probe.pixel.x << "," << probe.pixel.y << ": ";
    switch (probe.hit.target) {
        case ProbeTarget::Background:
            line << "background";
            break;
        case ProbeTarget::LightMarker:
            line << "light marker";
            break;
        case ProbeTarget::Object:
            line << "object " << probe.hit.object << ", ambient ";
            printBytes(line, probe.terms.ambient);
            line << " + diffuse ";
            printBytes(line, probe.terms.diffuse);
            line << " + specular ";
            printBytes(line, probe.terms.specular);
            line << " = computed ";
            printBytes(line, probe.terms.color);
            break;
    }
    // These bytes are printed as they are held, while the terms above go through colorBytes first,
    // so the computed and the shown colour can be compared on one scale.
    line << ", on screen " << probe.onScreen.red << " " << probe.onScreen.green << " " << probe.onScreen.blue;
    return line.str();
}
