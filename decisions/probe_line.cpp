//  probe_line.cpp
//  The probe's line, every colour as 0 to 255 a channel.
#include "decisions/probe_line.h"

#include <cstdio>
#include <ostream>
#include <sstream>

namespace {

void printBytes(std::ostream& out, Vec3 color) {
    const ColorBytes bytes = colorBytes(color);
    out << bytes.red << " " << bytes.green << " " << bytes.blue;
}

// Linear light's numbers: the terms and their sum as linear values, four
// decimals a channel, and then the sum's encoding, the colour computed.
void printLinearValues(std::ostream& out, Vec3 value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.4f %.4f %.4f", static_cast<double>(value.x), static_cast<double>(value.y),
                  static_cast<double>(value.z));
    out << text;
}

void printLinearLight(std::ostream& out, const PointLighting& lit) {
    out << "in linear light: ambient ";
    printLinearValues(out, lit.ambient);
    out << " + diffuse ";
    printLinearValues(out, lit.diffuse);
    out << " + specular ";
    printLinearValues(out, lit.specular);
    out << " = ";
    printLinearValues(out, lit.sum);
    out << ", encoded = computed ";
    printBytes(out, lit.shown);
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
            if (probe.linearLight) {
                printLinearLight(line, *probe.linearLight);
                break;
            }
            line << "ambient ";
            printBytes(line, probe.terms.ambient);
            line << " + diffuse ";
            printBytes(line, probe.terms.diffuse);
            line << " + specular ";
            printBytes(line, probe.terms.specular);
            line << " = computed ";
            printBytes(line, probe.terms.color);
            break;
    }
    line << ", on screen " << probe.onScreen.red << " " << probe.onScreen.green << " " << probe.onScreen.blue;
    return line.str();
}
