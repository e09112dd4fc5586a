//  shader_bench.h
//  The shader pair's cost: the program's frame with its own pair against the
//  same frame with a minimal Phong pair, for every rendering type and mesh.
#pragma once

#include <benchmark/benchmark.h>

void BM_ShaderTable(benchmark::State& state);

// The table of the last BM_ShaderTable run, if it ran.
void printShaderTable();
