//  run_resources.h
//  Every GPU object of the run in one record, owned by the entry point: what
//  start-up creates (the lighting shader's build of the pair as it is, the
//  meshes, the textures) and what drawing creates the first time it needs it
//  (the meshes made at run time, the pair's other builds, the marks over the picture,
//  the lights' guides, the panel's kept picture, the sRGB textures of linear light).
//  shutDown (entry/) deletes what the context does not take with it. No other
//  code of ours holds a GPU object; Dear ImGui's backend keeps its own.
#pragma once

#include <optional>
#include <string>

#include "gl/frame_renderer.h"
#include "gl/light_guides.h"
#include "gl/lighting_shader.h"
#include "gl/linear_light.h"
#include "gl/mesh.h"
#include "gl/panel_layer.h"
#include "gl/probe_marks.h"
#include "gl/texture.h"

struct RunResources {
    LightingShader lightingShader;
    MeshHandles meshes;
    TextureHandles textures;
    FrameConstants frameConstants;
    SurfaceMeshes surfaces;
    std::optional<ProbeMarksGpu> probeMarks;    // from the first frame with a mark: a probe of an object, compare mode
    std::optional<LightGuidesGpu> lightGuides;  // from the first frame with a guide to draw on
    // From the first frame the open panel keeps its picture on; the desktop's
    // only, the page being the browser's panel.
    std::optional<PanelLayerGpu> panelLayer;
    // From the first frame lit in linear light on: the images as sRGB
    // textures, decoded again from dataDirectory, the folder the run data
    // was read from.
    std::optional<LinearLightGpu> linearLight;
    std::string dataDirectory;
};
