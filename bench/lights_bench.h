//  lights_bench.h
//  What several lights cost in the busy scene: 1, 2, 4 and 8 point lights
//  with falloff and 8 lights of mixed kinds, each against one point light
//  with falloff, with the cost of each light added.
#pragma once

#include <benchmark/benchmark.h>

void BM_LightsTable(benchmark::State& state);

// The table of the last BM_LightsTable run, if it ran.
void printLightsTable();
