//  panel_layer.h
//  The control panel's picture kept in a texture as large as the window, so
//  that a frame whose panel looks as the last one did copies its box instead
//  of blending every widget again, in front of the scene, which is then not
//  shaded under the opaque panel. Made when the open panel first draws;
//  nothing here runs while it is closed.
#pragma once

#include "gl/frame_renderer.h"
#include "gl/gl.h"

struct PanelLayerGpu {
    GLuint framebuffer;
    GLuint texture;
    GLuint programId;
    GLuint vao;  // empty: the box's corners come from the vertex number
    GLint boxLocation;
    int width;  // the texture's size, the framebuffer's when last drawn into
    int height;
};

// The layer's shader pair is the program's own (gl/shaders/panel_layer.*).
PanelLayerGpu createPanelLayerGpu();
void deletePanelLayerGpu(const PanelLayerGpu& layer);

// Makes the layer the draw target, sized to a width x height framebuffer and
// cleared, for the panel to be drawn into; endPanelLayer draws to the window again.
void beginPanelLayer(PanelLayerGpu& layer, int width, int height);
void endPanelLayer();

// The layer's box, as the frame lays it in front of the scene.
FrontPicture frontPictureOf(const PanelLayerGpu& layer, FramebufferBox box);
