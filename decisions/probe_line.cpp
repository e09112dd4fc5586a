//  probe_line.cpp
//  The probe's line, every colour as 0 to 255 a channel.
#include "decisions/probe_line.h"

#include <ostream>
#include <sstream>

namespace {

void printBytes(std::ostream& out, Vec3 color) {
    const ColorBytes bytes = colorBytes(color);
    out << bytes.red << " " << bytes.green << " " << bytes.blue;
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
    line << ", on screen " << probe.onScreen.red << " " << probe.onScreen.green << " " << probe.onScreen.blue;
    return line.str();
}
