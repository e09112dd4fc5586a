//  frame_bench.h
//  The frame's cost in two scenes, registered by the benchmark's main.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/bench_findings.h"

// The scenes measured: the one the program starts with, and the busiest one
// (cubes, the light marker, the last rendering type).
struct SceneChoice {
    int cubeMeshSelected;
    int renderingType;
    FrameFindings* findings;
};

void BM_Frame(benchmark::State& state, SceneChoice choice);
