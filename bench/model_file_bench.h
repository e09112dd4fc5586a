//  model_file_bench.h
//  The slowest model files within the size limit: each kind written at the
//  limit and read (or refused) as the program reads a model, against the
//  large-model goal.
#pragma once

#include <benchmark/benchmark.h>

void BM_WorstModelFiles(benchmark::State& state);

// The figures of the last run, if it ran.
void printWorstModelFileTable();
