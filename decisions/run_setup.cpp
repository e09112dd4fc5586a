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
    state.scene.surface = options.surface;
    if (options.surfaceDetail) {
        state.scene.surfaceDetail = *options.surfaceDetail;
    }
    if (options.shading) {
        state.scene.shading = *options.shading;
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
    if (options.shownTerm) {
        state.scene.shownTerm = *options.shownTerm;
    }
    applyStartLights(options, state.scene.lights);
    state.scene.ambientColor = options.ambientColor;
    if (options.colorSpace) {
        state.scene.colorSpace = *options.colorSpace;
    }
    state.probeAsked = options.probe;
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
    // The shading alone compared: both halves in the main view's rendering
    // type, unless --compare names another.
    if (options.compareShading) {
        panel.compare = true;
        panel.compareShading = *options.compareShading;
        if (!options.compareType) {
            panel.compareType = renderingType;
        }
    }
    // The right half lights as the left does unless asked otherwise; the
    // colour space alone compared keeps the left half's type and shading.
    panel.compareColorSpace = options.colorSpace.value_or(ColorSpace::Stored);
    if (options.compareColorSpace) {
        panel.compare = true;
        panel.compareColorSpace = *options.compareColorSpace;
        if (!options.compareType && !options.compareShading) {
            panel.compareType = renderingType;
            panel.compareShading = options.shading.value_or(Shading::Pixel);
        }
    }
}

WindowDesc windowForOptions(const StartOptions& options) {
    WindowDesc desc = programWindow;
    if (options.windowSize) {
        desc.width = options.windowSize->width;
        desc.height = options.windowSize->height;
    }
    // Assigned even when unset, so the samples value of programWindow does not carry over.
    desc.samples = options.samples;
    return desc;
}

Clock spinClockFor(const StartOptions& options, Clock windowClock) {
    if (!options.fixedTime) {
        return windowClock;
    }
    // The reading is one value for the whole process, so a later call with another time also
    // changes what a clock returned earlier gives.
    fixedSpinSeconds = *options.fixedTime;
    return readFixedSpinClock;
}
