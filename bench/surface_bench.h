//  surface_bench.h
//  The meshes made at run time: the frame's time with the sphere, the torus
//  and a large model against the quads, and a large model's loading and its
//  time to the first frame on screen.
#pragma once

#include <benchmark/benchmark.h>

void BM_SurfaceFrames(benchmark::State& state);
void BM_LargeModelFirstFrame(benchmark::State& state);

// The figures of the last runs, if they ran.
void printSurfaceTable();
