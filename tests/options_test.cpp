//  options_test.cpp
//  The command line: which argument lists start a run with which start
//  values (the lights' among them), which are refused and with what line,
//  and what --help and --version answer.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/options.h"
#include "tests/light_expectations.h"
#include "tests/math_expectations.h"
#include "tests/scratch_directory.h"

namespace {

// Builds the argument array that main would get: the program's name first, then the arguments, so
// {"--type", "3"} is passed on with a count of 3. The array holds pointers into the strings of the
// parameter, which is taken by value and so lives until the call has returned. No null pointer
// closes the array; its end is known from the count alone.
CommandLine parse(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"candlework_basic_lighting"};
    // The loop variable must be a reference. With a copy, the pointer from c_str() would dangle as
    // soon as the next turn began.
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Parses a command line that must be taken and hands back its options. It uses EXPECT and not
// ASSERT because a fatal assertion needs a function that returns void. After a refusal the caller
// therefore still gets options and goes on, with the failure already recorded and the refusal's
// text shown beside it.
StartOptions accepted(const std::vector<std::string>& arguments) {
    const CommandLine commandLine = parse(arguments);
    EXPECT_EQ(commandLine.action, CommandLineAction::Run) << commandLine.refusal;
    EXPECT_EQ(commandLine.refusal, "");
    return commandLine.options;
}

// Pins down that an empty command line leaves the settings unset, so a run can tell "not given"
// from a value that happens to equal the default.
TEST(OptionsTest, NoArgumentsStartAsWithoutACommandLine) {
    const StartOptions options = accepted({});
    EXPECT_FALSE(options.renderingType);
    EXPECT_FALSE(options.cubes);
    EXPECT_FALSE(options.panel);
    EXPECT_FALSE(options.compareType);
    EXPECT_FALSE(options.ambientIntensity);
    EXPECT_FALSE(options.diffuseIntensity);
    EXPECT_FALSE(options.specularIntensity);
    EXPECT_FALSE(options.specularShinyness);
    EXPECT_FALSE(options.fixedTime);
    EXPECT_EQ(options.screenshotPath, "");
    EXPECT_FALSE(options.frameCount);
    EXPECT_FALSE(options.windowSize);
    EXPECT_FALSE(options.samples);
    EXPECT_FALSE(options.vsync);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_EQ(options.dataDir, "");
    EXPECT_FALSE(options.probe);
    EXPECT_FALSE(options.shownTerm);
    // QuadsOrCubes leaves the choice between the two to the cubes flag checked above, so together
    // they stand for the quads.
    EXPECT_EQ(options.surface, SurfaceChoice::QuadsOrCubes);
    EXPECT_EQ(options.modelPath, "");
    EXPECT_FALSE(options.shading);
    EXPECT_FALSE(options.compareShading);
    EXPECT_FALSE(options.surfaceDetail);
    // Neither --screenshot nor --frames is given, so there is no number of frames to stop at.
    EXPECT_FALSE(framesToDraw(options));
    // An optional that holds a light is true whatever that light's settings are. The loop
    // therefore fails even if a slot were filled with nothing but its start settings.
    for (const std::optional<Light>& light : options.lights) {
        EXPECT_FALSE(light);
    }
    EXPECT_FALSE(options.ambientColor);
    EXPECT_FALSE(options.colorSpace);
    EXPECT_FALSE(options.compareColorSpace);
}

// --mesh names the objects' mesh; --cubes is --mesh cubes, --model a mesh
// of its own, and of these the last one given wins.
TEST(OptionsTest, TheMeshOptionsChooseTheObjectsMeshAndTheLastWins) {
    // The chosen mesh is spread over two fields, and a row gives both. The later option has to
    // settle both of them: "--cubes --mesh torus" must end with Torus and the flag cleared, and
    // "--mesh sphere --cubes" with the flag set and the surface back at QuadsOrCubes.
    struct Case {
        std::vector<std::string> arguments;
        bool cubes;
        SurfaceChoice surface;
    };
    const std::vector<Case> cases = {
        {{"--mesh", "quads"}, false, SurfaceChoice::QuadsOrCubes},
        {{"--mesh", "cubes"}, true, SurfaceChoice::QuadsOrCubes},
        {{"--mesh=sphere"}, false, SurfaceChoice::Sphere},
        {{"--mesh", "torus"}, false, SurfaceChoice::Torus},
        {{"--model", "teapot.obj"}, false, SurfaceChoice::Model},
        {{"--cubes", "--mesh", "quads"}, false, SurfaceChoice::QuadsOrCubes},
        {{"--mesh", "sphere", "--cubes"}, true, SurfaceChoice::QuadsOrCubes},
        {{"--cubes", "--mesh", "torus"}, false, SurfaceChoice::Torus},
        {{"--model", "teapot.obj", "--mesh", "sphere"}, false, SurfaceChoice::Sphere},
        {{"--mesh", "sphere", "--model", "teapot.obj"}, false, SurfaceChoice::Model},
    };
    for (const Case& c : cases) {
        // The brackets show where one argument ends and the next begins, so [--mesh][sphere] and
        // [--mesh=sphere] can be told apart in a failure.
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        // Set before the call of accepted, so that a failure recorded inside that helper names the
        // row as well.
        SCOPED_TRACE(shown);
        const StartOptions options = accepted(c.arguments);
        EXPECT_EQ(options.cubes, c.cubes);
        EXPECT_EQ(options.surface, c.surface);
    }
    // The model is read even when another mesh is drawn first: the panel offers it.
    EXPECT_EQ(accepted({"--model", "my model.obj", "--mesh", "quads"}).modelPath, "my model.obj");
}

// Both values are tried on both options, and each result is read from the option's own field, so a
// value stored in the other option's field would be noticed.
TEST(OptionsTest, TheShadingOptionsTakePixelOrVertex) {
    EXPECT_EQ(accepted({"--shading", "vertex"}).shading, Shading::Vertex);
    EXPECT_EQ(accepted({"--shading=pixel"}).shading, Shading::Pixel);
    EXPECT_EQ(accepted({"--compare-shading", "vertex"}).compareShading, Shading::Vertex);
    EXPECT_EQ(accepted({"--compare-shading", "pixel"}).compareShading, Shading::Pixel);
}

// Each light option changes its light's start settings and no other light;
// a setting before a kind makes a point light, and the last setting of a
// kind wins.
TEST(OptionsTest, TheLightOptionsSetTheirLightsFromTheirStartSettings) {
    // A row names the light its arguments touch, counted from 1 as on the command line, and a
    // change that turns that light's start settings into the expected ones. What the change leaves
    // alone is expected to stay as at the start.
    struct Case {
        std::vector<std::string> arguments;
        int number;
        std::function<void(Light&)> change;  // from the light's start settings
    };
    // What a setting makes of a light that is off: it goes on, as a point light. Rows below
    // capture this lambda by reference, so it has to be declared before them and outlive them. The
    // rows for light 1 do without it, since that light is expected to be on from the start.
    const auto on = [](Light& light) {
        light.on = true;
        light.kind = LightKind::Point;
    };
    // The order within a row matters. A setting for a light that is off turns it on as a point
    // light, and a later --light then changes the kind but keeps the setting. A setting after
    // --light leaves the kind as it was chosen.
    const std::vector<Case> cases = {
        {{"--light", "2,spot"},
         2,
         [](Light& l) {
             l.on = true;
             l.kind = LightKind::Spot;
         }},
        {{"--light=3,directional"},
         3,
         [](Light& l) {
             l.on = true;
             l.kind = LightKind::Directional;
         }},
        {{"--light", "8,point"}, 8, on},
        {{"--light", "1,off"}, 1, [](Light& l) { l.on = false; }},
        {{"--light", "1,spot"}, 1, [](Light& l) { l.kind = LightKind::Spot; }},
        {{"--light-position", "2,-2.5,1.5,1"},
         2,
         [&](Light& l) {
             // The light is turned on first and then placed, as no --light option comes with this
             // position.
             on(l);
             l.position = {-2.5f, 1.5f, 1.0f};
         }},
        {{"--light-position", "1,-10000,10000,0"},
         1,
         [](Light& l) {
             // Both ends of the coordinate range are taken, and neither the kind nor the on state
             // of light 1 is touched.
             l.position = {-10000.0f, 10000.0f, 0.0f};
         }},
        {{"--light-color", "4,1,0,0.5"},
         4,
         [&](Light& l) {
             on(l);
             l.color = {1.0f, 0.0f, 0.5f};
         }},
        {{"--light-direction", "2,0,-1,0", "--light", "2,directional"},
         2,
         [](Light& l) {
             // The direction was given while the light was still a point light. It has to survive
             // the change to a directional one.
             l.on = true;
             l.kind = LightKind::Directional;
             l.direction = {0.0f, -1.0f, 0.0f};
         }},
        {{"--light", "3,spot", "--light-position", "3,0,0,0", "--light-cone", "3,5,30"},
         3,
         [](Light& l) {
             // Here the kind comes first. The position and cone that follow find the light on and
             // must not turn it back into a point light.
             l.on = true;
             l.kind = LightKind::Spot;
             l.position = {0.0f, 0.0f, 0.0f};
             l.innerConeDegrees = 5.0f;
             l.outerConeDegrees = 30.0f;
         }},
        {{"--light-cone", "8,0,90"},
         8,
         [&](Light& l) {
             // The widest cone: 0 and 90 are the ends of the range of angles, and both belong to
             // it.
             on(l);
             l.innerConeDegrees = 0.0f;
             l.outerConeDegrees = 90.0f;
         }},
        {{"--light-cone", "2,20,20"},
         2,
         [&](Light& l) {
             // Equal angles are the limit of the rule that the inner is at most the outer. The
             // refusals below have 30,20 as the case beyond it.
             on(l);
             l.innerConeDegrees = 20.0f;
             l.outerConeDegrees = 20.0f;
         }},
        {{"--light-range", "1,50"},
         1,
         [](Light& l) {
             // The row is the range's place, counted from 0, in the list 7, 13, 20, 32, 50, 100,
             // 200, 3250. So 50 is row 4, and 3250 in the next case is row 7.
             l.falloff = FalloffChoice::Range;
             l.rangeRow = 4;
         }},
        {{"--light-range", "1,3250"},
         1,
         [](Light& l) {
             l.falloff = FalloffChoice::Range;
             l.rangeRow = 7;
         }},
        {{"--light-range", "1,7", "--light-range", "1,none"}, 1, [](Light& l) { l.rangeRow = 0; }},
        {{"--light-falloff", "5,0,0,1"},
         5,
         [&](Light& l) {
             // A factor of 0 is allowed as long as the three are not all 0, which the refusals
             // below check with 2,0,0,0.
             on(l);
             l.falloff = FalloffChoice::Own;
             l.ownFalloff = {.constant = 0.0f, .linear = 0.0f, .quadratic = 1.0f};
         }},
        {{"--light-range", "2,7", "--light-falloff", "2,1,2,3"},
         2,
         [&](Light& l) {
             // The later falloff wins over the range given before it. Row 0 is the place of range
             // 7, so the row chosen earlier stays in the light although the falloff is now its
             // own.
             on(l);
             l.falloff = FalloffChoice::Own;
             l.rangeRow = 0;
             l.ownFalloff = {.constant = 1.0f, .linear = 2.0f, .quadratic = 3.0f};
         }},
        // Removed, then given a setting: back as a point light.
        {{"--light", "2,spot", "--light", "2,off", "--light-color", "2,1,1,1"},
         2,
         [&](Light& l) {
             // The kind chosen before the removal is not remembered: the light was a spot, and the
             // colour brings it back as a point light.
             on(l);
             l.color = {1.0f, 1.0f, 1.0f};
         }},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        const StartOptions options = accepted(c.arguments);
        // Walks all slots and not just the named one, so a light set by mistake is caught too.
        // Numbers count from 1 and slots from 0, so light 8 is in slot 7.
        for (int number = 1; number <= lightSlotCount; ++number) {
            const std::optional<Light>& light = options.lights[static_cast<std::size_t>(number - 1)];
            // Fatal, because the slot is dereferenced after the loop. It demands a light in the
            // named slot and none in the others.
            ASSERT_EQ(light.has_value(), number == c.number) << "light " << number;
        }
        // The expectation starts from the same settings the parser is to start from. Comparing
        // whole lights then also shows a field the options changed without being asked to.
        Light expected = lightAtStart(c.number);
        c.change(expected);
        expectLightEq(*options.lights[static_cast<std::size_t>(c.number - 1)], expected);
    }
}

// The two colour spaces get different values in one command line, so mixing up their fields would
// show. The last check has black as a valid ambient colour: unlike a direction or a falloff, three
// zeros are taken here.
TEST(OptionsTest, TheAmbientColourAndTheColourSpaces) {
    const StartOptions options =
        accepted({"--ambient-color", "0.2,0.25,1", "--color-space", "linear", "--compare-color-space=stored"});
    // Fatal, since the next line dereferences the optional.
    ASSERT_TRUE(options.ambientColor);
    expectVecEq(*options.ambientColor, {0.2f, 0.25f, 1.0f});
    EXPECT_EQ(options.colorSpace, ColorSpace::Linear);
    EXPECT_EQ(options.compareColorSpace, ColorSpace::Stored);
    EXPECT_EQ(accepted({"--color-space", "stored"}).colorSpace, ColorSpace::Stored);
    EXPECT_EQ(accepted({"--compare-color-space", "linear"}).compareColorSpace, ColorSpace::Linear);
    // The options are a temporary here. They live until the end of the full expression, so the
    // dereferenced colour is still there while it is compared.
    expectVecEq(*accepted({"--ambient-color", "0,0,0"}).ambientColor, {0.0f, 0.0f, 0.0f});
}

// The run's lights take the named lights whole and keep the others, even
// where the run has changed them.
TEST(OptionsTest, TheNamedLightsReplaceTheirSlotsAndOnlyThem) {
    // Names lights 3 and 1, which are slots 2 and 0. Light 1 is given only a colour, and light 3 a
    // kind and a position but no colour, which the checks at the end make use of.
    const StartOptions options =
        accepted({"--light", "3,spot", "--light-color", "1,0.5,0.5,0.5", "--light-position", "3,1,2,3"});
    // Stands for the lights of a run that has already changed some: slot 2 is named by the options
    // and must lose its change, slot 4 is not named and must keep it.
    LightSlots lights = lightsAtStart();
    lights[2].color = {0.1f, 0.2f, 0.3f};  // replaced
    lights[4].on = true;                   // kept
    lights[4].color = {0.9f, 0.0f, 0.0f};
    // applyStartLights changes the lights in place, so the state before it has to be copied to
    // have something to compare the unnamed slots with.
    const LightSlots before = lights;
    applyStartLights(options, lights);
    for (std::size_t index = 0; index < lights.size(); ++index) {
        SCOPED_TRACE("light " + std::to_string(index + 1));
        // A slot the options fill must equal the option's light, any other its own state from
        // before the call.
        expectLightEq(lights[index], options.lights[index] ? *options.lights[index] : before[index]);
    }
    EXPECT_EQ(lights[2].kind, LightKind::Spot);
    expectVecEq(lights[2].position, {1.0f, 2.0f, 3.0f});
    // No colour was given for light 3, so it gets its start colour back and not the 0.1, 0.2, 0.3
    // set above. The light is replaced whole, not merged field by field.
    expectVecEq(lights[2].color, lightAtStart(3).color);
    expectVecEq(lights[0].color, {0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(lights[4].on);
}

// Every example the help gives of a value is a value the option takes.
TEST(OptionsTest, TheHelpsExamplesAreTaken) {
    // Counts the examples found. Without the count, a change in the help's wording would let the
    // loop skip all options and the test pass having checked nothing.
    int examples = 0;
    for (const OptionHelp& option : optionHelp()) {
        // The words ", as in " mark an example. Options whose text has none are passed over, as is
        // --size, whose text says "such as 1024x768" instead.
        const std::size_t at = option.accepts.find(", as in ");
        if (at == std::string::npos) {
            continue;
        }
        ++examples;
        // Takes the rest of the text after the marker, so an example has to stand last: "..., as
        // in 2,spot" gives "2,spot". Anything written after it would be parsed as part of the
        // value.
        const std::string example = option.accepts.substr(at + std::strlen(", as in "));
        SCOPED_TRACE(option.name + " " + example);
        EXPECT_EQ(parse({option.name, example}).action, CommandLineAction::Run)
            << parse({option.name, example}).refusal;
    }
    EXPECT_EQ(examples, 8);  // the lights' options and --ambient-color
}

// Runs one long command line twice, first with each value as an argument of its own, then joined
// to its option by an equals sign. Both passes must give the same options.
TEST(OptionsTest, EveryOptionTakesItsValueEitherWay) {
    for (const bool withEquals : {false, true}) {
        std::vector<std::string> arguments;
        // Writes an option in the form of the current pass: --type 7 becomes two arguments or the
        // single --type=7. Options without a value bypass it and are pushed directly, since a
        // value joined to one, as in --cubes=yes, is refused.
        const auto add = [&](const std::string& name, const std::string& value) {
            if (withEquals) {
                arguments.push_back(name + "=" + value);
            } else {
                arguments.push_back(name);
                arguments.push_back(value);
            }
        };
        add("--type", "7");
        arguments.push_back("--cubes");
        add("--ambient", "0.3");
        add("--diffuse", "0.1");
        add("--specular", "1");
        add("--shininess", "256");
        add("--time", "2.5");
        add("--screenshot", "out.png");
        add("--frames", "12");
        add("--size", "1024x768");
        add("--samples", "4");
        arguments.push_back("--vsync");
        arguments.push_back("--fullscreen");
        add("--data", "/tmp");
        // Inside the 1024x768 window asked for above, in its last row, but outside the 800x600 one
        // that holds without --size. It is taken only if the probe is checked against the size
        // given.
        add("--probe", "1000,767");
        add("--show", "specular");
        add("--light", "2,spot");
        add("--ambient-color", "0.5,0.5,0.5");
        add("--color-space", "linear");
        add("--detail", "16");
        SCOPED_TRACE(withEquals ? "--name=value" : "--name value");

        const StartOptions options = accepted(arguments);
        EXPECT_EQ(options.renderingType, 7);
        EXPECT_TRUE(options.cubes);
        // Compared exactly and not within a tolerance: the text 0.3 has to end as the very float
        // that the literal 0.3f is.
        EXPECT_EQ(options.ambientIntensity, 0.3f);
        EXPECT_EQ(options.diffuseIntensity, 0.1f);
        EXPECT_EQ(options.specularIntensity, 1.0f);
        EXPECT_EQ(options.specularShinyness, 256.0f);
        EXPECT_EQ(options.fixedTime, 2.5);
        EXPECT_EQ(options.screenshotPath, "out.png");
        EXPECT_EQ(options.frameCount, 12);
        // Fatal, like the checks of the probe and the light below, because the value is read
        // through the optional right after.
        ASSERT_TRUE(options.windowSize);
        EXPECT_EQ(options.windowSize->width, 1024);
        EXPECT_EQ(options.windowSize->height, 768);
        EXPECT_EQ(options.samples, 4);
        EXPECT_TRUE(options.vsync);
        EXPECT_TRUE(options.fullscreen);
        EXPECT_EQ(options.dataDir, "/tmp");
        ASSERT_TRUE(options.probe);
        EXPECT_EQ(options.probe->x, 1000);
        EXPECT_EQ(options.probe->y, 767);
        EXPECT_EQ(options.shownTerm, TermView::Specular);
        // Light 2 is in slot 1.
        ASSERT_TRUE(options.lights[1]);
        EXPECT_EQ(options.lights[1]->kind, LightKind::Spot);
        EXPECT_TRUE(options.ambientColor);
        EXPECT_EQ(options.colorSpace, ColorSpace::Linear);
        EXPECT_EQ(options.surfaceDetail, 16);
    }
}

// The counterpart of the refusals further down: these values lie on or just inside a limit, those
// just outside. Only the acceptance is checked here, not what is stored.
TEST(OptionsTest, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    struct Case {
        std::vector<std::string> arguments;
    };
    // Some rows rest on more than one option. The last pixel of the 800x600 window is 799,599,
    // while 1023,10 needs the --size that follows it, so the probe can be judged only once the
    // whole line is read. Times too small for a double are taken as long as they are not negative,
    // and -0 counts as 0.
    const std::vector<Case> cases = {
        {{"--type", "1"}},
        {{"--type", "7"}},
        {{"--ambient", "0.1"}},
        {{"--ambient", "1.0"}},
        {{"--specular", "0.10"}},
        {{"--diffuse", "1"}},
        {{"--shininess", "2"}},
        {{"--shininess", "32"}},
        {{"--time", "0"}},
        {{"--time", "1e3"}},
        {{"--time", "16384"}},
        {{"--time", "1.6384e4"}},
        // Too small for a double, and still 0 or more.
        {{"--time", "1e-310"}},
        {{"--time", "1e-400"}},
        {{"--time", "-0"}},
        {{"--frames", "1"}},
        {{"--size", "1x1"}},
        {{"--size", "16384x16384"}},
        {{"--samples", "0"}},
        {{"--samples", "8"}},
        {{"--screenshot", "A.PNG"}},
        {{"--screenshot", "dir/shot.png"}},
        {{"--time=0.000001"}},
        {{"--data", "."}},
        {{"--data", "/"}},
        {{"--probe", "0,0"}},
        {{"--probe", "799,599"}},
        {{"--size", "1x1", "--probe", "0,0"}},
        {{"--probe", "1023,10", "--size", "1024x768"}},
        {{"--show", "all"}},
        {{"--show", "normals"}},
        {{"--detail", "8"}},
        {{"--detail", "9"}},
        {{"--detail", "256"}},
        // The end of the options, with nothing after it.
        {{"--"}},
        {{"--type", "3", "--"}},
    };
    for (const Case& c : cases) {
        // The label has just the first and the last argument, so the row with --size 1x1 and
        // --probe 0,0 shows as "--size 0,0". It reads front(), so a row needs at least one
        // argument.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments.back() : ""));
        EXPECT_EQ(parse(c.arguments).action, CommandLineAction::Run) << parse(c.arguments).refusal;
    }
}

TEST(OptionsTest, EveryTimeFromZeroToTheMaximumIsKeptAsGiven) {
    // The values span the whole range, with both ends and 1e-310, which is below the smallest
    // normal double and keeps fewer digits than usual.
    for (const double seconds : {0.0, 1e-310, 2.5, 1000.0, 16384.0}) {
        std::ostringstream text;
        // Seventeen significant digits are enough for a double to be written as text and read back
        // as the same double. The exact comparison below depends on it.
        text.precision(17);
        text << seconds;
        SCOPED_TRACE(text.str());
        EXPECT_EQ(accepted({"--time", text.str()}).fixedTime, seconds);
    }
}

// Mixes the two ways of writing a value for --type, so the last one has to win whichever form it
// has.
TEST(OptionsTest, ARepeatedOptionKeepsItsLastValue) {
    const StartOptions options = accepted({"--type", "3", "--type=5", "--ambient", "0.2", "--ambient", "0.4"});
    EXPECT_EQ(options.renderingType, 5);
    EXPECT_EQ(options.ambientIntensity, 0.4f);
}

// Covers the three ways to a number of frames: a screenshot alone gets the default, an explicit
// --frames overrides it, even with 1, and --frames also holds without a screenshot.
TEST(OptionsTest, AScreenshotRunDrawsAFewFramesUnlessToldHowMany) {
    EXPECT_EQ(framesToDraw(accepted({"--screenshot", "out.png"})), defaultScreenshotFrames);
    EXPECT_EQ(framesToDraw(accepted({"--screenshot", "out.png", "--frames", "1"})), 1);
    EXPECT_EQ(framesToDraw(accepted({"--frames", "40"})), 40);
}

// Every refused command line gets one line that names the option and says
// what it accepts; the line is exact, since people read it.
TEST(OptionsTest, RefusedCommandLinesSayWhatWasWrong) {
    // The line is the whole refusal, with the program's name in front and no line end.
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const std::string p = "candlework_basic_lighting: ";
    // The descriptions used by several rows are kept once, and a row builds its line from them: p,
    // the option, "takes", the description, then the refused value in quotes. Changing the
    // parser's wording for one of these options means changing one string here.
    const std::string intensity = "a number from 0.1 to 1";
    // The sign counts even where the number is too small for a double: -1e-400 is refused, though
    // 1e-400 and -0 are both taken in the test of the edges.
    const std::string seconds = "a number of seconds from 0 to 16384";
    const std::string kinds = "a light number from 1 to 8 and point, directional, spot or off, as in 2,spot";
    const std::string position =
        "a light number from 1 to 8 and three numbers from -10000 to 10000, as in 2,-2.5,1.5,1";
    // Same limits as a position, but three zeros are refused because they point nowhere. A -0
    // counts as zero here, so 2,0,-0,0 is refused as well.
    const std::string direction =
        "a light number from 1 to 8 and three numbers from -10000 to 10000, not all 0, as in 2,0.5,-1,-1";
    const std::string lightColour = "a light number from 1 to 8 and three numbers from 0 to 1, as in 2,1,0.6,0.3";
    // The range is one of a fixed list, compared as written: 49 is not in it, and 50.0 is refused
    // although it equals 50. The word none has to be in lower case.
    const std::string range = "a light number from 1 to 8 and 7, 13, 20, 32, 50, 100, 200, 3250 or none, as in 2,50";
    const std::string falloff =
        "a light number from 1 to 8 and three numbers from 0 to 1000, not all 0, as in 2,1,0.09,0.032";
    // Two rules at once: both angles within 0 to 90, and their order. 2,30,20 breaks only the
    // second, 2,10,91 only the first.
    const std::string cone =
        "a light number from 1 to 8 and two angles in degrees from 0 to 90, the inner at most the outer, as in "
        "2,12.5,17.5";
    // The one colour without a light number. Four numbers are therefore one too many, and the
    // first of them is not taken for a light.
    const std::string ambientColour = "three numbers from 0 to 1, as in 0.2,0.25,0.4";
    // Three endings need telling apart. A wrong value is quoted after "not"; a missing one, with
    // the option last on the line, gives "and none was given"; and --type= does have a value, the
    // empty one, quoted as "". Numbers are read strictly: a plus sign, a leading space, trailing
    // letters or hexadecimal digits refuse them. A probe has two lines, one for a malformed pair
    // and one for a pair outside the window, the latter with the window's actual limits.
    const std::vector<Case> cases = {
        {{"--type", "0"}, p + "--type takes a rendering type from 1 to 7, not \"0\""},
        {{"--type", "8"}, p + "--type takes a rendering type from 1 to 7, not \"8\""},
        // A value is quoted with its control characters escaped, so the refusal stays one line.
        {{"--type", "7\n8"}, p + "--type takes a rendering type from 1 to 7, not \"7\\n8\""},
        {{"--screenshot", "a\rb.txt"}, p + "--screenshot takes a file name ending in .png, not \"a\\rb.txt\""},
        {{"--compare", "0"}, p + "--compare takes a rendering type from 1 to 7, not \"0\""},
        {{"--compare", "five"}, p + "--compare takes a rendering type from 1 to 7, not \"five\""},
        {{"--type=3.0"}, p + "--type takes a rendering type from 1 to 7, not \"3.0\""},
        {{"--type", "+3"}, p + "--type takes a rendering type from 1 to 7, not \"+3\""},
        {{"--type", " 3"}, p + "--type takes a rendering type from 1 to 7, not \" 3\""},
        {{"--type", "seven"}, p + "--type takes a rendering type from 1 to 7, not \"seven\""},
        {{"--type", "99999999999999999999"},
         p + "--type takes a rendering type from 1 to 7, not \"99999999999999999999\""},
        {{"--type"}, p + "--type takes a rendering type from 1 to 7, and none was given"},
        {{"--type="}, p + "--type takes a rendering type from 1 to 7, not \"\""},
        {{"--ambient", "0.09"}, p + "--ambient takes " + intensity + ", not \"0.09\""},
        {{"--ambient", "1.01"}, p + "--ambient takes " + intensity + ", not \"1.01\""},
        {{"--diffuse", "nan"}, p + "--diffuse takes " + intensity + ", not \"nan\""},
        {{"--specular", "inf"}, p + "--specular takes " + intensity + ", not \"inf\""},
        {{"--specular", "0,5"}, p + "--specular takes " + intensity + ", not \"0,5\""},
        {{"--shininess", "48"}, p + "--shininess takes a power of two from 2 to 256, not \"48\""},
        {{"--shininess", "1"}, p + "--shininess takes a power of two from 2 to 256, not \"1\""},
        {{"--shininess", "512"}, p + "--shininess takes a power of two from 2 to 256, not \"512\""},
        {{"--shininess", "32.0"}, p + "--shininess takes a power of two from 2 to 256, not \"32.0\""},
        {{"--time", "-1"}, p + "--time takes " + seconds + ", not \"-1\""},
        {{"--time", "-1e-310"}, p + "--time takes " + seconds + ", not \"-1e-310\""},
        {{"--time", "-1e-400"}, p + "--time takes " + seconds + ", not \"-1e-400\""},
        {{"--time", "16384.001"}, p + "--time takes " + seconds + ", not \"16384.001\""},
        {{"--time", "1e39"}, p + "--time takes " + seconds + ", not \"1e39\""},
        {{"--time", "3.4e38"}, p + "--time takes " + seconds + ", not \"3.4e38\""},
        {{"--time", "2.5s"}, p + "--time takes " + seconds + ", not \"2.5s\""},
        {{"--time", "1e999"}, p + "--time takes " + seconds + ", not \"1e999\""},
        {{"--time", "+2"}, p + "--time takes " + seconds + ", not \"+2\""},
        {{"--time", " 2"}, p + "--time takes " + seconds + ", not \" 2\""},
        {{"--time", "0x10"}, p + "--time takes " + seconds + ", not \"0x10\""},
        {{"--time", "1e"}, p + "--time takes " + seconds + ", not \"1e\""},
        {{"--time", "."}, p + "--time takes " + seconds + ", not \".\""},
        {{"--time", "infinity"}, p + "--time takes " + seconds + ", not \"infinity\""},
        {{"--ambient", "+0.5"}, p + "--ambient takes " + intensity + ", not \"+0.5\""},
        {{"--screenshot", "out.jpg"}, p + "--screenshot takes a file name ending in .png, not \"out.jpg\""},
        {{"--screenshot", ".png"}, p + "--screenshot takes a file name ending in .png, not \".png\""},
        {{"--screenshot", "dir/.png"}, p + "--screenshot takes a file name ending in .png, not \"dir/.png\""},
        {{"--screenshot"}, p + "--screenshot takes a file name ending in .png, and none was given"},
        {{"--frames", "0"}, p + "--frames takes a whole number from 1 to 1000000, not \"0\""},
        {{"--size", "800"}, p + "--size takes a size such as 1024x768, each side 1 to 16384, not \"800\""},
        {{"--size", "800x0"}, p + "--size takes a size such as 1024x768, each side 1 to 16384, not \"800x0\""},
        {{"--size", "800X600"}, p + "--size takes a size such as 1024x768, each side 1 to 16384, not \"800X600\""},
        {{"--size", "16385x600"}, p + "--size takes a size such as 1024x768, each side 1 to 16384, not \"16385x600\""},
        {{"--size", "800x600x2"}, p + "--size takes a size such as 1024x768, each side 1 to 16384, not \"800x600x2\""},
        {{"--samples", "3"}, p + "--samples takes 0, 2, 4 or 8, not \"3\""},
        {{"--samples", "16"}, p + "--samples takes 0, 2, 4 or 8, not \"16\""},
        {{"--samples", "-0"}, p + "--samples takes 0, 2, 4 or 8, not \"-0\""},
        {{"--data", ""}, p + "--data takes an existing directory, not \"\""},
        {{"--data", "/no/such/folder"}, p + "--data takes an existing directory, not \"/no/such/folder\""},
        {{"--data", "/dev/null"}, p + "--data takes an existing directory, not \"/dev/null\""},
        // An option that needs a value takes the next argument, and so
        // refuses one that is not what it takes instead of losing it.
        {{"--data", "--cubes"}, p + "--data takes an existing directory, not \"--cubes\""},
        {{"--probe", "800,10"},
         p + "--probe takes a pixel inside the 800x600 window, X 0 to 799 and Y 0 to 599, not \"800,10\""},
        {{"--probe", "10,600"},
         p + "--probe takes a pixel inside the 800x600 window, X 0 to 799 and Y 0 to 599, not \"10,600\""},
        {{"--size", "1024x768", "--probe", "5,768"},
         p + "--probe takes a pixel inside the 1024x768 window, X 0 to 1023 and Y 0 to 767, not \"5,768\""},
        {{"--probe", "-1,5"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"-1,5\""},
        {{"--probe", "1.5,2"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"1.5,2\""},
        {{"--probe", "10"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"10\""},
        {{"--probe", "10,20,30"},
         p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"10,20,30\""},
        {{"--probe", "10, 20"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"10, 20\""},
        {{"--probe", "+10,20"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"+10,20\""},
        {{"--probe", "10x20"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, not \"10x20\""},
        {{"--probe"}, p + "--probe takes two whole numbers X,Y, a pixel inside the window, and none was given"},
        {{"--show", "bright"}, p + "--show takes all, ambient, diffuse, specular, normals or lights, not \"bright\""},
        {{"--show", "Ambient"}, p + "--show takes all, ambient, diffuse, specular, normals or lights, not \"Ambient\""},
        {{"--mesh", "cube"}, p + "--mesh takes quads, cubes, sphere or torus, not \"cube\""},
        {{"--mesh", "model"}, p + "--mesh takes quads, cubes, sphere or torus, not \"model\""},
        {{"--mesh"}, p + "--mesh takes quads, cubes, sphere or torus, and none was given"},
        {{"--model", ""},
         p + "--model takes the name of an OBJ file of at most 32 MiB, each face of at most 255 corners, not \"\""},
        {{"--model"},
         p + "--model takes the name of an OBJ file of at most 32 MiB, each face of at most 255 corners, and none was "
             "given"},
        {{"--detail", "7"}, p + "--detail takes a whole number from 8 to 256, not \"7\""},
        {{"--detail", "257"}, p + "--detail takes a whole number from 8 to 256, not \"257\""},
        {{"--detail", "16.5"}, p + "--detail takes a whole number from 8 to 256, not \"16.5\""},
        {{"--detail", "-16"}, p + "--detail takes a whole number from 8 to 256, not \"-16\""},
        {{"--detail"}, p + "--detail takes a whole number from 8 to 256, and none was given"},
        {{"--shading", "gouraud"}, p + "--shading takes pixel or vertex, not \"gouraud\""},
        {{"--shading", "Vertex"}, p + "--shading takes pixel or vertex, not \"Vertex\""},
        {{"--compare-shading", "flat"}, p + "--compare-shading takes pixel or vertex, not \"flat\""},
        {{"--light", "9,spot"}, p + "--light takes " + kinds + ", not \"9,spot\""},
        {{"--light", "0,point"}, p + "--light takes " + kinds + ", not \"0,point\""},
        {{"--light", "1.5,spot"}, p + "--light takes " + kinds + ", not \"1.5,spot\""},
        {{"--light", "2,lamp"}, p + "--light takes " + kinds + ", not \"2,lamp\""},
        {{"--light", "2,Spot"}, p + "--light takes " + kinds + ", not \"2,Spot\""},
        {{"--light", "2"}, p + "--light takes " + kinds + ", not \"2\""},
        {{"--light", "2,spot,1"}, p + "--light takes " + kinds + ", not \"2,spot,1\""},
        {{"--light", "spot"}, p + "--light takes " + kinds + ", not \"spot\""},
        {{"--light"}, p + "--light takes " + kinds + ", and none was given"},
        {{"--light-position", "2,1,2"}, p + "--light-position takes " + position + ", not \"2,1,2\""},
        {{"--light-position", "2,1,2,3,4"}, p + "--light-position takes " + position + ", not \"2,1,2,3,4\""},
        {{"--light-position", "2,1,,3"}, p + "--light-position takes " + position + ", not \"2,1,,3\""},
        {{"--light-position", "2,1,2,x"}, p + "--light-position takes " + position + ", not \"2,1,2,x\""},
        {{"--light-position", "2,10001,0,0"}, p + "--light-position takes " + position + ", not \"2,10001,0,0\""},
        {{"--light-position", "9,1,2,3"}, p + "--light-position takes " + position + ", not \"9,1,2,3\""},
        {{"--light-position", "2 1 2 3"}, p + "--light-position takes " + position + ", not \"2 1 2 3\""},
        {{"--light-direction", "2,0,0,0"}, p + "--light-direction takes " + direction + ", not \"2,0,0,0\""},
        {{"--light-direction", "2,0,-0,0"}, p + "--light-direction takes " + direction + ", not \"2,0,-0,0\""},
        {{"--light-direction", "2,0,-1"}, p + "--light-direction takes " + direction + ", not \"2,0,-1\""},
        {{"--light-color", "2,1.5,0,0"}, p + "--light-color takes " + lightColour + ", not \"2,1.5,0,0\""},
        {{"--light-color", "2,-0.1,0,0"}, p + "--light-color takes " + lightColour + ", not \"2,-0.1,0,0\""},
        {{"--light-color", "2,1,1"}, p + "--light-color takes " + lightColour + ", not \"2,1,1\""},
        {{"--light-range", "2,49"}, p + "--light-range takes " + range + ", not \"2,49\""},
        {{"--light-range", "2,50.0"}, p + "--light-range takes " + range + ", not \"2,50.0\""},
        {{"--light-range", "2,fifty"}, p + "--light-range takes " + range + ", not \"2,fifty\""},
        {{"--light-range", "2,None"}, p + "--light-range takes " + range + ", not \"2,None\""},
        {{"--light-range", "50"}, p + "--light-range takes " + range + ", not \"50\""},
        {{"--light-falloff", "2,-1,0,0"}, p + "--light-falloff takes " + falloff + ", not \"2,-1,0,0\""},
        {{"--light-falloff", "2,1,0,-0.5"}, p + "--light-falloff takes " + falloff + ", not \"2,1,0,-0.5\""},
        {{"--light-falloff", "2,0,0,0"}, p + "--light-falloff takes " + falloff + ", not \"2,0,0,0\""},
        {{"--light-falloff", "2,1,0.09"}, p + "--light-falloff takes " + falloff + ", not \"2,1,0.09\""},
        {{"--light-falloff", "2,1,0,1001"}, p + "--light-falloff takes " + falloff + ", not \"2,1,0,1001\""},
        {{"--light-cone", "2,30,20"}, p + "--light-cone takes " + cone + ", not \"2,30,20\""},
        {{"--light-cone", "2,10,91"}, p + "--light-cone takes " + cone + ", not \"2,10,91\""},
        {{"--light-cone", "2,-1,10"}, p + "--light-cone takes " + cone + ", not \"2,-1,10\""},
        {{"--light-cone", "2,10"}, p + "--light-cone takes " + cone + ", not \"2,10\""},
        {{"--ambient-color", "0.2,0.2"}, p + "--ambient-color takes " + ambientColour + ", not \"0.2,0.2\""},
        {{"--ambient-color", "0.2,0.2,2"}, p + "--ambient-color takes " + ambientColour + ", not \"0.2,0.2,2\""},
        {{"--ambient-color", "1,0.2,0.2,0.2"},
         p + "--ambient-color takes " + ambientColour + ", not \"1,0.2,0.2,0.2\""},
        {{"--color-space", "sRGB"}, p + "--color-space takes stored or linear, not \"sRGB\""},
        {{"--color-space", "Linear"}, p + "--color-space takes stored or linear, not \"Linear\""},
        {{"--compare-color-space", "gamma"}, p + "--compare-color-space takes stored or linear, not \"gamma\""},
        {{"--cubes=yes"}, p + "--cubes takes no value, not \"yes\""},
        {{"--help=all"}, p + "--help takes no value, not \"all\""},
        {{"--colour", "red"}, p + "unknown option \"--colour\": the options are listed below"},
        {{"--typ", "3"}, p + "unknown option \"--typ\": the options are listed below"},
        {{"--Type", "3"}, p + "unknown option \"--Type\": the options are listed below"},
        {{"-h"}, p + "unexpected argument \"-h\": every option starts with --"},
        {{"--", "--cubes"}, p + "unexpected argument \"--cubes\" after \"--\": the program takes no other arguments"},
        {{"--type", "3", "--", "x"},
         p + "unexpected argument \"x\" after \"--\": the program takes no other arguments"},
        {{"picture.png"}, p + "unexpected argument \"picture.png\": every option starts with --"},
        {{"--type", "3", "extra"}, p + "unexpected argument \"extra\": every option starts with --"},
        // A refusal anywhere outweighs --help elsewhere on the line.
        {{"--help", "--type", "9"}, p + "--type takes a rendering type from 1 to 7, not \"9\""},
        // As with GNU getopt, an option that needs a value takes the next argument, whatever it is.
        {{"--type", "--cubes"}, p + "--type takes a rendering type from 1 to 7, not \"--cubes\""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        SCOPED_TRACE(shown);
        // Goes through parse and not accepted, as that helper would record the refusal wanted here
        // as a failure.
        const CommandLine commandLine = parse(c.arguments);
        EXPECT_EQ(commandLine.action, CommandLineAction::Refuse);
        // Compares the whole line, so a change in wording, quoting or escaping fails, not just a
        // wrong decision.
        EXPECT_EQ(commandLine.refusal, c.line);
    }
}

// Unlike a repeated option, where the last one wins, the order has no say here: both orders of the
// two options give the help. Valid options beside --help do not keep it from being shown.
TEST(OptionsTest, HelpWinsOverVersionWhicheverComesFirst) {
    EXPECT_EQ(parse({"--help"}).action, CommandLineAction::ShowHelp);
    EXPECT_EQ(parse({"--version"}).action, CommandLineAction::ShowVersion);
    EXPECT_EQ(parse({"--version", "--help"}).action, CommandLineAction::ShowHelp);
    EXPECT_EQ(parse({"--help", "--version"}).action, CommandLineAction::ShowHelp);
    EXPECT_EQ(parse({"--type", "4", "--help"}).action, CommandLineAction::ShowHelp);
}

// Looks for pieces of the text and not for the whole of it, so descriptions can be reworded freely
// while the names of the options, their placeholders and the controls have to stay.
TEST(OptionsTest, TheUsageListsEveryOptionAndTheControls) {
    const std::string usage = usageText();
    // A search backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the usage line, without searching the rest.
    EXPECT_EQ(usage.rfind("Usage: candlework_basic_lighting [OPTION]...\n", 0), 0u) << usage;
    for (const char* shown : {"--help",
                              "--version",
                              "--type N",
                              "--cubes",
                              "--panel",
                              "--compare N",
                              "--ambient VALUE",
                              "--diffuse VALUE",
                              "--specular VALUE",
                              "--shininess N",
                              "--time SECONDS",
                              "--screenshot FILE.png",
                              "--frames N",
                              "--size WIDTHxHEIGHT",
                              "--samples N",
                              "--vsync",
                              "--fullscreen",
                              "--data DIR",
                              "--mesh NAME",
                              "--model FILE.obj",
                              "FILE.obj: the name of an OBJ file of at most 32 MiB, each face of at most 255 corners",
                              "--shading WHERE",
                              "--compare-shading WHERE",
                              "--detail N",
                              "--light N,KIND",
                              "--light-position N,X,Y,Z",
                              "--light-direction N,X,Y,Z",
                              "--light-color N,R,G,B",
                              "--light-range N,RANGE",
                              "--light-falloff N,C,L,Q",
                              "--light-cone N,INNER,OUTER",
                              "--ambient-color R,G,B",
                              "--color-space SPACE",
                              "--compare-color-space SPACE",
                              "Controls:",
                              "Shift + Ctrl + scroll",
                              "H",
                              "Space",
                              "F11",
                              "F12",
                              "Escape"}) {
        EXPECT_NE(usage.find(shown), std::string::npos) << shown;
    }
    // Each option's line says what its value may be, the time its maximum.
    EXPECT_NE(usage.find("                             SECONDS: a number of seconds from 0 to 16384\n"),
              std::string::npos)
        << usage;
    // The two literals join into one string, so the line with the accepted values must follow
    // directly on the option's own line. The spaces are part of the match: moving the help's
    // columns means changing this text too.
    EXPECT_NE(usage.find("  --samples N              multisampling: N samples a pixel for smooth edges\n"
                         "                             N: 0, 2, 4 or 8\n"),
              std::string::npos)
        << usage;
}

// Follows a command line to what the user sees: the parsed result goes to answerCommandLine, which
// writes to the two streams and gives an exit code, or none where the program is to run.
TEST(OptionsTest, AnswersHelpVersionAndRefusalsWithTheirExitCodes) {
    struct Case {
        std::vector<std::string> arguments;
        // Empty means that nothing was answered and the run goes ahead. That differs from 0, with
        // which the program would end after the help or the version.
        std::optional<int> exitCode;
        std::string out;
        std::string err;
    };
    // The same line as in the test of the refusals, here with the line end that is added when it
    // is written out.
    const std::string refusal = "candlework_basic_lighting: --samples takes 0, 2, 4 or 8, not \"5\"\n";
    // Help and version go to the output with code 0. A refusal goes to the error stream with code
    // 2, followed by the full usage, which is the list its line for an unknown option points to. A
    // command line that starts a run writes nothing to either stream.
    const std::vector<Case> cases = {
        {{"--help"}, 0, usageText(), ""},
        {{"--version"}, 0, std::string("candlework_basic_lighting ") + CANDLEWORK_VERSION + "\n", ""},
        {{"--samples", "5"}, 2, "", refusal + usageText()},
        {{"--type", "2"}, std::nullopt, "", ""},
        {{}, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        // One row has no arguments at all, and front() must not be called on an empty vector.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        // Two separate streams, so that text sent to the wrong one fails both comparisons below.
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(answerCommandLine(parse(c.arguments), out, err), c.exitCode);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
