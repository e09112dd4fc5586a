//  startup_bench.h
//  Start-up's cost: the time from process start to the first frame on screen
//  against a program that only opens the window, and the steps of start-up.
#pragma once

#include <benchmark/benchmark.h>

void BM_StartupToFirstFrame(benchmark::State& state);
void BM_StartupSteps(benchmark::State& state);
