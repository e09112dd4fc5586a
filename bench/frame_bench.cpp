//  frame_bench.cpp
//  The frame's cost: the program's own frame in alternating blocks against a
//  frame that only clears and swaps, against the same scene drawn with cached
//  locations and one instanced draw, and against itself with GL as no-ops
//  (our own code's share and its allocations). The panel and compare mode
//  are measured in variant_bench.cpp.
#include <time.h>

#include <cstdint>
#include <utility>

#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "bench/bench_findings.h"
#include "bench/counting_allocator.h"
#include "bench/frame_bench.h"
#include "bench/instanced_renderer.h"
#include "bench/noop_gl.h"
#include "decisions/run_data.h"
#include "entry/process_state.h"
#include "entry/program.h"
#include "gl/gl.h"
#include "platform/callbacks.h"

namespace {

// --- The frame kinds ------------------------------------------------------------

enum class FrameKind { Floor, Real, Instanced, OwnCode };

struct FrameScene {
    GLFWwindow* window;
    RunResources run;
    InstancedRenderer instanced;
};

// The program's own pass of the frame loop.
void realFrame(FrameScene& scene) {
    runFrame(scene.window, scene.run);
}

// The least a frame can be: clear and show it.
void floorFrame(FrameScene& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(scene.window);
}

// The program's pass with the instanced renderer in place of renderFrame.
void instancedFrame(FrameScene& scene) {
    advanceFrameClock(app.frameClock, static_cast<float>(glfwGetTime()));
    applyHeldMovementKeys(scene.window, app.frameClock.deltaTime);
    renderInstancedFrame(scene.instanced, scene.run,
                         {.camera = app.camera,
                          .settings = app.interaction.scene,
                          .aspect = app.projectionAspect,
                          .clock = glfwGetTime,
                          .model = &app.model,
                          .front = std::nullopt});
    glfwSwapBuffers(scene.window);
    glfwPollEvents();
}

// The program's own share of the frame: everything up to the swap, with GL
// loaded as no-ops (see runBlock).
void ownCodeFrame(FrameScene& scene) {
    drawFrame(scene.window, scene.run);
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

BlockTotals runBlock(FrameKind kind, FrameScene& scene, int frames) {
    void (*frame)(FrameScene&) = nullptr;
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

}  // namespace

void BM_Frame(benchmark::State& state, SceneChoice choice) {
    std::optional<StartedProgram> started = startProgramOrSkip(state);
    if (!started) {
        return;
    }
    FrameScene scene{started->window, std::move(started->run), {}};
    scene.instanced = createInstancedRenderer(CANDLEWORK_BENCH_SOURCE_DIR "/instanced_shader.vs", fragmentShaderName);
    if (!programLinked(scene.instanced.programId) || !programLinked(scene.run.lightingShader.pairAsItIs().programId)) {
        state.SkipWithError("a shader program did not link");
        shutDown(scene.run);
        return;
    }

    const InteractionState startInteraction = app.interaction;
    app.interaction.scene.cubeMeshSelected = choice.cubeMeshSelected;
    app.interaction.scene.lighting.renderingType = choice.renderingType;

    const FrameKind kinds[] = {FrameKind::Floor, FrameKind::Real, FrameKind::Instanced, FrameKind::OwnCode};
    constexpr int kindCount = sizeof kinds / sizeof kinds[0];
    const auto framesOf = [](FrameKind kind) {
        return kind == FrameKind::OwnCode ? settings.framesPerBlock * settings.ownFramesFactor
                                          : settings.framesPerBlock;
    };
    // Warm-up: llvmpipe compiles its shader variants on first use.
    for (const FrameKind kind : kinds) {
        runBlock(kind, scene, framesOf(kind));
    }
    BlockTotals totals[kindCount];
    for (auto _ : state) {
        // Each round runs every kind once, starting one kind further on, so
        // none is always first after another.
        for (int round = 0; round < settings.rounds; ++round) {
            for (int k = 0; k < kindCount; ++k) {
                const int index = (k + round) % kindCount;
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

    app.interaction = startInteraction;
    shutDown(scene.run);
}
