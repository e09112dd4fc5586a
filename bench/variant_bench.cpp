//  variant_bench.cpp
//  What a way of drawing costs against the frame without it: the control
//  panel open against closed, compare mode against a single view, the term
//  views against the full colour, linear light against the stored colours
//  (encoded by the framebuffer, and by the fragment stage as WebGL 2's is).
//  Each row times its two frames in pairs of blocks, and gives the median of
//  the pairs' ratios of wall time per frame, and of the process's processor
//  time per frame (all threads, llvmpipe's included). A pair's two blocks
//  are cut into stretches that take turns, each pair starting with the other
//  frame from the one before: a shared machine's other jobs come and go over
//  tens of milliseconds, a block's time, and so weigh on both blocks alike.
#include "bench/variant_bench.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_findings.h"
#include "entry/process_state.h"
#include "entry/program.h"
#include "gl/gl.h"

namespace {

// One way of drawing the program's frame.
struct FrameSetup {
    int cubeMeshSelected;
    int renderingType;
    TermView shownTerm;
    bool panelOpen;
    int compareType;              // the right half's, or 0 for a single view
    bool ambientChangesPerFrame;  // a value the panel shows changes in every frame
    ColorSpace colorSpace = ColorSpace::Stored;
    bool fragmentStageEncodes = false;  // linear light encoded by the fragment stage, as WebGL 2 must
};

struct VariantRow {
    const char* name;
    FrameSetup base;
    FrameSetup variant;
    double goal;  // the most variant / base may be, or 0 for none
};

// The table's short names for the views.
constexpr TermView all = TermView::All;
constexpr TermView ambient = TermView::Ambient;
constexpr TermView diffuse = TermView::Diffuse;
constexpr TermView specular = TermView::Specular;
constexpr TermView normals = TermView::Normals;
constexpr ColorSpace linear = ColorSpace::Linear;
constexpr bool inTheShader = true;

// clang-format off
const VariantRow variantRows[] = {
// name                                                   base: cubes type view   panel  cmp changing   variant: the same fields           goal
{"start scene: panel open / closed",                    {0, 1, all,      false, 0, false}, {0, 1, all,      true,  0, false}, 1.10},
{"busy scene: panel open / closed",                     {1, 7, all,      false, 0, false}, {1, 7, all,      true,  0, false}, 1.10},
{"busy scene, a value changing: panel open / closed",   {1, 7, all,      false, 0, true }, {1, 7, all,      true,  0, true }, 0},
{"quads, type 4: compare with 5 / single view",         {0, 4, all,      false, 0, false}, {0, 4, all,      false, 5, false}, 1.10},
{"busy scene: compare with 6 / single view",            {1, 7, all,      false, 0, false}, {1, 7, all,      false, 6, false}, 1.10},
{"busy scene: ambient alone / full colour",             {1, 7, all,      false, 0, false}, {1, 7, ambient,  false, 0, false}, 0},
{"busy scene: diffuse alone / full colour",             {1, 7, all,      false, 0, false}, {1, 7, diffuse,  false, 0, false}, 0},
{"busy scene: specular alone / full colour",            {1, 7, all,      false, 0, false}, {1, 7, specular, false, 0, false}, 0},
{"busy scene: normals / full colour",                   {1, 7, all,      false, 0, false}, {1, 7, normals,  false, 0, false}, 0},
// The variant's colour space and, for linear light, whether the shader encodes.
{"busy scene: linear light / stored colours",           {1, 7, all,      false, 0, false}, {1, 7, all, false, 0, false, linear},              1.10},
{"busy scene: linear, encoded in the shader / stored",  {1, 7, all,      false, 0, false}, {1, 7, all, false, 0, false, linear, inTheShader}, 0},
};
// clang-format on

struct VariantResult {
    const VariantRow* row;
    double baseMilliseconds;     // wall time, median over the pairs
    double variantMilliseconds;  // wall time, median over the pairs
    double variantPerBase;       // median of the pairs' ratios of wall time
    double cpuVariantPerBase;    // median of the pairs' ratios of processor time
};

std::vector<VariantResult> variantTable;

void apply(const FrameSetup& setup) {
    app.interaction.scene.cubeMeshSelected = setup.cubeMeshSelected;
    app.interaction.scene.lighting.renderingType = setup.renderingType;
    app.interaction.scene.shownTerm = setup.shownTerm;
    app.interaction.scene.colorSpace = setup.colorSpace;
    app.panel.open = setup.panelOpen;
    app.panel.compare = setup.compareType != 0;
    if (setup.compareType != 0) {
        app.panel.compareType = setup.compareType;
    }
}

struct BlockTime {
    double wallMilliseconds;  // per frame
    double cpuMilliseconds;   // per frame, the whole process's
};

// The times of a block's stretches so far, summed.
struct BlockTotals {
    double wallNanoseconds = 0;
    double cpuNanoseconds = 0;
    int frames = 0;
};

// Adds a stretch of the program's frames drawn one way to its block's
// totals. The stretch's first frame is not timed: in it the way of drawing
// takes effect (the panel, opened, is laid out once; the first linear frame
// makes the sRGB textures and asks whether the framebuffer encodes, and the
// stretch then picks its encoder).
void timeStretch(GLFWwindow* window, RunResources& run, const FrameSetup& setup, int frames, BlockTotals& block) {
    apply(setup);
    runFrame(window, run);
    if (setup.colorSpace == ColorSpace::Linear) {
        run.linearLight->framebufferEncodes = !setup.fragmentStageEncodes;
    }
    glFinish();
    const double start = nowNanoseconds(CLOCK_MONOTONIC);
    const double cpuStart = nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        if (setup.ambientChangesPerFrame) {
            app.interaction.scene.lighting.ambientIntensity = i % 2 == 0 ? 0.5f : 0.6f;
            app.framesSinceEvent = 0;  // as the key or the slider that changes it would
        }
        runFrame(window, run);
    }
    glFinish();  // nothing of this stretch is left for the next one
    block.wallNanoseconds += nowNanoseconds(CLOCK_MONOTONIC) - start;
    block.cpuNanoseconds += nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
    block.frames += frames;
}

