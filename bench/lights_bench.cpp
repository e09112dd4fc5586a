//  lights_bench.cpp
//  The busy scene (ten cubes and the light marker, rendering type 7) lit by
//  more and more lights, each row against the same scene lit by one point
//  light with falloff, in alternating pairs of blocks as the table of ways of
//  drawing measures (variant_bench.cpp). The point lights reach every cube,
//  so that each added light is paid at every pixel: the worst case; the
//  mixed eight are four of them, two spots aimed at cubes and two
//  directional lights; the eight spots each reach one cube alone, so that a
//  cube pays for its own and not the others.
#include "bench/lights_bench.h"

#include <time.h>

#include <cstdio>
#include <vector>

#include "bench/bench_findings.h"
#include "entry/process_state.h"
#include "entry/program.h"
#include "gl/gl.h"

namespace {

// The goal: eight lights cost at most this many times one.
constexpr double eightLightsGoal = 2.5;

// Points about the ten cubes, each lighting all of them: range 20 fades to
// 1/256 at about 34 units.
// clang-format off
const Vec3 lightPlaces[lightSlotCount] = {
    { 2.0f,  2.0f,  2.0f}, {-2.5f,  1.5f,  1.0f}, { 0.5f, -2.5f,  1.5f}, { 3.0f, -1.0f, -4.0f},
    {-3.0f, -2.0f, -6.0f}, { 0.0f,  4.0f, -5.0f}, { 2.5f,  3.0f, -10.0f}, {-2.0f,  0.5f, -12.0f},
};
// clang-format on
constexpr int pointRange = 20;

Light pointLight(int number) {
    Light light = lightAtStart(number);
    light.on = true;
    light.kind = LightKind::Point;
    light.position = lightPlaces[number - 1];
    light.falloff = FalloffChoice::Range;
    light.rangeRow = *falloffRangeRow(pointRange);
    return light;
}

LightSlots pointLights(int count) {
    LightSlots lights = lightsAtStart();
    for (int number = 1; number <= lightSlotCount; ++number) {
        lights[static_cast<std::size_t>(number - 1)] = number <= count ? pointLight(number) : lightAtStart(number);
        lights[static_cast<std::size_t>(number - 1)].on = number <= count;
    }
    return lights;
}

// Four point lights, two spots each aimed at a cube, two directional lights.
LightSlots mixedLights() {
    LightSlots lights = pointLights(4);
    for (const int number : {5, 6}) {
        Light& spot = lights[static_cast<std::size_t>(number - 1)];
        spot = pointLight(number);
        spot.kind = LightKind::Spot;
        spot.direction = objectPositions[number == 5 ? 0 : 4] - spot.position;
    }
    for (const int number : {7, 8}) {
        Light& directional = lights[static_cast<std::size_t>(number - 1)];
        directional = lightAtStart(number);
        directional.on = true;
        directional.kind = LightKind::Directional;
        directional.direction = number == 7 ? Vec3{-0.3f, -1.0f, -0.5f} : Vec3{0.8f, 0.2f, -1.0f};
    }
    return lights;
}

// A spot above and in front of each of eight cubes, aimed at it, whose cone
// (10 and 15 degrees) and range meet no other cube.
constexpr unsigned spotCubes[lightSlotCount] = {1, 2, 3, 4, 5, 6, 7, 9};
constexpr Vec3 spotOffset{0.0f, 0.8f, 1.6f};

LightSlots spotsEachAtOneCube() {
    LightSlots lights = lightsAtStart();
    for (int number = 1; number <= lightSlotCount; ++number) {
        Light& spot = lights[static_cast<std::size_t>(number - 1)];
        spot.on = true;
        spot.kind = LightKind::Spot;
        spot.position = objectPositions[spotCubes[number - 1]] + spotOffset;
        spot.direction = spotOffset * -1.0f;
        spot.innerConeDegrees = 10.0f;
        spot.outerConeDegrees = 15.0f;
        spot.falloff = FalloffChoice::Range;
        spot.rangeRow = *falloffRangeRow(7);
    }
    return lights;
}

struct LightsRow {
    const char* name;
    int count;
    LightSlots (*lights)();
};

const LightsRow lightsRows[] = {
    {"1 point light with falloff", 1, [] { return pointLights(1); }},
    {"2 point lights with falloff", 2, [] { return pointLights(2); }},
    {"4 point lights with falloff", 4, [] { return pointLights(4); }},
    {"8 point lights with falloff", 8, [] { return pointLights(8); }},
    {"8 lights: 4 points, 2 spots, 2 directional", 8, mixedLights},
    {"8 spots, each reaching one cube", 8, spotsEachAtOneCube},
};

struct LightsResult {
    const LightsRow* row;
    double baseMilliseconds;  // one point light with falloff, median over the pairs
    double rowMilliseconds;   // median over the pairs
    double rowPerBase;        // median of the pairs' ratios
};

std::vector<LightsResult> lightsTable;

double wallPerFrame(GLFWwindow* window, RunResources& run, const LightSlots& lights, int frames) {
    app.interaction.scene.lights = lights;
    const double start = nowNanoseconds(CLOCK_MONOTONIC);
    for (int i = 0; i < frames; ++i) {
        runFrame(window, run);
    }
    glFinish();  // nothing of this block is left for the next one
    return (nowNanoseconds(CLOCK_MONOTONIC) - start) / frames / 1e6;
}

}  // namespace

