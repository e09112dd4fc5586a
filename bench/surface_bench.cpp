//  surface_bench.cpp
//  The program's frame with each mesh in alternating blocks, in one window
//  and context, against the same frame with the quads; a model of 400,000
//  triangles read in this process; and the program started with that model,
//  timed to its first frame on screen from outside.
#include "bench/surface_bench.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_findings.h"
#include "bench/first_frame_watch.h"
#include "entry/process_state.h"
#include "entry/program.h"
#include "gl/gl.h"
#include "scene/model_file.h"

namespace {

namespace fs = std::filesystem;

// Handed to the tool as the number of triangles to write. The scene's name and the printed lines
// spell out 400,000 by hand, so a change here must be made there too.
constexpr int largeModelTriangles = 400000;
// Used only by printSurfaceTable to choose between "met" and "MISSED"; a missed goal does not make
// the benchmark itself fail.
constexpr double largeModelGoalMilliseconds = 10000.0;

// One row of the comparison. The row at index 0, the quads, is what every other row is divided by,
// so it has to stay first.
struct SurfaceScene {
    const char* name;
    SurfaceChoice surface;
    Shading shading;
};

// clang-format off
const SurfaceScene surfaceScenes[] = {
//   name                      surface                       shading
    {"quads",                  SurfaceChoice::QuadsOrCubes,  Shading::Pixel},
    {"sphere",                 SurfaceChoice::Sphere,        Shading::Pixel},
    {"sphere, per vertex",     SurfaceChoice::Sphere,        Shading::Vertex},
    {"torus",                  SurfaceChoice::Torus,         Shading::Pixel},
    {"400,000-triangle model", SurfaceChoice::Model,         Shading::Pixel},
};
// clang-format on
constexpr int sceneCount = sizeof surfaceScenes / sizeof surfaceScenes[0];

struct SurfaceRow {
    const char* name;
    double wallMilliseconds;  // per frame, over every block
    double perQuads;
};

// Stays empty until a BM_SurfaceFrames run gets through its blocks, which is how printSurfaceTable
// knows whether there is a table to show.
std::vector<SurfaceRow> surfaceTable;
double modelReadMilliseconds = -1;
// Negative means not measured; printSurfaceTable then leaves the line out.
double largeModelFirstFrameMilliseconds = -1;

// The large model, written by the project's own tool once per run of the benchmark.
const fs::path& largeModelFile() {
    // The process id in the name keeps two benchmark runs at the same time from sharing one file.
    static const fs::path path =
        fs::temp_directory_path() / ("candlework_bench_model_" + std::to_string(getpid()) + ".obj");
    // Becomes true only when the tool exits with 0. After a failure the path is returned all the
    // same, and the next call tries again.
    static bool written = false;
    if (!written) {
        const std::string command = "python3 " CANDLEWORK_BENCH_SOURCE_DIR "/../tools/make_large_model.py " +
                                    path.string() + " " + std::to_string(largeModelTriangles) + " >/dev/null";
        written = std::system(command.c_str()) == 0;
        // The path was constructed before this handler is registered, so at exit the handler runs
        // before the path is destroyed.
        std::atexit([] { fs::remove(largeModelFile()); });
    }
    return path;
}

// The large model's frame takes the better part of a second on llvmpipe:
// short blocks, and half the rounds of the other frame measurements.
int framesPerBlock() {
    // Whole-number division: a setting of 100 gives 5 frames, and one of 30 gives 1, which is
    // raised to 2.
    return std::max(2, settings.framesPerBlock / 20);
}

// At least one round, so that the frame count and the quads' total, both divided by later, are not
// left at zero.
int rounds() {
    return std::max(1, settings.rounds / 2);
}

// Despite the name, returns the milliseconds of the whole block, not of one frame;
// BM_SurfaceFrames divides by the frame count at the end.
double wallPerFrame(GLFWwindow* window, RunResources& run, int frames) {
    const double start = nowNanoseconds(CLOCK_MONOTONIC);
    for (int i = 0; i < frames; ++i) {
        runFrame(window, run);
    }
    // Waits for the drawing still queued; without it this block's work would be charged to the
    // next one's time.
    glFinish();
    return (nowNanoseconds(CLOCK_MONOTONIC) - start) / 1e6;
}

}  // namespace

