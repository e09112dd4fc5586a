//  probe_line.cpp
//  The probe's line, every colour as 0 to 255 a channel.
#include "decisions/probe_line.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "decisions/probe_reading.h"

namespace {

void printBytes(std::ostream& out, ColorBytes bytes) {
    out << bytes.red << " " << bytes.green << " " << bytes.blue;
}

// What the picture shows at an object point, up to the colour computed.
void printReading(std::ostream& out, const ProbeReading& reading) {
    if (reading.perVertex) {
        out << "per vertex: ";
        if (reading.shows == ProbeShows::OneTerm) {
            out << reading.oneTerm << " alone at the ";
        }
        out << "corners ";
        for (std::size_t k = 0; k < reading.addendCount; ++k) {
            out << (k == 0 ? "" : ", ");
            printBytes(out, unclampedBytes(reading.addends[k].value));
        }
        char weights[48];
        std::snprintf(weights, sizeof weights, " weighted %.2f %.2f %.2f", static_cast<double>(reading.weights[0]),
                      static_cast<double>(reading.weights[1]), static_cast<double>(reading.weights[2]));
        out << weights;
    } else {
        for (std::size_t k = 0; k < reading.addendCount; ++k) {
            out << (k == 0 ? "" : " + ") << reading.addends[k].name.text << " ";
            printBytes(out, unclampedBytes(reading.addends[k].value));
        }
    }
    out << " = computed ";
    printBytes(out, colorBytes(reading.computed));
}

}  // namespace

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
            line << "object " << probe.hit.object << ", ";
            printReading(line, readingOf(probe));
            break;
    }
    line << ", on screen ";
    printBytes(line, probe.onScreen);
    return line.str();
}
