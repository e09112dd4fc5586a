//  variant_bench.cpp
//  What a way of drawing costs against the frame without it: the control
//  panel open against closed, compare mode against a single view, the term
//  views against the full colour, linear light against the stored colours
//  (encoded by the framebuffer, and by the fragment stage as WebGL 2's is). Each row alternates blocks of its two
//  frames in pairs, each pair in the other order from the one before, and
//  gives the median of the pairs' ratios of wall time per frame, and of the
//  process's processor time per frame (all threads, llvmpipe's included),
//  which other jobs on a shared machine disturb less.
#include "bench/variant_bench.h"

#include <time.h>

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

// What a block of the program's frames took per frame.
BlockTime timePerFrame(GLFWwindow* window, RunResources& run, const FrameSetup& setup, int frames) {
    apply(setup);
    if (setup.colorSpace == ColorSpace::Linear) {
        // The first linear frame makes the sRGB textures and asks whether
        // the framebuffer encodes; the block then picks its encoder.
        runFrame(window, run);
        run.linearLight->framebufferEncodes = !setup.fragmentStageEncodes;
    }
    const double start = nowNanoseconds(CLOCK_MONOTONIC);
    const double cpuStart = nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
        if (setup.ambientChangesPerFrame) {
            app.interaction.scene.lighting.ambientIntensity = i % 2 == 0 ? 0.5f : 0.6f;
            app.framesSinceEvent = 0;  // as the key or the slider that changes it would
        }
        runFrame(window, run);
    }
    glFinish();  // nothing of this block is left for the next one
    return {.wallMilliseconds = (nowNanoseconds(CLOCK_MONOTONIC) - start) / frames / 1e6,
            .cpuMilliseconds = (nowNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / frames / 1e6};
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
    const int frames = settings.variantFramesPerBlock;
    variantTable.clear();
    for (auto _ : state) {
        for (const VariantRow& row : variantRows) {
            if (std::string(row.name).find(settings.variantRows) == std::string::npos) {
                continue;
            }
            // Warm-up: llvmpipe compiles its shader variants on first use, and
            // the panel's library is set up on its first opening.
            timePerFrame(window, run, row.base, frames);
            timePerFrame(window, run, row.variant, frames);
            std::vector<double> baseTimes;
            std::vector<double> variantTimes;
            std::vector<double> ratios;
            std::vector<double> cpuRatios;
            for (int pair = 0; pair < settings.variantPairs; ++pair) {
                BlockTime base{};
                BlockTime variant{};
                if (pair % 2 == 0) {
                    base = timePerFrame(window, run, row.base, frames);
                    variant = timePerFrame(window, run, row.variant, frames);
                } else {
                    variant = timePerFrame(window, run, row.variant, frames);
                    base = timePerFrame(window, run, row.base, frames);
                }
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
        "\nWays of drawing, wall and processor time per frame (medians of %d alternating pairs of %d-frame blocks):\n",
        settings.variantPairs, settings.variantFramesPerBlock);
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
