//  variant_bench.h
//  The cost of the ways of drawing a frame: the control panel, compare mode
//  and the term views, each against the frame without it.
#pragma once

#include <benchmark/benchmark.h>

void BM_VariantTable(benchmark::State& state);

// The table of the last BM_VariantTable run, if it ran.
void printVariantTable();
