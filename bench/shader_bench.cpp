//  shader_bench.cpp
//  The program's frame drawn with its own shader pair and with a minimal
//  Phong pair: the same frame and calls, only the program object differs.
//  Blocks of frames alternate, each pair of blocks in the other order from
//  the one before, and each figure is the process's CPU time per frame.
#include "bench/shader_bench.h"

#include <time.h>

#include <cstdio>
#include <vector>

#include "bench/bench_findings.h"
#include "entry/process_state.h"
#include "entry/program.h"
#include "gl/gl.h"

namespace {

struct ShaderRow {
    int cubeMeshSelected;
    int renderingType;
    double oursMicroseconds;     // median over the pairs
    double minimalMicroseconds;  // median over the pairs
    double minimalPerOurs;       // median of the pairs' ratios
};

std::vector<ShaderRow> shaderTable;

// CPU time per frame, in microseconds, of a block of the program's frames.
double cpuPerFrame(GLFWwindow* window, RunResources& run, int frames) {
    const double start = nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        runFrame(window, run);
    }
    glFinish();  // nothing of this block is left for the next one
    return (nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - start) / frames / 1e3;
}

}  // namespace

void BM_ShaderTable(benchmark::State& state) {
    std::optional<StartedProgram> started = startProgramOrSkip(state);
    if (!started) {
        return;
    }
    GLFWwindow* window = started->window;
    RunResources& ours = started->run;
    RunResources minimal = ours;
    minimal.lightingShader = LightingShader(CANDLEWORK_BENCH_SOURCE_DIR "/minimal_phong.vs",
                                            CANDLEWORK_BENCH_SOURCE_DIR "/minimal_phong.fs");
    bindSamplerUnits(minimal.lightingShader.pairAsItIs());
    if (!programLinked(ours.lightingShader.pairAsItIs().programId) ||
        !programLinked(minimal.lightingShader.pairAsItIs().programId)) {
        state.SkipWithError("a shader program did not link");
        shutDown(ours);
        return;
    }

    const InteractionState startInteraction = app.interaction;
    shaderTable.clear();
    for (auto _ : state) {
        // The busy scene, cubes with type 7, comes last either way.
        for (int cubes = settings.shaderBusyOnly ? 1 : 0; cubes <= 1; ++cubes) {
            for (int type = settings.shaderBusyOnly ? 7 : 1; type <= 7; ++type) {
                app.interaction.scene.cubeMeshSelected = cubes;
                app.interaction.scene.lighting.renderingType = type;
                // Warm-up: llvmpipe compiles its shader variants on first use.
                cpuPerFrame(window, ours, settings.shaderFramesPerBlock);
                cpuPerFrame(window, minimal, settings.shaderFramesPerBlock);
                std::vector<double> oursTimes;
                std::vector<double> minimalTimes;
                std::vector<double> ratios;
                for (int pair = 0; pair < settings.shaderPairs; ++pair) {
                    double o = 0;
                    double m = 0;
                    if (pair % 2 == 0) {
                        o = cpuPerFrame(window, ours, settings.shaderFramesPerBlock);
                        m = cpuPerFrame(window, minimal, settings.shaderFramesPerBlock);
                    } else {
                        m = cpuPerFrame(window, minimal, settings.shaderFramesPerBlock);
                        o = cpuPerFrame(window, ours, settings.shaderFramesPerBlock);
                    }
                    oursTimes.push_back(o);
                    minimalTimes.push_back(m);
                    ratios.push_back(m / o);
                }
                shaderTable.push_back({cubes, type, median(oursTimes), median(minimalTimes), median(ratios)});
            }
        }
    }
    const ShaderRow& busy = shaderTable.back();
    state.counters["busy_ours_cpu_us"] = busy.oursMicroseconds;
    state.counters["busy_minimal_cpu_us"] = busy.minimalMicroseconds;
    state.counters["busy_minimal/ours"] = busy.minimalPerOurs;

    app.interaction = startInteraction;
    shutDown(ours);
}

void printShaderTable() {
    if (shaderTable.empty()) {
        return;
    }
    std::printf("\nShader pair, process CPU time per frame (medians of %d alternating pairs of %d-frame blocks):\n",
                settings.shaderPairs, settings.shaderFramesPerBlock);
    std::printf("  %-6s %-4s %12s %12s %14s\n", "mesh", "type", "ours us", "minimal us", "minimal/ours");
    for (const ShaderRow& row : shaderTable) {
        std::printf("  %-6s %-4d %12.0f %12.0f %14.3f\n", row.cubeMeshSelected != 0 ? "cubes" : "quads",
                    row.renderingType, row.oursMicroseconds, row.minimalMicroseconds, row.minimalPerOurs);
    }
    const ShaderRow& busy = shaderTable.back();
    std::printf("  %-58s %8.3f   goal >= 1.00 %s\n", "busy scene (cubes, type 7): minimal / ours", busy.minimalPerOurs,
                busy.minimalPerOurs >= 1.0 ? "met" : "MISSED");
}
