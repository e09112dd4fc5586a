//  options.h
//  The command line: what a run may be asked at start, how argv becomes
//  that record or one line saying what was wrong, and the help and version
//  texts. Plain code; no window library here.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "scene/color_space.h"
#include "scene/lights.h"
#include "scene/ray_hit.h"
#include "scene/scene.h"

struct WindowSize {
    int width;
    int height;
};

// What the command line asks of a run. A field left unset starts the program
// exactly as it starts without options.
struct StartOptions {
    std::optional<int> renderingType;
    bool cubes = false;                                   // --cubes, or --mesh cubes
    SurfaceChoice surface = SurfaceChoice::QuadsOrCubes;  // --mesh sphere or torus, or --model's
    std::string modelPath;                                // an OBJ file to draw in place of the quads
    std::optional<int> surfaceDetail;                     // the round surfaces' segments around
    std::optional<Shading> shading;
    std::optional<Shading> compareShading;  // compare mode from the start, this shading in the right half
    bool panel = false;                     // the control panel open from the start
    std::optional<int> compareType;         // compare mode from the start, this type in the right half
    std::optional<float> ambientIntensity;
    std::optional<float> diffuseIntensity;
    std::optional<float> specularIntensity;
    std::optional<float> specularShinyness;
    std::optional<double> fixedTime;  // seconds: every reading of the spin clock gives it
    std::string screenshotPath;       // save the last frame here, then end
    std::optional<int> frameCount;    // end after this many frames
    std::optional<WindowSize> windowSize;
    std::optional<int> samples;  // the multisampling hint, set only when asked
    bool vsync = false;          // a swap interval of 1, set only when asked
    bool fullscreen = false;
    std::string dataDir;               // where the shader pair and resources/ are, ahead of the usual places
    std::optional<ProbedPixel> probe;  // probe this window pixel in the first frame
    std::optional<TermView> shownTerm;
    // The lights the command line names, light N at index N - 1, each whole:
    // its start settings with every option that named it applied in turn. A
    // setting given to a light that is off turns it on as a point light.
    std::array<std::optional<Light>, lightSlotCount> lights;
    std::optional<Vec3> ambientColor;  // La; without it the ambient light takes light 1's colour
    std::optional<ColorSpace> colorSpace;
    std::optional<ColorSpace> compareColorSpace;  // compare mode from the start, this colour space in the right half
};

// Puts the lights the command line names in their slots, leaving the others.
void applyStartLights(const StartOptions& options, LightSlots& lights);

// How many frames a screenshot run draws when --frames is not given: the
// first frames also compile the driver's shader variants, so the picture is
// taken a few frames in.
constexpr int defaultScreenshotFrames = 5;

// The frames a run draws before it ends by itself, or nothing when it runs
// until its window is closed.
std::optional<int> framesToDraw(const StartOptions& options);

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    StartOptions options;
    std::string refusal;  // for Refuse: one line naming the option and what it accepts
};

// Reads argv[1..argc-1] in GNU long style: --name, --name value, --name=value.
// A repeated option takes its last value. --help wins over everything that
// parses, then --version.
CommandLine parseCommandLine(int argc, const char* const* argv);

// One option as --help and the manual page describe it.
struct OptionHelp {
    std::string name;       // as typed, with its two dashes
    std::string valueName;  // empty for an option that takes no value
    std::string accepts;    // what the value may be
    std::string help;       // what the option does
};

// Every option, in the order of the one table of options.
std::vector<OptionHelp> optionHelp();

// The help text: every option and the controls.
std::string usageText();
// The program's name and version, one line.
std::string versionText();

// Answers --help and --version on out (exit code 0), and a refused command
// line with its line and the usage on err (exit code 2). Returns the exit
// code, or nothing when the program is to start.
std::optional<int> answerCommandLine(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
