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

// Linear light's values, four decimals a channel.
void printLinearValues(std::ostream& out, Vec3 value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f", static_cast<double>(value.x), static_cast<double>(value.y),
                  static_cast<double>(value.z));
    out << text;
}

// A value of the reading: as 0 to 255 a channel, or in linear light as the
// linear value itself.
void printValue(std::ostream& out, const ProbeReading& reading, Vec3 value) {
    if (reading.linear) {
        printLinearValues(out, value);
    } else {
        printBytes(out, unclampedBytes(value));
    }
}

// What the picture shows at an object point, up to the colour computed:
// in linear light, the linear values, their sum and its encoding.
void printReading(std::ostream& out, const ProbeReading& reading) {
    if (reading.perVertex) {
        out << (reading.linear ? "per vertex in linear light: " : "per vertex: ");
        if (reading.shows == ProbeShows::OneTerm) {
            out << reading.oneTerm << " alone at the ";
        }
        out << "corners ";
        for (std::size_t k = 0; k < reading.addendCount; ++k) {
            out << (k == 0 ? "" : ", ");
            printValue(out, reading, reading.addends[k].value);
        }
        char weights[48];
        std::snprintf(weights, sizeof weights, " weighted %.2f %.2f %.2f", static_cast<double>(reading.weights[0]),
                      static_cast<double>(reading.weights[1]), static_cast<double>(reading.weights[2]));
        out << weights;
    } else {
        out << (reading.linear ? "in linear light: " : "");
        for (std::size_t k = 0; k < reading.addendCount; ++k) {
            out << (k == 0 ? "" : " + ") << reading.addends[k].name.text << " ";
            printValue(out, reading, reading.addends[k].value);
            if (reading.addends[k].after.text[0] != '\0') {
                out << " " << reading.addends[k].after.text;
            }
        }
    }
    if (reading.linear) {
        if (reading.addendCount > 1) {
            out << " = ";
            printLinearValues(out, reading.sum);
        }
        out << ", encoded";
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