void BM_SurfaceFrames(benchmark::State& state) {
    const auto readStart = std::chrono::steady_clock::now();
    ModelReading reading = readModelFile(largeModelFile().string());
    modelReadMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - readStart).count();
    // Checked before the program is started, so this return has no window to shut down.
    if (!reading.problem.empty()) {
        state.SkipWithError(("the large model was not read: " + reading.problem).c_str());
        return;
    }
    std::optional<StartedProgram> started = startProgramOrSkip(state);
    if (!started) {
        return;
    }
    GLFWwindow* window = started->window;
    RunResources& run = started->run;
    // The app record outlives this benchmark, so its interaction state is kept here and put back
    // before the shutdown.
    const InteractionState startInteraction = app.interaction;
    app.model = {.mesh = std::move(reading.mesh), .revision = 1};
    // The busy scene's type: every term of the light, the images and the marker.
    app.interaction.scene.lighting.renderingType = 7;

    const auto choose = [](const SurfaceScene& scene) {
        app.interaction.scene.surface = scene.surface;
        app.interaction.scene.shading = scene.shading;
    };
    // Warm-up: each mesh uploaded, llvmpipe's shader variants compiled.
    for (const SurfaceScene& scene : surfaceScenes) {
        choose(scene);
        wallPerFrame(window, run, framesPerBlock());
    }
    double totals[sceneCount] = {};
    int frames = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds(); ++round) {
            for (int k = 0; k < sceneCount; ++k) {
                // Each round starts one scene further on: round 0 runs 0, 1, 2, 3, 4 and round 1
                // runs 1, 2, 3, 4, 0. A slow drift of the machine is thus spread over the scenes.
                const int index = (k + round) % sceneCount;
                choose(surfaceScenes[index]);
                totals[index] += wallPerFrame(window, run, framesPerBlock());
            }
            // Added once a round, not once a scene, so this is the number of frames each scene has
            // drawn: 2 rounds of 5-frame blocks make 10, and a total of 200 ms is then 20 ms per
            // frame.
            frames += framesPerBlock();
        }
    }
    surfaceTable.clear();
    for (int index = 0; index < sceneCount; ++index) {
        surfaceTable.push_back({surfaceScenes[index].name, totals[index] / frames, totals[index] / totals[0]});
        state.counters[std::string(surfaceScenes[index].name) + "/quads"] = totals[index] / totals[0];
    }
    app.interaction = startInteraction;
    app.model = {.mesh = {}, .revision = 0};
    shutDown(run);
}

// Starts the program afresh in each iteration and takes the median; one failed start ends the
// benchmark and leaves the earlier figure as it was.
void BM_LargeModelFirstFrame(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        const FirstFrameRun r = timeToFirstFrame(CANDLEWORK_RUNTIME_DIR "/candlework_basic_lighting",
                                                 CANDLEWORK_RUNTIME_DIR, 60, {"--model", largeModelFile().string()});
        if (r.milliseconds < 0 || r.exitCode != 0) {
            state.SkipWithError("the program with the large model showed no first frame, or did not close cleanly");
            return;
        }
        times.push_back(r.milliseconds);
    }
    largeModelFirstFrameMilliseconds = median(times);
    state.counters["first_frame_ms"] = largeModelFirstFrameMilliseconds;
}

// The two parts depend on different benchmarks, so either can be printed without the other.
void printSurfaceTable() {
    if (!surfaceTable.empty()) {
        std::printf("\nMeshes, wall time per frame in rendering type 7 (%d rounds of alternating %d-frame blocks):\n",
                    rounds(), framesPerBlock());
        std::printf("  %-24s %10s %10s\n", "mesh", "ms", "/ quads");
        for (const SurfaceRow& row : surfaceTable) {
            std::printf("  %-24s %10.2f %10.3f\n", row.name, row.wallMilliseconds, row.perQuads);
        }
        std::printf("  %-58s %8.1f ms\n", "reading the 400,000-triangle model (in process)", modelReadMilliseconds);
    }
    if (largeModelFirstFrameMilliseconds >= 0) {
        std::printf("  %-58s %8.1f ms   goal <= %.0f ms %s\n",
                    "the program with that model: start to first frame (median)", largeModelFirstFrameMilliseconds,
                    largeModelGoalMilliseconds,
                    largeModelFirstFrameMilliseconds <= largeModelGoalMilliseconds ? "met" : "MISSED");
    }
}
