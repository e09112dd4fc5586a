//  candlework_bench.cpp
//  Where a frame's time goes, and what start-up costs: the benchmark's
//  command line, the runs it registers (frame_bench.cpp, variant_bench.cpp, lights_bench.cpp,
//  shader_bench.cpp, startup_bench.cpp, surface_bench.cpp,
//  model_file_bench.cpp) and the closing summary of the goals.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "bench/bench_findings.h"
#include "bench/counting_allocator.h"
#include "bench/frame_bench.h"
#include "bench/lights_bench.h"
#include "bench/model_file_bench.h"
#include "bench/shader_bench.h"
#include "bench/startup_bench.h"
#include "bench/surface_bench.h"
#include "bench/variant_bench.h"
#include "gl/gl.h"
#include "platform/window.h"

// Turns the command line into settings, runs the registered benchmarks and judges their figures
// against fixed goals. The globals here are the meeting point: readSettings fills settings, the
// benchmarks read it and leave their results in the findings, and printSummary and the allocation
// check read those afterwards. The order in main matters, because the environment, working
// directory and settings must be in place before a window opens or a benchmark is registered.
// Missed goals are only printed; a failed allocation check also changes the exit code.
Settings settings;
// The measured flag starts false, which is how the summary and the allocation check tell a scene
// that never ran from one whose figures are really zero.
FrameFindings startSceneFindings;
FrameFindings busySceneFindings;
StartupFindings startupFindings;
StepFindings stepFindings;

// Sorts its own copy, so the caller's order is kept. The list must hold at least one value, since
// an empty one has no middle to index. For 1, 2, 3, 10 the middle index is 2 and the result (2 +
// 3) / 2 = 2.5; for 1, 2, 10 it is 2.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A double holds whole nanoseconds exactly up to 2^53, about 104 days; beyond that the reading is
// rounded by a nanosecond or so. Callers subtract two readings of the same clock.
double nowNanoseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec);
}

bool programLinked(GLuint programId) {
    // Starting from 0 makes a query that GL rejects, and so leaves unwritten, count as not linked.
    GLint status = 0;
    glGetProgramiv(programId, GL_LINK_STATUS, &status);
    return status != 0;
}

// A caller must return at once on none: the state is already marked as skipped, and there is no
// window to draw in.
std::optional<StartedProgram> startProgramOrSkip(benchmark::State& state) {
    std::optional<StartedProgram> started = startProgram(benchedStart);
    if (!started) {
        state.SkipWithError("no window with an OpenGL 3.3 core context");
    }
    return started;
}