void BM_LightsTable(benchmark::State& state) {
    std::optional<StartedProgram> started = startProgramOrSkip(state);
    if (!started) {
        return;
    }
    GLFWwindow* window = started->window;
    RunResources& run = started->run;
    if (!programLinked(run.lightingShader.pairAsItIs().programId)) {
        state.SkipWithError("the shader program did not link");
        shutDown(run);
        return;
    }
    const InteractionState startInteraction = app.interaction;
    app.interaction.scene.cubeMeshSelected = 1;
    app.interaction.scene.lighting.renderingType = 7;
    const int frames = settings.variantFramesPerBlock;
    const LightSlots one = pointLights(1);
    lightsTable.clear();
    for (auto _ : state) {
        for (const LightsRow& row : lightsRows) {
            const LightSlots lights = row.lights();
            // Warm-up: llvmpipe compiles its shader variants on first use.
            wallPerFrame(window, run, one, frames);
            wallPerFrame(window, run, lights, frames);
            std::vector<double> baseTimes;
            std::vector<double> rowTimes;
            std::vector<double> ratios;
            for (int pair = 0; pair < settings.variantPairs; ++pair) {
                double base = 0;
                double lit = 0;
                if (pair % 2 == 0) {
                    base = wallPerFrame(window, run, one, frames);
                    lit = wallPerFrame(window, run, lights, frames);
                } else {
                    lit = wallPerFrame(window, run, lights, frames);
                    base = wallPerFrame(window, run, one, frames);
                }
                baseTimes.push_back(base);
                rowTimes.push_back(lit);
                ratios.push_back(lit / base);
            }
            lightsTable.push_back({&row, median(baseTimes), median(rowTimes), median(ratios)});
        }
    }
    for (const LightsResult& result : lightsTable) {
        state.counters[result.row->name] = result.rowPerBase;
    }
    app.interaction = startInteraction;
    shutDown(run);
}

void printLightsTable() {
    if (lightsTable.empty()) {
        return;
    }
    std::printf(
        "\nLights in the busy scene, wall time per frame against 1 point light with falloff (medians of %d "
        "alternating pairs of %d-frame blocks):\n",
        settings.variantPairs, settings.variantFramesPerBlock);
    std::printf("  %-46s %9s %9s %9s %14s\n", "lights", "1 light ms", "ms", "ratio", "ms per added");
    for (const LightsResult& result : lightsTable) {
        const int added = result.row->count - 1;
        std::printf("  %-46s %9.3f %9.3f %9.3f", result.row->name, result.baseMilliseconds, result.rowMilliseconds,
                    result.rowPerBase);
        if (added > 0) {
            std::printf(" %14.3f", (result.rowMilliseconds - result.baseMilliseconds) / added);
        } else {
            std::printf(" %14s", "");
        }
        if (result.row->count == lightSlotCount) {
            std::printf("   goal <= %.2f %s", eightLightsGoal, result.rowPerBase <= eightLightsGoal ? "met" : "MISSED");
        }
        std::printf("\n");
    }
}
