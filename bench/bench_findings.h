//  bench_findings.h
//  What the benchmark's parts share: the settings from its command line, the
//  figures each measurement keeps for the closing summary, the clock and the
//  link check they all use, and the program's start-up in the benchmark.
#pragma once

#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "entry/program.h"
#include "gl/gl.h"

struct GLFWwindow;

struct Settings {
    int rounds = 10;                // alternations of the frame kinds
    int framesPerBlock = 200;       // frames of one kind in a row
    int ownFramesFactor = 20;       // the no-op GL frame is short: run more of it
    int startupRuns = 10;           // start-ups of each program
    int shaderPairs = 10;           // alternating pairs of blocks per scene of the shader table
    int shaderFramesPerBlock = 50;  // frames of one shader pair in a row
    bool shaderBusyOnly = false;    // the shader table's busy scene alone, for quick trials
    int variantPairs = 20;          // alternating pairs of blocks per row of the table of ways of drawing
    int variantFramesPerBlock = 50;
    int variantStretchesPerBlock = 5;  // a pair's blocks take turns in stretches of frames
    std::string variantRows;           // only the rows whose name holds this, for quick trials
    bool checkAllocations = false;
};
extern Settings settings;

struct FrameFindings {
    bool measured = false;
    double realPerFloor = 0;
    double realPerInstanced = 0;
    double ownShareOfCpu = 0;
    double ownShareOfWall = 0;
    double realAllocationsPerFrame = 0;
    double realMainThreadAllocationsPerFrame = 0;
    double ownAllocationsPerFrame = 0;
};

struct StartupFindings {
    bool measured = false;
    double realMilliseconds = 0;
    double floorMilliseconds = 0;
};

struct StepFindings {
    bool measured = false;
    double shaderMilliseconds = 0;
    double decodeMilliseconds = 0;
};

extern FrameFindings startSceneFindings;
extern FrameFindings busySceneFindings;
extern StartupFindings startupFindings;
extern StepFindings stepFindings;

double median(std::vector<double> values);

// A clock's reading in nanoseconds: CLOCK_MONOTONIC for wall time,
// CLOCK_PROCESS_CPUTIME_ID for the process's CPU time, llvmpipe's threads included.
double nowNanoseconds(clockid_t clock);

// Whether the program object linked: ShaderProgram only prints a failure, and
// a figure drawn with an unlinked program would mean nothing.
bool programLinked(GLuint programId);

// How the benchmark starts the program: its own window, from the run
// directory, the working directory the benchmark gives itself.
inline const ProgramStart benchedStart{.window = programWindow, .vsync = false, .dataDir = ""};

// The program as it starts (startProgram), in the benchmark's process. None,
// with the benchmark skipped and told why, when no window opens.
std::optional<StartedProgram> startProgramOrSkip(benchmark::State& state);