BlockTime perFrame(const BlockTotals& block) {
    return {.wallMilliseconds = block.wallNanoseconds / block.frames / 1e6,
            .cpuMilliseconds = block.cpuNanoseconds / block.frames / 1e6};
}

struct PairTime {
    BlockTime base;
    BlockTime variant;
};

// A pair of blocks of the row's two frames, each cut into stretches that
// take turns, the first taken by the variant when variantFirst, and the
// order then mirrored (variant, base, base, variant, ...), so that neither
// block is always the later.
PairTime timePair(GLFWwindow* window, RunResources& run, const VariantRow& row, bool variantFirst) {
    const int stretches = settings.variantStretchesPerBlock;
    const int frames = std::max(1, settings.variantFramesPerBlock / stretches);
    BlockTotals base;
    BlockTotals variant;
    for (int turn = 0; turn < 2 * stretches; ++turn) {
        const bool variantsTurn = variantFirst == (turn % 4 == 0 || turn % 4 == 3);
        timeStretch(window, run, variantsTurn ? row.variant : row.base, frames, variantsTurn ? variant : base);
    }
    return {.base = perFrame(base), .variant = perFrame(variant)};
}

}  // namespace

void BM_VariantTable(benchmark::State& state) {
    std::optional<StartedProgram> started = startProgramOrSkip(state);
    if (!started) {
        return;
    }
    GLFWwindow* window = started->window;
    RunResources& run = started->run;
    if (!programLinked(run.lightingShader.pairAsItIs().programId)) {
        state.SkipWithError("the shader program did not link");
        shutDown(run);
        return;
    }
    const InteractionState startInteraction = app.interaction;
    const PanelState startPanel = app.panel;
    variantTable.clear();
    for (auto _ : state) {
        for (const VariantRow& row : variantRows) {
            if (std::string(row.name).find(settings.variantRows) == std::string::npos) {
                continue;
            }
            // Warm-up: llvmpipe compiles its shader variants on first use, and
            // the panel's library is set up on its first opening.
            timePair(window, run, row, false);
            std::vector<double> baseTimes;
            std::vector<double> variantTimes;
            std::vector<double> ratios;
            std::vector<double> cpuRatios;
            for (int pair = 0; pair < settings.variantPairs; ++pair) {
                const auto [base, variant] = timePair(window, run, row, pair % 2 == 1);
                baseTimes.push_back(base.wallMilliseconds);
                variantTimes.push_back(variant.wallMilliseconds);
                ratios.push_back(variant.wallMilliseconds / base.wallMilliseconds);
                cpuRatios.push_back(variant.cpuMilliseconds / base.cpuMilliseconds);
            }
            variantTable.push_back({&row, median(baseTimes), median(variantTimes), median(ratios), median(cpuRatios)});
            app.interaction = startInteraction;
            app.panel.open = startPanel.open;
            app.panel.compare = startPanel.compare;
            app.panel.compareType = startPanel.compareType;
        }
    }
    for (const VariantResult& result : variantTable) {
        state.counters[result.row->name] = result.variantPerBase;
    }
    shutDown(run);
}

void printVariantTable() {
    if (variantTable.empty()) {
        return;
    }
    std::printf(
        "\nWays of drawing, wall and processor time per frame (medians of %d alternating pairs of %d-frame blocks,"
        " each in %d stretches that take turns):\n",
        settings.variantPairs, settings.variantFramesPerBlock, settings.variantStretchesPerBlock);
    std::printf("  %-52s %9s %9s %9s %9s\n", "variant / base", "base ms", "var. ms", "ratio", "cpu ratio");
    for (const VariantResult& result : variantTable) {
        std::printf("  %-52s %9.3f %9.3f %9.3f %9.3f", result.row->name, result.baseMilliseconds,
                    result.variantMilliseconds, result.variantPerBase, result.cpuVariantPerBase);
        if (result.row->goal > 0) {
            std::printf("   goal <= %.2f %s", result.row->goal,
                        result.variantPerBase <= result.row->goal ? "met" : "MISSED");
        }
        std::printf("\n");
    }
}