namespace {

// llvmpipe's rasteriser threads, unless the environment says otherwise: two
// fit the smallest machine this project runs on, so figures from different
// machines compare.
constexpr const char* defaultRasteriserThreads = "2";

// --- Summary -------------------------------------------------------------------

void reportGoal(const char* what, double value, const char* comparison, double goal, bool met) {
    // The verdict comes from the caller and is not worked out from the printed figures, which are
    // rounded and may be scaled: 0.8496 prints as 0.850 against a goal of 0.85 and is still
    // MISSED.
    std::printf("  %-58s %8.3f   goal %s %-5.2f %s\n", what, value, comparison, goal, met ? "met" : "MISSED");
}

void reportFrameGoals(const char* scene, const FrameFindings& f) {
    if (!f.measured) {
        return;
    }
    std::printf(" %s:\n", scene);
    reportGoal("real frame rate / clear-and-swap floor", f.realPerFloor, ">=", 0.85, f.realPerFloor >= 0.85);
    reportGoal("real frame rate / cached-uniform instanced frame", f.realPerInstanced, ">=", 0.90,
               f.realPerInstanced >= 0.90);
    // Comparing a double with 0 is exact here, because the figure is a whole count divided by the
    // frames. With the default settings, one allocation in 10 * 200 * 20 = 40000 frames gives
    // 0.000025, which prints as 0.000 but misses the goal.
    reportGoal("allocations per frame of our own code (GL as no-ops)", f.ownAllocationsPerFrame, "==", 0,
               f.ownAllocationsPerFrame == 0);
    std::printf("  %-58s %8.3f   (the GL driver's and Xlib's; see allocs_floor)\n",
                "allocations per real frame, whole process", f.realAllocationsPerFrame);
    // Shown in per cent but tested as a fraction: a share of 0.03 prints as 3.000 against 5.00.
    reportGoal("our own code's CPU time / the real frame's CPU time, in %", 100 * f.ownShareOfCpu, "<", 5,
               f.ownShareOfCpu < 0.05);
}

// Relies on main having set LP_NUM_THREADS, so getenv has a string to give to printf.
void printSummary() {
    std::printf("\nGoals (LP_NUM_THREADS=%s, allocations counted at %s):\n", std::getenv("LP_NUM_THREADS"),
                allocationCountCoverage());
    reportFrameGoals("start scene (ten quads, rendering type 1)", startSceneFindings);
    reportFrameGoals("busy scene (ten cubes and the light marker, rendering type 7)", busySceneFindings);
    if (startupFindings.measured) {
        const double real = startupFindings.realMilliseconds;
        std::printf(" start-up (process start to first frame on screen, medians):\n");
        std::printf("  %-58s %8.1f ms\n", "the program", real);
        std::printf("  %-58s %8.1f ms\n", "the floor program (window, context, one swap)",
                    startupFindings.floorMilliseconds);
        reportGoal("program / floor program", real / startupFindings.floorMilliseconds, "<=", 1.5,
                   real / startupFindings.floorMilliseconds <= 1.5);
        // Nested in the start-up block because the percentages are shares of the program's whole
        // start-up time: 30 ms of 200 ms prints as 15.0 %.
        if (stepFindings.measured) {
            std::printf("  %-58s %8.1f ms  (%.1f %%)\n", "of which building the shader program",
                        stepFindings.shaderMilliseconds, 100 * stepFindings.shaderMilliseconds / real);
            std::printf("  %-58s %8.1f ms  (%.1f %%)\n", "of which decoding the two images",
                        stepFindings.decodeMilliseconds, 100 * stepFindings.decodeMilliseconds / real);
        }
    }
}

// Takes the benchmark's own options out of argv; the rest go to the library.
void readSettings(int& argc, char** argv) {
    // Slot 0, the program's name, is kept.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Gives the text after the prefix, or null when the argument does not begin with it:
        // "--rounds=25" yields "25". The names include the equals sign, so a bare "--rounds" does
        // not match and stays in argv.
        const auto value = [&](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            return argument.compare(0, length, name) == 0 ? argv[i] + length : nullptr;
        };
        if (const char* v = value("--rounds=")) {
            // atoi turns text that is not a number into 0, and the lower bound raises that to 1,
            // so no count can be zero and later divisions by frames have something to divide by.
            settings.rounds = std::max(1, std::atoi(v));
        } else if (const char* v = value("--frames=")) {
            settings.framesPerBlock = std::max(1, std::atoi(v));
        } else if (const char* v = value("--startup_runs=")) {
            settings.startupRuns = std::max(1, std::atoi(v));
        } else if (const char* v = value("--shader_pairs=")) {
            settings.shaderPairs = std::max(1, std::atoi(v));
        } else if (const char* v = value("--shader_frames=")) {
            settings.shaderFramesPerBlock = std::max(1, std::atoi(v));
        } else if (const char* v = value("--variant_pairs=")) {
            settings.variantPairs = std::max(1, std::atoi(v));
        } else if (const char* v = value("--variant_frames=")) {
            settings.variantFramesPerBlock = std::max(1, std::atoi(v));
        } else if (const char* v = value("--variant_stretches=")) {
            settings.variantStretchesPerBlock = std::max(1, std::atoi(v));
        } else if (const char* v = value("--variant_rows=")) {
            settings.variantRows = v;
        } else if (argument == "--shader_scenes=busy") {
            settings.shaderBusyOnly = true;
        } else if (argument == "--check_allocations") {
            settings.checkAllocations = true;
        } else {
            // kept never passes i, so compacting in place overwrites only arguments already read.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
    // The program registers no error callback; the benchmark says why a window failed.
    glfwSetErrorCallback(
        [](int code, const char* description) { std::printf("GLFW error 0x%x: %s\n", code, description); });
    // The final 0 keeps a value already in the environment. This has to come before the first
    // context, as llvmpipe reads the variable when it starts up; programs launched for the
    // start-up timing inherit it.
    setenv("LP_NUM_THREADS", defaultRasteriserThreads, 0);
    // The program reads its shaders and images from its working directory.
    if (chdir(CANDLEWORK_RUNTIME_DIR) != 0) {
        std::perror(CANDLEWORK_RUNTIME_DIR);
        return 1;
    }
    // Must precede the library's check, which would reject these options as unrecognised, and the
    // registrations, one of which uses startupRuns.
    readSettings(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
    // This window serves only to read the driver's strings, which needs a current context, so they
    // are read before it is destroyed. If it fails to open, the run goes on without those two
    // lines.
    if (GLFWwindow* probe = openWindow(programWindow)) {
        benchmark::AddCustomContext("GL_RENDERER", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        benchmark::AddCustomContext("GL_VERSION", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        glfwDestroyWindow(probe);
        glfwTerminate();
    }

    // One iteration, because BM_Frame does its own rounds inside it. The time the library reports
    // therefore covers all the frame kinds together, 46000 frames with the default settings; the
    // figures to compare are in the counters.
    benchmark::RegisterBenchmark("Frame/start_scene", BM_Frame, SceneChoice{0, 1, &startSceneFindings})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/busy_scene", BM_Frame, SceneChoice{1, 7, &busySceneFindings})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/variants", BM_VariantTable)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/lights", BM_LightsTable)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Shader/table", BM_ShaderTable)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/first_frame", BM_StartupToFirstFrame)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/steps", BM_StartupSteps)
        ->Iterations(settings.startupRuns)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Surface/frames", BM_SurfaceFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Surface/large_model_first_frame", BM_LargeModelFirstFrame)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Models/worst_files", BM_WorstModelFiles)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    printVariantTable();
    printLightsTable();
    printShaderTable();
    printSurfaceTable();
    printWorstModelFileTable();

    if (settings.checkAllocations) {
        // A count, not a timing: our own per-frame code, run without the
        // driver, must not allocate at all.
        for (const FrameFindings* f : {&startSceneFindings, &busySceneFindings}) {
            // A filter that leaves out either scene ends here as well, so the check passes only
            // when both scenes were measured.
            if (!f->measured) {
                std::printf("allocation check failed: the frames could not be run\n");
                return 1;
            }
            if (f->ownAllocationsPerFrame != 0) {
                std::printf("allocation check failed: our own code allocates during a frame\n");
                return 1;
            }
        }
        std::printf("allocation check passed: no allocation by our own code in any frame\n");
    }
    return 0;
}
