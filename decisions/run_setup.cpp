//  run_setup.cpp
#include "decisions/run_setup.h"

namespace {

// The frame renderer's clock is a plain function, so the fixed reading lives
// here, set once before the first frame.
double fixedSpinSeconds = 0.0;

double readFixedSpinClock() {
    return fixedSpinSeconds;
}

}  // namespace

void applyStartOptions(const StartOptions& options, InteractionState& state) {
    LightingParams& lighting = state.scene.lighting;
    if (options.renderingType) {
        lighting.renderingType = *options.renderingType;
    }
    if (options.cubes) {
        state.scene.cubeMeshSelected = 1;
    }
    if (options.ambientIntensity) {
        lighting.ambientIntensity = *options.ambientIntensity;
    }
    if (options.diffuseIntensity) {
        lighting.diffuseIntensity = *options.diffuseIntensity;
    }
    if (options.specularIntensity) {
        lighting.specularIntensity = *options.specularIntensity;
    }
    if (options.specularShinyness) {
        lighting.specularShinyness = *options.specularShinyness;
        state.specularShiny_log = shinyLogOf(lighting.specularShinyness);
    }
}

void applyPanelOptions(const StartOptions& options, int renderingType, PanelState& panel) {
    panel.open = options.panel;
    panel.compareType = nextRenderingType(renderingType);
    if (options.compareType) {
        panel.compare = true;
        panel.compareType = *options.compareType;
    }
}

WindowDesc windowForOptions(const StartOptions& options) {
    WindowDesc desc = programWindow;
    if (options.windowSize) {
        desc.width = options.windowSize->width;
        desc.height = options.windowSize->height;
    }
    desc.samples = options.samples;
    return desc;
}

Clock spinClockFor(const StartOptions& options, Clock windowClock) {
    if (!options.fixedTime) {
        return windowClock;
    }
    fixedSpinSeconds = *options.fixedTime;
    return readFixedSpinClock;
}
