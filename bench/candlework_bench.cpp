//  candlework_bench.cpp
//  Where a frame's time goes, and what start-up costs: the program's frame
//  against the least a frame can be and against a quicker way to draw the
//  same scene, its allocations and its own CPU time per frame, and its time
//  to the first frame against a program that only opens the window.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include "app/frame_clock.h"
#include "app/input.h"
#include "bench/counting_allocator.h"
#include "bench/first_frame_watch.h"
#include "bench/instanced_renderer.h"
#include "bench/noop_gl.h"
#include "render/gl.h"
#include "render/mesh.h"
#include "render/shader_program.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/frame_renderer.h"

namespace {

// --- Settings ------------------------------------------------------------------

// llvmpipe's rasteriser threads, unless the environment says otherwise: two
// fit the smallest machine this project runs on, so figures from different
// machines compare.
constexpr const char* defaultRasteriserThreads = "2";

struct Settings {
    int rounds = 10;           // alternations of the frame kinds
    int framesPerBlock = 200;  // frames of one kind in a row
    int ownFramesFactor = 20;  // the no-op GL frame is short: run more of it
    int startupRuns = 10;      // start-ups of each program
    bool checkAllocations = false;
};
Settings settings;

// --- Measurements kept for the summary ------------------------------------------

struct FrameFindings {
    bool measured = false;
    double realPerFloor = 0;
    double realPerInstanced = 0;
    double ownShareOfCpu = 0;
    double ownShareOfWall = 0;
    double realAllocationsPerFrame = 0;
    double realMainThreadAllocationsPerFrame = 0;
    double ownAllocationsPerFrame = 0;
};

struct StartupFindings {
    bool measured = false;
    double realMilliseconds = 0;
    double floorMilliseconds = 0;
};

struct StepFindings {
    bool measured = false;
    double shaderMilliseconds = 0;
    double decodeMilliseconds = 0;
};

FrameFindings startSceneFindings;
FrameFindings busySceneFindings;
StartupFindings startupFindings;
StepFindings stepFindings;

// --- Clocks ------------------------------------------------------------------------

double nowNanoseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// --- The program's window and resources --------------------------------------------

// Start-up steps 1 to 6 as the program takes them.
GLFWwindow* openProgramWindow() {
    if (!glfwInit()) {
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* window = glfwCreateWindow(800, 600, "Candlework_Basic_Lighting", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        glfwTerminate();
        return nullptr;
    }
    glEnable(GL_DEPTH_TEST);
    return window;
}

// --- The frame kinds ------------------------------------------------------------

enum class FrameKind { Floor, Real, Instanced, OwnCode };

struct FrameScene {
    GLFWwindow* window;
    GLuint programId;
    MeshHandles meshes;
    TextureHandles textures;
    FrameConstants constants;
    InstancedRenderer instanced;
};

// The program's loop body. The clock step is main's too, though the movement
// step, renderFrame, the swap and the poll are what the frame is made of.
void realFrame(const FrameScene& scene) {
    advanceFrameClock(static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(scene.window, deltaTime);
    renderFrame(scene.programId, scene.meshes, scene.textures, scene.constants, camera, interaction, projectionAspect);
    glfwSwapBuffers(scene.window);
    glfwPollEvents();
}

// The least a frame can be: clear and show it.
void floorFrame(const FrameScene& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(scene.window);
}

void instancedFrame(const FrameScene& scene) {
    advanceFrameClock(static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(scene.window, deltaTime);
    renderInstancedFrame(scene.instanced, scene.meshes, scene.textures, scene.constants, camera, interaction,
                         projectionAspect);
    glfwSwapBuffers(scene.window);
    glfwPollEvents();
}

// The program's own share of the frame: everything up to the swap, with GL
// loaded as no-ops (see runBlock).
void ownCodeFrame(const FrameScene& scene) {
    advanceFrameClock(static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(scene.window, deltaTime);
    renderFrame(scene.programId, scene.meshes, scene.textures, scene.constants, camera, interaction, projectionAspect);
}

struct BlockTotals {
    double frames = 0;
    double wallNanoseconds = 0;
    double processCpuNanoseconds = 0;
    double processAllocations = 0;
    double mainThreadAllocations = 0;

    void add(const BlockTotals& block) {
        frames += block.frames;
        wallNanoseconds += block.wallNanoseconds;
        processCpuNanoseconds += block.processCpuNanoseconds;
        processAllocations += block.processAllocations;
        mainThreadAllocations += block.mainThreadAllocations;
    }
    double framesPerSecond() const {
        return frames * 1e9 / wallNanoseconds;
    }
    double wallPerFrame() const {
        return wallNanoseconds / frames;
    }
    double cpuPerFrame() const {
        return processCpuNanoseconds / frames;
    }
};

BlockTotals runBlock(FrameKind kind, const FrameScene& scene, int frames) {
    void (*frame)(const FrameScene&) = nullptr;
    switch (kind) {
        case FrameKind::Floor:
            frame = floorFrame;
            break;
        case FrameKind::Real:
            frame = realFrame;
            break;
        case FrameKind::Instanced:
            frame = instancedFrame;
            break;
        case FrameKind::OwnCode:
            frame = ownCodeFrame;
            loadNoopGL();
            break;
    }
    const double wallStart = nowNanoseconds(CLOCK_MONOTONIC);
    const double cpuStart = nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    const std::uint64_t processStart = processAllocations();
    const std::uint64_t threadStart = threadAllocations();
    for (int i = 0; i < frames; ++i) {
        frame(scene);
    }
    glFinish();  // nothing of this block is left for the next one
    BlockTotals block;
    block.frames = frames;
    block.wallNanoseconds = nowNanoseconds(CLOCK_MONOTONIC) - wallStart;
    block.processCpuNanoseconds = nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    block.processAllocations = static_cast<double>(processAllocations() - processStart);
    block.mainThreadAllocations = static_cast<double>(threadAllocations() - threadStart);
    if (kind == FrameKind::OwnCode) {
        gladLoadGL(glfwGetProcAddress);
    }
    return block;
}

// --- Benchmarks ------------------------------------------------------------------

// The scenes measured: the one the program starts with, and the busiest one
// (cubes, the light marker, the last rendering type).
struct SceneChoice {
    int cubeMeshSelected;
    int renderingType;
    FrameFindings* findings;
};

void BM_Frame(benchmark::State& state, SceneChoice choice) {
    GLFWwindow* window = openProgramWindow();
    if (window == nullptr) {
        state.SkipWithError("no window with an OpenGL 3.3 core context");
        return;
    }
    // Start-up steps 8 to 14, as the program takes them.
    const ShaderProgram shader("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs");
    FrameScene scene{window, shader.programId, createMeshes(), {}, {}, {}};
    scene.textures = loadTextures();
    bindSamplerUnits(shader);
    glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
    installInputCallbacks(window);
    scene.constants = prepareFrameConstants();
    scene.instanced = createInstancedRenderer(CANDLEWORK_BENCH_SOURCE_DIR "/instanced_shader.vs",
                                              "Candlework_Basic_Lighting_shader.fs");

    const InteractionState startInteraction = interaction;
    interaction.cubeMeshSelected = choice.cubeMeshSelected;
    interaction.lighting.renderingType = choice.renderingType;

    const FrameKind kinds[] = {FrameKind::Floor, FrameKind::Real, FrameKind::Instanced, FrameKind::OwnCode};
    const auto framesOf = [](FrameKind kind) {
        return kind == FrameKind::OwnCode ? settings.framesPerBlock * settings.ownFramesFactor
                                          : settings.framesPerBlock;
    };
    // Warm-up: llvmpipe compiles its shader variants on first use.
    for (const FrameKind kind : kinds) {
        runBlock(kind, scene, framesOf(kind));
    }
    BlockTotals totals[4];
    for (auto _ : state) {
        // Each round runs every kind once, starting one kind further on, so
        // none is always first after another.
        for (int round = 0; round < settings.rounds; ++round) {
            for (int k = 0; k < 4; ++k) {
                const int index = (k + round) % 4;
                totals[index].add(runBlock(kinds[index], scene, framesOf(kinds[index])));
            }
        }
    }
    const BlockTotals& floor = totals[0];
    const BlockTotals& real = totals[1];
    const BlockTotals& instanced = totals[2];
    const BlockTotals& own = totals[3];

    FrameFindings& f = *choice.findings;
    f.measured = true;
    f.realPerFloor = real.framesPerSecond() / floor.framesPerSecond();
    f.realPerInstanced = real.framesPerSecond() / instanced.framesPerSecond();
    f.ownShareOfCpu = own.cpuPerFrame() / real.cpuPerFrame();
    f.ownShareOfWall = own.wallPerFrame() / real.wallPerFrame();
    f.realAllocationsPerFrame = real.processAllocations / real.frames;
    f.realMainThreadAllocationsPerFrame = real.mainThreadAllocations / real.frames;
    f.ownAllocationsPerFrame = own.processAllocations / own.frames;

    state.counters["floor_fps"] = floor.framesPerSecond();
    state.counters["real_fps"] = real.framesPerSecond();
    state.counters["instanced_fps"] = instanced.framesPerSecond();
    state.counters["real/floor"] = f.realPerFloor;
    state.counters["real/instanced"] = f.realPerInstanced;
    state.counters["floor_cpu_us"] = floor.cpuPerFrame() / 1e3;
    state.counters["real_cpu_us"] = real.cpuPerFrame() / 1e3;
    state.counters["own_us"] = own.wallPerFrame() / 1e3;
    state.counters["own/cpu"] = f.ownShareOfCpu;
    state.counters["own/wall"] = f.ownShareOfWall;
    state.counters["allocs_real"] = f.realAllocationsPerFrame;
    state.counters["allocs_floor"] = floor.processAllocations / floor.frames;
    state.counters["allocs_instanced"] = instanced.processAllocations / instanced.frames;
    state.counters["allocs_real_main"] = f.realMainThreadAllocationsPerFrame;
    state.counters["allocs_floor_main"] = floor.mainThreadAllocations / floor.frames;
    state.counters["allocs_own"] = f.ownAllocationsPerFrame;

    interaction = startInteraction;
    deleteMeshes(scene.meshes);
    glfwTerminate();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    std::vector<double> real;
    std::vector<double> floor;
    int badExits = 0;
    for (auto _ : state) {
        // The first pair warms the file cache and the driver's shader cache.
        for (int run = -1; run < settings.startupRuns; ++run) {
            // Alternate which program goes first.
            for (int k = 0; k < 2; ++k) {
                const bool realTurn = (k + run) % 2 == 0;
                const FirstFrameRun r = realTurn
                                            ? timeToFirstFrame(CANDLEWORK_RUNTIME_DIR "/candlework_basic_lighting",
                                                               CANDLEWORK_RUNTIME_DIR, 30)
                                            : timeToFirstFrame(CANDLEWORK_STARTUP_FLOOR, CANDLEWORK_RUNTIME_DIR, 30);
                if (r.milliseconds < 0 || r.exitCode != 0) {
                    ++badExits;
                    continue;
                }
                if (run >= 0) {
                    (realTurn ? real : floor).push_back(r.milliseconds);
                }
            }
        }
    }
    if (real.empty() || floor.empty() || badExits != 0) {
        state.SkipWithError("a program's first frame did not show, or it did not close cleanly");
        return;
    }
    startupFindings.measured = true;
    startupFindings.realMilliseconds = median(real);
    startupFindings.floorMilliseconds = median(floor);
    state.counters["real_ms"] = startupFindings.realMilliseconds;
    state.counters["floor_ms"] = startupFindings.floorMilliseconds;
    state.counters["real/floor"] = startupFindings.realMilliseconds / startupFindings.floorMilliseconds;
}

// Main's start-up reproduced in this process with every step timed; each
// iteration starts from an uninitialised window library.
void BM_StartupSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::vector<double> window, shader, meshes, textures, decode, firstFrame, steadyFrame;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GLFWwindow* w = openProgramWindow();
        if (w == nullptr) {
            state.SkipWithError("no window with an OpenGL 3.3 core context");
            return;
        }
        const auto t1 = Clock::now();
        const ShaderProgram program("Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs");
        const auto t2 = Clock::now();
        const MeshHandles meshHandles = createMeshes();
        const auto t3 = Clock::now();
        const TextureHandles textureHandles = loadTextures();
        const auto t4 = Clock::now();
        bindSamplerUnits(program);
        glClearColor(0.2f, 0.3f, 0.3f, 1.0f);
        installInputCallbacks(w);
        const FrameConstants constants = prepareFrameConstants();
        const FrameScene scene{w, program.programId, meshHandles, textureHandles, constants, {}};
        const auto t5 = Clock::now();
        realFrame(scene);
        glFinish();
        const auto t6 = Clock::now();
        realFrame(scene);
        glFinish();
        const auto t7 = Clock::now();

        // The decoding inside loadTextures, on its own: the same two files
        // with the same flip.
        stbi_set_flip_vertically_on_load(1);
        int width = 0, height = 0, channels = 0;
        const auto d0 = Clock::now();
        stbi_uc* first = stbi_load("resources/image_icon1.jpg", &width, &height, &channels, 0);
        stbi_uc* second = stbi_load("resources/image_icon2_w_transparency.png", &width, &height, &channels, 0);
        const auto d1 = Clock::now();
        stbi_image_free(first);
        stbi_image_free(second);

        deleteMeshes(meshHandles);
        glfwTerminate();
        window.push_back(ms(t0, t1));
        shader.push_back(ms(t1, t2));
        meshes.push_back(ms(t2, t3));
        textures.push_back(ms(t3, t4));
        firstFrame.push_back(ms(t5, t6));
        steadyFrame.push_back(ms(t6, t7));
        decode.push_back(ms(d0, d1));
    }
    stepFindings.measured = true;
    stepFindings.shaderMilliseconds = median(shader);
    stepFindings.decodeMilliseconds = median(decode);
    state.counters["window_ms"] = median(window);
    state.counters["shader_ms"] = stepFindings.shaderMilliseconds;
    state.counters["meshes_ms"] = median(meshes);
    state.counters["textures_ms"] = median(textures);
    state.counters["decode_ms"] = stepFindings.decodeMilliseconds;
    state.counters["frame1_ms"] = median(firstFrame);
    state.counters["frame2_ms"] = median(steadyFrame);
}

// --- Summary -------------------------------------------------------------------

void reportGoal(const char* what, double value, const char* comparison, double goal, bool met) {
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
    reportGoal("allocations per frame of our own code (GL as no-ops)", f.ownAllocationsPerFrame, "==", 0,
               f.ownAllocationsPerFrame == 0);
    std::printf("  %-58s %8.3f   (the GL driver's and Xlib's; see allocs_floor)\n",
                "allocations per real frame, whole process", f.realAllocationsPerFrame);
    reportGoal("our own code's CPU time / the real frame's CPU time, in %", 100 * f.ownShareOfCpu, "<", 5,
               f.ownShareOfCpu < 0.05);
}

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
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* name) -> const char* {
            const std::size_t length = std::strlen(name);
            return argument.compare(0, length, name) == 0 ? argv[i] + length : nullptr;
        };
        if (const char* v = value("--rounds=")) {
            settings.rounds = std::max(1, std::atoi(v));
        } else if (const char* v = value("--frames=")) {
            settings.framesPerBlock = std::max(1, std::atoi(v));
        } else if (const char* v = value("--startup_runs=")) {
            settings.startupRuns = std::max(1, std::atoi(v));
        } else if (argument == "--check_allocations") {
            settings.checkAllocations = true;
        } else {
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
    setenv("LP_NUM_THREADS", defaultRasteriserThreads, 0);
    // The program reads its shaders and images from its working directory.
    if (chdir(CANDLEWORK_RUNTIME_DIR) != 0) {
        std::perror(CANDLEWORK_RUNTIME_DIR);
        return 1;
    }
    readSettings(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
    if (GLFWwindow* probe = openProgramWindow()) {
        benchmark::AddCustomContext("GL_RENDERER", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        benchmark::AddCustomContext("GL_VERSION", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        glfwDestroyWindow(probe);
        glfwTerminate();
    }

    benchmark::RegisterBenchmark("Frame/start_scene", BM_Frame, SceneChoice{0, 1, &startSceneFindings})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/busy_scene", BM_Frame, SceneChoice{1, 7, &busySceneFindings})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/first_frame", BM_StartupToFirstFrame)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/steps", BM_StartupSteps)
        ->Iterations(settings.startupRuns)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();

    if (settings.checkAllocations) {
        // A count, not a timing: our own per-frame code, run without the
        // driver, must not allocate at all.
        for (const FrameFindings* f : {&startSceneFindings, &busySceneFindings}) {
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
