//  panel_layer.h
//  The control panel's picture kept in a texture as large as the window, so
//  that a frame whose panel looks as the last one did copies its box instead
//  of blending every widget again. The box is copied over the finished frame
//  from a second texture that holds the picture with its rows in the window's
//  order, which Mesa copies as memory; a multisampled window, which cannot be
//  copied into, has it laid in front of the scene instead, which is then not
//  shaded under the opaque panel. Made when the open panel first draws;
//  nothing here runs while it is closed.
#pragma once

#include "gl/frame_renderer.h"
#include "gl/gl.h"

struct PanelLayerGpu {
    GLuint framebuffer;  // the panel is drawn into its texture
    GLuint texture;
    // The picture turned upside down (its top row first, as the window's
    // rows lie in memory) each time it is drawn, for the box to be copied
    // from into the window.
    GLuint windowOrderFramebuffer;
    GLuint windowOrderTexture;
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
// cleared, for the panel to be drawn into; endPanelLayer turns the box of the
// picture drawn that is to be shown into its copy in the window's order, and
// draws to the window again.
void beginPanelLayer(PanelLayerGpu& layer, int width, int height);
void endPanelLayer(const PanelLayerGpu& layer, FramebufferBox shown);

// The layer's box, as the frame lays it in front of the scene.
FrontPicture frontPictureOf(const PanelLayerGpu& layer, FramebufferBox box);
