//  startup_bench.cpp
//  Start-up's cost: the program's time from process start to its first frame
//  on screen against a program that only opens the window and clears it, and
//  the shares of its steps, timed in this process.
#include "bench/startup_bench.h"

#include <chrono>
#include <vector>

#include "bench/bench_findings.h"
#include "bench/first_frame_watch.h"
#include "decisions/run_data.h"
#include "entry/program.h"
#include "gl/gl.h"
#include "gl/lighting_shader.h"
#include "gl/texture.h"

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

// The program's start-up phases run in this process, each timed; each
// iteration starts from an uninitialised window library. Building the shader
// program and decoding the images are also timed on their own, since they
// are the steps of start-up that read files; resources_ms then includes a
// shader build that the driver has seen once.
void BM_StartupSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::vector<double> window, resources, shader, decode, firstFrame, steadyFrame;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GLFWwindow* w = openProgramWindow(benchedStart);
        if (w == nullptr) {
            state.SkipWithError("no window with an OpenGL 3.3 core context");
            return;
        }
        // The shader program on its own first, while the context is new, as
        // start-up builds it (the driver compiles faster a second time).
        const auto s0 = Clock::now();
        const LightingShader shaderAlone(vertexShaderName, fragmentShaderName);
        const auto s1 = Clock::now();
        const GLuint shaderAloneId = shaderAlone.pairAsItIs().programId;
        const bool shaderLinked = programLinked(shaderAloneId);
        glDeleteProgram(shaderAloneId);

        const auto t1 = Clock::now();
        RunResources run = startRun(w, benchedStart);
        const auto t2 = Clock::now();
        runFrame(w, run);
        glFinish();
        const auto t3 = Clock::now();
        runFrame(w, run);
        glFinish();
        const auto t4 = Clock::now();

        // loadTextures' decode step on the same two files, flipped as at start-up.
        const auto d0 = Clock::now();
        const DecodedImage first = decodeImage(firstImageName, 3);
        const DecodedImage second = decodeImage(secondImageName, 4);
        const auto d1 = Clock::now();
        freeDecodedImage(first);
        freeDecodedImage(second);

        shutDown(run);
        if (!shaderLinked) {
            state.SkipWithError("the shader program did not link");
            return;
        }
        window.push_back(ms(t0, s0));
        resources.push_back(ms(t1, t2));
        firstFrame.push_back(ms(t2, t3));
        steadyFrame.push_back(ms(t3, t4));
        shader.push_back(ms(s0, s1));
        decode.push_back(ms(d0, d1));
    }
    stepFindings.measured = true;
    stepFindings.shaderMilliseconds = median(shader);
    stepFindings.decodeMilliseconds = median(decode);
    state.counters["window_ms"] = median(window);
    state.counters["resources_ms"] = median(resources);
    state.counters["shader_ms"] = stepFindings.shaderMilliseconds;
    state.counters["decode_ms"] = stepFindings.decodeMilliseconds;
    state.counters["frame1_ms"] = median(firstFrame);
    state.counters["frame2_ms"] = median(steadyFrame);
}
