//  options.cpp
//  The command line's one table of options, the parser that walks argv
//  through it, and the texts built from it.
#include "decisions/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "decisions/controls.h"
#include "decisions/limits.h"
#include "decisions/probe_inputs.h"
#include "decisions/window_place.h"
#include "scene/model_file.h"
#include "scene/printable.h"
#include "scene/shapes.h"

namespace {

// Turns the command line into a CommandLine: an action with the start options, or a refusal line.
// parseCommandLine looks each option up in optionTable and hands its value to that row's store
// function, which checks it with the readers above the table and keeps it. The first refusal ends
// the parse and drops what was gathered. The same rows supply optionHelp and usageText, so an
// option and its help text sit in one place. answerCommandLine then prints help, version or
// refusal and returns an exit code, or returns nothing when the program should run.
constexpr const char* programName = "candlework_basic_lighting";
constexpr int windowSideMax = 16384;  // the largest viewport side OpenGL drivers commonly allow
constexpr int frameCountMax = 1000000;
// The spin clock is narrowed to single precision before the objects' angles
// are formed. Up to 2^14 seconds its step is at most 1/1024 s, so the pose
// drawn is the pose asked for, to well under a pixel; beyond, times round
// to ever coarser steps (and past 3.4e38 to infinity, where nothing draws).
constexpr double fixedTimeMax = 16384.0;

// --- Reading values ----------------------------------------------------------

// The whole text must be the number: no sign, space or suffix beyond it.
bool readWholeNumber(std::string_view text, int& value) {
    if (!text.empty() && text.front() == '-') {
        return false;  // from_chars would take a minus, and "-0" as 0
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" reads as 12 without an error but stops before the end, while a
    // number too large for an int reaches the end with an error.
    return error == std::errc() && stop == end;
}

// A decimal number such as 2.5, -1 or 1e3. Not every standard library reads
// floating point with from_chars (the browser build's does not), so strtod
// reads it, after a check that keeps out what strtod would take beyond that:
// leading space or '+', hexadecimal, "inf" and "nan". A number too small
// for a double (1e-400) is read as what strtod makes of it, 0 or the
// smallest double, keeping its sign; one too large is refused.
bool readNumber(std::string_view text, double& value) {
    constexpr std::string_view numberCharacters = "0123456789.eE+-";
    if (text.empty() || text.front() == '+' || text.find_first_not_of(numberCharacters) != std::string_view::npos) {
        return false;
    }
    // strtod needs a terminated string, and the view may be a piece of a longer argument, such as
    // the 1.5 in "2,1.5,0,-1".
    const std::string digits(text);
    char* stop = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left from an
    // earlier call would be mistaken for one.
    errno = 0;
    value = std::strtod(digits.c_str(), &stop);
    // The character check still lets through texts such as "1e" or "1-2"; strtod stops early on
    // those. A number like 1e400 comes back infinite and is refused here.
    if (stop != digits.c_str() + digits.size() || !std::isfinite(value)) {
        return false;
    }
    // A tiny negative number can come back as -0, which compares equal to 0. Made the smallest
    // negative double, it still fails a check such as the one --time makes against 0.
    if (errno == ERANGE && value == 0.0 && std::signbit(value)) {
        value = -std::numeric_limits<double>::denorm_min();  // below 0, however little
    }
    // ERANGE covers both ends of the range. A magnitude below 1 means the number was too small,
    // which is accepted.
    return errno == 0 || (errno == ERANGE && std::fabs(value) < 1.0);
}

bool readIntensity(std::string_view text, std::optional<float>& into) {
    double value = 0.0;
    if (!readNumber(text, value)) {
        return false;
    }
    // Compared as the float it becomes, so "0.1" is the lowest value itself.
    const float intensity = static_cast<float>(value);
    if (!(intensity >= intensityMin && intensity <= intensityMax)) {
        return false;
    }
    // Filled only after the check, so the option stays unset unless a good value was given.
    into = intensity;
    return true;
}

bool readInRange(std::string_view text, int low, int high, std::optional<int>& into) {
    int value = 0;
    // Both ends are accepted. The number is compared only if the whole text was read, and the
    // result is stored only if it passes.
    if (!readWholeNumber(text, value) || value < low || value > high) {
        return false;
    }
    into = value;
    return true;
}

bool endsWithPng(std::string_view path) {
    constexpr std::string_view suffix = ".png";
    // A bare ".png" is refused, and the index arithmetic below can rely on at least one character
    // before the ending.
    if (path.size() <= suffix.size()) {
        return false;
    }
    const std::string_view tail = path.substr(path.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // The ending matches in any letter case, so "shot.PNG" passes. The cast matters because
        // tolower is undefined for a negative char.
        if (std::tolower(static_cast<unsigned char>(tail[i])) != suffix[i]) {
            return false;
        }
    }
    // A slash right before the ending means the file has no name of its own, as in "shots/.png".
    return path[path.size() - suffix.size() - 1] != '/';
}

bool readShading(std::string_view text, std::optional<Shading>& into) {
    // The accepted words come from shadingName itself, so they cannot differ from the names it
    // gives. A new kind of shading has to be added to this list to be accepted.
    for (const Shading shading : {Shading::Pixel, Shading::Vertex}) {
        if (text == shadingName(shading)) {
            into = shading;
            return true;
        }
    }
    return false;
}

bool readColorSpace(std::string_view text, std::optional<ColorSpace>& into) {
    for (const ColorSpace space : {ColorSpace::Stored, ColorSpace::Linear}) {
        if (text == colorSpaceName(space)) {
            into = space;
            return true;
        }
    }
    return false;
}

// --- Lights' values ----------------------------------------------------------

// The values of a list such as "2,1.5,0,-1", in order.
std::vector<std::string_view> commaParts(std::string_view text) {
    // Always returns at least one part, since a text without a comma is itself a part;
    // readLightList relies on that when it takes the front. Empty parts are kept, so "2,,1" gives
    // three and the empty one is refused when read as a number. The parts are views into the text,
    // which must outlive them.
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}

// As many values as there are places for, each a number from low to high,
// compared as the float it becomes.
bool readNumbersInRange(const std::vector<std::string_view>& texts, float low, float high, std::span<float> into) {
    // Too few and too many values are both refused before any is read.
    if (texts.size() != into.size()) {
        return false;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double value = 0.0;
        if (!readNumber(texts[i], value)) {
            return false;
        }
        // The places are filled as the values are read, so after a refusal some may already hold
        // new numbers. Callers therefore pass local arrays.
        into[i] = static_cast<float>(value);
        if (!(into[i] >= low && into[i] <= high)) {
            return false;
        }
    }
    return true;
}

bool readVector(const std::vector<std::string_view>& texts, float low, float high, Vec3& into) {
    // Reading into a local array keeps the target vector whole: it changes only when all three
    // values are accepted.
    float values[3] = {};
    if (!readNumbersInRange(texts, low, high, values)) {
        return false;
    }
    into = {values[0], values[1], values[2]};
    return true;
}

// "N,..." with N a light's number and then valueCount values, handed back
// apart.
bool readLightList(std::string_view text, std::size_t valueCount, int& number, std::vector<std::string_view>& values) {
    std::vector<std::string_view> parts = commaParts(text);
    std::optional<int> read;
    // One part more than the values, for the light's number: "2,1,0.6,0.3" with three values has
    // four parts. The number is checked here against the slots, which is what lets namedLight
    // index with it unchecked.
    if (parts.size() != valueCount + 1 || !readInRange(parts.front(), 1, lightSlotCount, read)) {
        return false;
    }
    number = *read;
    values.assign(parts.begin() + 1, parts.end());
    return true;
}

// The command line's light N: as it starts, until an option names it.
Light& namedLight(StartOptions& options, int number) {
    // Lights are numbered from 1 and slots from 0, so light 2 is slot 1.
    std::optional<Light>& slot = options.lights[static_cast<std::size_t>(number - 1)];
    if (!slot) {
        slot = lightAtStart(number);
    }
    return *slot;
}

// Light N for one of its settings: one that is off is turned on, as a point light.
Light& lightToSet(StartOptions& options, int number) {
    Light& light = namedLight(options, number);
    // A light that is already on keeps its kind, so a spot stays a spot when its colour is set.
    // After "--light 2,off", a later --light-color for light 2 turns it on again as a point light.
    if (!light.on) {
        light.on = true;
        light.kind = LightKind::Point;
    }
    return light;
}

// Reads "N,v1,v2,..." and hands light N and the values to set, which says
// whether they are taken.
template <typename Set>
bool setLight(std::string_view text, std::size_t valueCount, StartOptions& options, Set set) {
    int number = 0;
    std::vector<std::string_view> values;
    // The order matters: the list is read first, so a malformed one never reaches lightToSet and
    // turns no light on. If the setter then refuses, the light may already be on, but the refusal
    // discards all options anyway.
    return readLightList(text, valueCount, number, values) && set(values, lightToSet(options, number));
}

std::string lightNumbers() {
    return "a light number from 1 to " + std::to_string(lightSlotCount);
}

std::string rangeNames() {
    std::string names;
    for (const FalloffRange& row : falloffRanges) {
        // The row is held by reference so that its address can be compared with the last one's.
        // That row is followed by a space instead of a comma, to read as "..., 50 or none" when 50
        // comes last.
        names += std::to_string(row.range) + (&row == &falloffRanges[falloffRangeCount - 1] ? " " : ", ");
    }
    return names + "or none";
}

// A stream drops trailing zeros, so 0.1 prints as 0.1, where std::to_string would give 0.100000.
std::string formatted(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string intensityRange() {
    return "a number from " + formatted(intensityMin) + " to " + formatted(intensityMax);
}

// --- The options -------------------------------------------------------------

struct OptionRow {
    const char* name;       // as typed, with its two dashes
    const char* valueName;  // nullptr for an option that takes no value
    std::string accepts;    // what the value may be, for the refusal line
    std::string help;
    // Keeps the value (empty for an option without one); false refuses it.
    bool (*store)(std::string_view value, CommandLine& into);
};

// Adding an option is one row here and, for a start value, one field of
// StartOptions.
const std::vector<OptionRow>& optionTable() {
    // Built on the first call and kept until the program ends, so the pointers findOption returns
    // into it stay valid. The store functions are plain function pointers: their lambdas cannot
    // capture and reach everything through their parameters.
    static const std::vector<OptionRow> table = {
        {"--help", nullptr, "", "show this help and end",
         [](std::string_view, CommandLine& into) {
             // Only notes the wish. The parse goes on, so a bad option after --help still turns
             // the whole line into a refusal.
             into.action = CommandLineAction::ShowHelp;
             return true;
         }},
        {"--version", nullptr, "", "show the program's name and version and end",
         [](std::string_view, CommandLine& into) {
             // Help wins over the version in either order: --help overwrites the action, and
             // --version leaves it alone once help was asked for.
             if (into.action != CommandLineAction::ShowHelp) {
                 into.action = CommandLineAction::ShowVersion;
             }
             return true;
         }},
        {"--type", "N", "a rendering type from 1 to " + std::to_string(renderingTypeCount),
         "start with rendering type N (R steps through them)",
         [](std::string_view value, CommandLine& into) {
             return readInRange(value, 1, renderingTypeCount, into.options.renderingType);
         }},
        {"--cubes", nullptr, "", "start with the cubes instead of the flat squares (S switches)",
         [](std::string_view, CommandLine& into) {
             into.options.cubes = true;
             // Puts back the flat surface an earlier --mesh sphere or --model may have replaced,
             // so the last of these options decides the shape.
             into.options.surface = SurfaceChoice::QuadsOrCubes;
             return true;
         }},
        {"--mesh", "NAME", "quads, cubes, sphere or torus",
         "start with the ten objects as NAME: the flat squares, the cubes, or a smooth sphere or torus",
         [](std::string_view value, CommandLine& into) {
             StartOptions& options = into.options;
             if (value == "quads" || value == "cubes") {
                 options.cubes = value == "cubes";
                 options.surface = SurfaceChoice::QuadsOrCubes;
                 return true;
             }
             for (const SurfaceChoice surface : {SurfaceChoice::Sphere, SurfaceChoice::Torus}) {
                 if (value == surfaceName(surface)) {
                     // The two fields choose the shape together; a round surface clears the cubes
                     // choice that an earlier --cubes may have made.
                     options.cubes = false;
                     options.surface = surface;
                     return true;
                 }
             }
             return false;
         }},
        {"--model", "FILE.obj",
         std::string("the name of an OBJ file of at most ") + modelFileSizeLimitText + ", each face of at most " +
             std::to_string(modelFaceCornerLimit) + " corners",
         "start with the ten objects as the model in FILE.obj, fitted to the cube's size (a file dropped on the "
         "window loads the same way)",
         [](std::string_view value, CommandLine& into) {
             // Only an empty name, as from "--model=", is refused here. The file itself is not
             // opened during the parse.
             if (value.empty()) {
                 return false;
             }
             into.options.modelPath = std::string(value);
             into.options.cubes = false;
             into.options.surface = SurfaceChoice::Model;
             return true;
         }},
        {"--detail", "N",
         "a whole number from " + std::to_string(surfaceDetailMin) + " to " + std::to_string(surfaceDetailMax),
         "cut the sphere and the torus into N segments around (" + std::to_string(surfaceDetailStart) +
             ", the start), half as many from pole to pole or around the tube",
         [](std::string_view value, CommandLine& into) {
             return readInRange(value, surfaceDetailMin, surfaceDetailMax, into.options.surfaceDetail);
         }},
        {"--shading", "WHERE", "pixel or vertex",
         "light every pixel (pixel, the start) or the vertices, interpolated between them (vertex: Gouraud)",
         [](std::string_view value, CommandLine& into) { return readShading(value, into.options.shading); }},
        {"--panel", nullptr, "", "start with the control panel open (H opens and closes it)",
         [](std::string_view, CommandLine& into) {
             into.options.panel = true;
             return true;
         }},
        {"--compare", "N", "a rendering type from 1 to " + std::to_string(renderingTypeCount),
         "compare: the right half of the window in rendering type N, the left in the current one",
         [](std::string_view value, CommandLine& into) {
             return readInRange(value, 1, renderingTypeCount, into.options.compareType);
         }},
        {"--compare-shading", "WHERE", "pixel or vertex",
         "compare: the right half of the window lit per WHERE (with --compare's type, else the same type)",
         [](std::string_view value, CommandLine& into) { return readShading(value, into.options.compareShading); }},
        {"--ambient", "VALUE", intensityRange(), "start ambient intensity (Shift + scroll)",
         [](std::string_view value, CommandLine& into) { return readIntensity(value, into.options.ambientIntensity); }},
        {"--diffuse", "VALUE", intensityRange(), "start diffuse intensity (Alt + scroll)",
         [](std::string_view value, CommandLine& into) { return readIntensity(value, into.options.diffuseIntensity); }},
        {"--specular", "VALUE", intensityRange(), "start specular intensity (Ctrl + scroll)",
         [](std::string_view value, CommandLine& into) {
             return readIntensity(value, into.options.specularIntensity);
         }},
        {"--shininess", "N",
         "a power of two from " + std::to_string(1 << shinyLogMin) + " to " + std::to_string(1 << shinyLogMax),
         "start shininess, the specular exponent (Shift + Ctrl + scroll)",
         [](std::string_view value, CommandLine& into) {
             int shininess = 0;
             if (!readWholeNumber(value, shininess)) {
                 return false;
             }
             // Compares with each allowed power in turn, 2, 4, up to 256, so 64 passes and 100
             // matches none. Keeping to exact powers lets the wheel's whole exponent describe the
             // start value without a change.
             for (int exponent = shinyLogMin; exponent <= shinyLogMax; ++exponent) {
                 if (shininess == 1 << exponent) {
                     into.options.specularShinyness = static_cast<float>(shininess);
                     return true;
                 }
             }
             return false;
         }},
        {"--light", "N,KIND", lightNumbers() + " and point, directional, spot or off, as in 2,spot",
         "make light N a point light, a directional light or a spot, or remove it with off",
         [](std::string_view value, CommandLine& into) {
             int number = 0;
             std::vector<std::string_view> kind;
             if (!readLightList(value, 1, number, kind)) {
                 return false;
             }
             if (kind.front() == "off") {
                 // Uses namedLight, not lightToSet, which would first turn the light on. Only the
                 // flag changes; position, colour and the other settings stay for when the light
                 // is turned on again.
                 namedLight(into.options, number).on = false;
                 return true;
             }
             for (const LightKind named : {LightKind::Point, LightKind::Directional, LightKind::Spot}) {
                 if (kind.front() == lightKindName(named)) {
                     // The slot is looked up only once the kind is recognised. Settings given
                     // earlier for this light are kept, so the position may come before or after
                     // the kind.
                     Light& light = namedLight(into.options, number);
                     light.on = true;
                     light.kind = named;
                     return true;
                 }
             }
             return false;
         }},
        {"--light-position", "N,X,Y,Z",
         lightNumbers() + " and three numbers from " + formatted(-lightCoordinateMax) + " to " +
             formatted(lightCoordinateMax) + ", as in 2,-2.5,1.5,1",
         "place light N (a point light or a spot) at X,Y,Z",
         [](std::string_view value, CommandLine& into) {
             return setLight(value, 3, into.options, [](const std::vector<std::string_view>& values, Light& light) {
                 // Written straight into the light, which works because readVector leaves its
                 // target alone when it refuses.
                 return readVector(values, -lightCoordinateMax, lightCoordinateMax, light.position);
             });
         }},
        {"--light-direction", "N,X,Y,Z",
         lightNumbers() + " and three numbers from " + formatted(-lightCoordinateMax) + " to " +
             formatted(lightCoordinateMax) + ", not all 0, as in 2,0.5,-1,-1",
         "aim light N (a directional light or a spot) along X,Y,Z",
         [](std::string_view value, CommandLine& into) {
             return setLight(value, 3, into.options, [](const std::vector<std::string_view>& values, Light& light) {
                 Vec3 direction{};
                 // A vector of three zeros points nowhere. The test is made on the floats, so
                 // 1e-60,0,0, whose first value narrows to 0, is refused too.
                 if (!readVector(values, -lightCoordinateMax, lightCoordinateMax, direction) ||
                     (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f)) {
                     return false;
                 }
                 light.direction = direction;
                 return true;
             });
         }},
        {"--light-color", "N,R,G,B", lightNumbers() + " and three numbers from 0 to 1, as in 2,1,0.6,0.3",
         "light N's colour, red, green and blue",
         [](std::string_view value, CommandLine& into) {
             return setLight(value, 3, into.options, [](const std::vector<std::string_view>& values, Light& light) {
                 return readVector(values, 0.0f, 1.0f, light.color);
             });
         }},
        {"--light-range", "N,RANGE", lightNumbers() + " and " + rangeNames() + ", as in 2,50",
         "fade light N over about RANGE units by the usual table of falloffs, or not at all (none, the start)",
         [](std::string_view value, CommandLine& into) {
             return setLight(value, 1, into.options, [](const std::vector<std::string_view>& values, Light& light) {
                 // The word is tried before the number. Only the choice of falloff changes; a
                 // range or terms of its own set earlier stay stored, unused by this choice.
                 if (values.front() == "none") {
                     light.falloff = FalloffChoice::None;
                     return true;
                 }
                 int range = 0;
                 // The number must also have a row in the falloff table; this check is what makes
                 // it valid to dereference the second lookup below.
                 if (!readWholeNumber(values.front(), range) || !falloffRangeRow(range)) {
                     return false;
                 }
                 light.falloff = FalloffChoice::Range;
                 light.rangeRow = *falloffRangeRow(range);
                 return true;
             });
         }},
        {"--light-falloff", "N,C,L,Q",
         lightNumbers() + " and three numbers from 0 to " + formatted(falloffTermMax) +
             ", not all 0, as in 2,1,0.09,0.032",
         "fade light N as 1 / (C + L d + Q d^2) at the distance d from it",
         [](std::string_view value, CommandLine& into) {
             return setLight(value, 3, into.options, [](const std::vector<std::string_view>& values, Light& light) {
                 Vec3 terms{};
                 // With all three terms at 0 the falloff would divide by zero at every distance.
                 // With 1,0.09,0.032 at distance 10 the divisor is 1 + 0.9 + 3.2 = 5.1, leaving
                 // about a fifth of the light.
                 if (!readVector(values, 0.0f, falloffTermMax, terms) ||
                     (terms.x == 0.0f && terms.y == 0.0f && terms.z == 0.0f)) {
                     return false;
                 }
                 light.falloff = FalloffChoice::Own;
                 light.ownFalloff = {.constant = terms.x, .linear = terms.y, .quadratic = terms.z};
                 return true;
             });
         }},
        {"--light-cone", "N,INNER,OUTER",
         lightNumbers() + " and two angles in degrees from 0 to " + formatted(coneDegreesMax) +
             ", the inner at most the outer, as in 2,12.5,17.5",
         "spot N's cone: full light within INNER degrees of its direction, none beyond OUTER",
         [](std::string_view value, CommandLine& into) {
             return setLight(value, 2, into.options, [](const std::vector<std::string_view>& values, Light& light) {
                 float angles[2] = {};
                 // The angles are compared only after both were read and found within range. Equal
                 // angles pass; 20,10 is refused.
                 if (!readNumbersInRange(values, 0.0f, coneDegreesMax, angles) || angles[0] > angles[1]) {
                     return false;
                 }
                 light.innerConeDegrees = angles[0];
                 light.outerConeDegrees = angles[1];
                 return true;
             });
         }},
        {"--ambient-color", "R,G,B", "three numbers from 0 to 1, as in 0.2,0.25,0.4",
         "the ambient light's colour (without it, light 1's colour)",
         [](std::string_view value, CommandLine& into) {
             Vec3 color{};
             // There is no light number in front, so the text is split directly; a fourth value
             // makes the count wrong and is refused.
             if (!readVector(commaParts(value), 0.0f, 1.0f, color)) {
                 return false;
             }
             into.options.ambientColor = color;
             return true;
         }},
        {"--color-space", "SPACE", "stored or linear",
         "add the light up on the colours as stored (stored, the start) or in linear light, decoded from sRGB and "
         "encoded again for the screen (linear)",
         [](std::string_view value, CommandLine& into) { return readColorSpace(value, into.options.colorSpace); }},
        {"--compare-color-space", "SPACE", "stored or linear",
         "compare: the right half of the window lit in colour space SPACE (with --compare's type, else the same type)",
         [](std::string_view value, CommandLine& into) {
             return readColorSpace(value, into.options.compareColorSpace);
         }},
        {"--time", "SECONDS", "a number of seconds from 0 to " + std::to_string(static_cast<int>(fixedTimeMax)),
         "fix the spin clock at SECONDS: the same pose in every frame and every run",
         [](std::string_view value, CommandLine& into) {
             double seconds = 0.0;
             // Compared as a double, without narrowing first, so a tiny negative time that
             // readNumber kept below 0 is refused. Both 0 and the maximum are accepted.
             if (!readNumber(value, seconds) || !(seconds >= 0.0 && seconds <= fixedTimeMax)) {
                 return false;
             }
             into.options.fixedTime = seconds;
             return true;
         }},
        {"--screenshot", "FILE.png", "a file name ending in .png",
         "draw the frames, save the last one as a PNG file and end",
         [](std::string_view value, CommandLine& into) {
             // Checks the name only; whether the file can be written is not tested during the
             // parse.
             if (!endsWithPng(value)) {
                 return false;
             }
             into.options.screenshotPath = std::string(value);
             return true;
         }},
        {"--frames", "N", "a whole number from 1 to " + std::to_string(frameCountMax),
         "end after N frames (with --screenshot the default is " + std::to_string(defaultScreenshotFrames) + ")",
         [](std::string_view value, CommandLine& into) {
             return readInRange(value, 1, frameCountMax, into.options.frameCount);
         }},
        {"--size", "WIDTHxHEIGHT", "a size such as 1024x768, each side 1 to " + std::to_string(windowSideMax),
         "window size in pixels (the picture follows it)",
         [](std::string_view value, CommandLine& into) {
             const std::size_t cross = value.find('x');
             std::optional<int> width;
             std::optional<int> height;
             // Splits at the first x, so "10x20x30" leaves "20x30" for the height, which is no
             // whole number. Both sides must be read successfully before the optionals are
             // dereferenced below.
             if (cross == std::string_view::npos || !readInRange(value.substr(0, cross), 1, windowSideMax, width) ||
                 !readInRange(value.substr(cross + 1), 1, windowSideMax, height)) {
                 return false;
             }
             into.options.windowSize = WindowSize{*width, *height};
             return true;
         }},
        {"--samples", "N", "0, 2, 4 or 8", "multisampling: N samples a pixel for smooth edges",
         [](std::string_view value, CommandLine& into) {
             int samples = 0;
             // Only the four listed counts pass; a 3 or a 16 is refused, not rounded to a
             // neighbour.
             if (!readWholeNumber(value, samples) || (samples != 0 && samples != 2 && samples != 4 && samples != 8)) {
                 return false;
             }
             into.options.samples = samples;
             return true;
         }},
        {"--vsync", nullptr, "", "wait for the display's refresh at every buffer swap",
         [](std::string_view, CommandLine& into) {
             into.options.vsync = true;
             return true;
         }},
        {"--fullscreen", nullptr, "", "start fullscreen on the primary monitor (F11 toggles)",
         [](std::string_view, CommandLine& into) {
             into.options.fullscreen = true;
             return true;
         }},
        {"--probe", "X,Y", "two whole numbers X,Y, a pixel inside the window",
         "why this colour: probe the point at window pixel X,Y (from the top left) and print its lighting",
         [](std::string_view value, CommandLine& into) {
             // This checks the form alone. Whether the pixel lies in the window is settled after
             // the loop, when the final size is known.
             into.options.probe = parseProbedPixel(value);
             return into.options.probe.has_value();
         }},
        {"--show", "VIEW", termViewNames(), "show one term of the lighting, or the normals (V steps through them)",
         [](std::string_view value, CommandLine& into) {
             // An unknown name leaves the optional empty, and that emptiness is the refusal.
             into.options.shownTerm = termViewNamed(value);
             return into.options.shownTerm.has_value();
         }},
        {"--data", "DIR", "an existing directory",
         "look for the shader pair and resources/ in DIR before the usual places",
         [](std::string_view value, CommandLine& into) {
             std::error_code error;
             // Unlike the model and screenshot names, the directory must exist when the command
             // line is read. With the error_code overload a failed lookup counts as no directory
             // instead of throwing.
             if (value.empty() || !std::filesystem::is_directory(value, error)) {
                 return false;
             }
             into.options.dataDir = std::string(value);
             return true;
         }},
    };
    return table;
}

const OptionRow* findOption(std::string_view name) {
    for (const OptionRow& option : optionTable()) {
        // Names must match in full, as text; a shortened "--comp" finds nothing, even though
        // several options begin with it.
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

CommandLine refused(std::string line) {
    // Starts from a fresh CommandLine, so none of the options stored before the bad argument
    // travel with the refusal.
    CommandLine commandLine;
    commandLine.action = CommandLineAction::Refuse;
    commandLine.refusal = std::string(programName) + ": " + line;
    return commandLine;
}

std::string quoted(std::string_view text) {
    return "\"" + printable(text) + "\"";
}

}  // namespace

std::optional<int> framesToDraw(const StartOptions& options) {
    // An explicit count goes before the screenshot's default: --frames 5 with --screenshot draws
    // 5. With neither there is no limit, told by the empty result.
    if (options.frameCount) {
        return options.frameCount;
    }
    if (!options.screenshotPath.empty()) {
        return defaultScreenshotFrames;
    }
    return std::nullopt;
}

void applyStartLights(const StartOptions& options, LightSlots& lights) {
    for (std::size_t index = 0; index < lights.size(); ++index) {
        // Only lights named on the command line are replaced, each as a whole; the rest keep what
        // the caller passed in. options.lights must have at least as many slots as the array being
        // filled.
        if (options.lights[index]) {
            lights[index] = *options.lights[index];
        }
    }
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine commandLine;
    // Starts at 1 because argv[0] is the program's name. Options are stored in the order given, so
    // when one is repeated the later value replaces the earlier.
    for (int at = 1; at < argc; ++at) {
        const std::string_view argument = argv[at];
        if (argument == "--") {
            // The end of the options, as with GNU getopt; the program takes
            // no other arguments, so anything after it is refused.
            if (at + 1 < argc) {
                return refused("unexpected argument " + quoted(argv[at + 1]) +
                               " after \"--\": the program takes no other arguments");
            }
            break;
        }
        // Refuses plain words and single-dash forms such as "-h" alike. On an argument shorter
        // than two characters substr just returns what there is.
        if (argument.substr(0, 2) != "--") {
            return refused("unexpected argument " + quoted(argument) + ": every option starts with --");
        }
        // Only the first equals sign separates: "--model=a=b.obj" asks for the file "a=b.obj".
        // Without one, the position is npos and the whole argument becomes the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionRow* option = findOption(name);
        if (option == nullptr) {
            return refused("unknown option " + quoted(name) + ": the options are listed below");
        }
        std::string_view value;
        if (option->valueName == nullptr) {
            // The sign itself is refused, so "--cubes=" is turned away even though its value is
            // empty.
            if (equals != std::string_view::npos) {
                return refused(std::string(option->name) + " takes no value, not " +
                               quoted(argument.substr(equals + 1)));
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (at + 1 < argc) {
            // The next argument is taken whatever it looks like, which lets a value begin with a
            // minus. In "--type --cubes" the second word is therefore tried as a type and refused.
            // Advancing the index keeps the loop from reading the value again as an option.
            value = argv[++at];
        } else {
            return refused(std::string(option->name) + " takes " + option->accepts + ", and none was given");
        }
        // An option without a value passes an empty view, which its store function ignores. For
        // the others, the refusal quotes what the row accepts beside what was given.
        if (!option->store(value, commandLine)) {
            return refused(std::string(option->name) + " takes " + option->accepts + ", not " + quoted(value));
        }
    }
    // The window's size may come after the probe.
    const StartOptions& options = commandLine.options;
    const WindowSize size = options.windowSize.value_or(WindowSize{programWindow.width, programWindow.height});
    // Pixels count from 0, so with --size 100x50 the last one inside is 99,49. Without --size the
    // program's own window size is the bound.
    if (options.probe && !pixelInside(*options.probe, size.width, size.height)) {
        return refused("--probe takes a pixel inside the " + std::to_string(size.width) + "x" +
                       std::to_string(size.height) + " window, X 0 to " + std::to_string(size.width - 1) +
                       " and Y 0 to " + std::to_string(size.height - 1) + ", not \"" +
                       std::to_string(options.probe->x) + "," + std::to_string(options.probe->y) + "\"");
    }
    return commandLine;
}

std::vector<OptionHelp> optionHelp() {
    std::vector<OptionHelp> help;
    for (const OptionRow& option : optionTable()) {
        // Copies each row without its store function. A missing value name becomes an empty text
        // here, since a std::string must not be built from a null pointer.
        help.push_back({.name = option.name,
                        .valueName = option.valueName != nullptr ? option.valueName : "",
                        .accepts = option.accepts,
                        .help = option.help});
    }
    return help;
}

std::string usageText() {
    constexpr std::size_t helpColumn = 27;
    std::ostringstream text;
    text << "Usage: " << programName << " [OPTION]...\n"
         << "An interactive lighting demonstration: ten objects spin in front of you, one light shines on them.\n"
         << "Without options it opens its 800 by 600 window and runs until it is closed.\n\n"
         << "Options (a value follows its option, or comes after '=': --type 7, --type=7):\n";
    for (const OptionHelp& option : optionHelp()) {
        std::string left = "  " + option.name;
        if (!option.valueName.empty()) {
            left += " " + option.valueName;
        }
        // Pads to the help column, or two spaces past a longer left side. "  --type N" has 10
        // characters and is filled to 27; "  --light-direction N,X,Y,Z" already has 27 and becomes
        // 29, so its help starts a little further right.
        left.resize(std::max(left.size() + 2, helpColumn), ' ');
        text << left << option.help << '\n';
        if (!option.valueName.empty()) {
            text << std::string(helpColumn + 2, ' ') << option.valueName << ": " << option.accepts << '\n';
        }
    }
    // The controls come from their own table, so a changed key binding shows up here without an
    // edit to this text.
    text << "\nControls:\n" << controlsHelpText();
    return text.str();
}

std::string versionText() {
    return std::string(programName) + " " + CANDLEWORK_VERSION + "\n";
}

std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
    switch (commandLine.action) {
        case CommandLineAction::ShowHelp:
            // Help that was asked for is a success: it goes to the normal output with exit code 0.
            out << usageText() << std::flush;
            return 0;
        case CommandLineAction::ShowVersion:
            out << versionText() << std::flush;
            return 0;
        case CommandLineAction::Refuse:
            // The refusal comes before the usage text, which the message for an unknown option
            // counts on when it points to the options below. Both go to the error stream, and the
            // code 2 tells a calling script that the command line was not accepted.
            err << commandLine.refusal << '\n' << usageText() << std::flush;
            return 2;
        case CommandLineAction::Run:
            break;
    }
    // An empty result, not a 0, tells the caller to carry on and run.
    return std::nullopt;
}
