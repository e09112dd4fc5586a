//  panel_layer.cpp
//  The panel's picture in a texture of its own, and its box kept out of the scene.
#include "gl/panel_layer.h"

#include "gl/shader_program.h"
#include "gl/shaders/panel_layer.fs.h"
#include "gl/shaders/panel_layer.vs.h"

PanelLayerGpu createPanelLayerGpu() {
    const ShaderProgram program(ShaderSources{.vertex = panelLayerVertexShader, .fragment = panelLayerFragmentShader});
    PanelLayerGpu layer{
        .framebuffer = 0,
        .texture = 0,
        .programId = program.programId,
        .vao = 0,
        .boxLocation = glGetUniformLocation(program.programId, "box"),
        .width = 0,
        .height = 0,
    };
    glGenFramebuffers(1, &layer.framebuffer);
    glGenTextures(1, &layer.texture);
    glGenVertexArrays(1, &layer.vao);
    return layer;
}

void deletePanelLayerGpu(const PanelLayerGpu& layer) {
    glDeleteVertexArrays(1, &layer.vao);
    glDeleteTextures(1, &layer.texture);
    glDeleteFramebuffers(1, &layer.framebuffer);
    glDeleteProgram(layer.programId);
}

void beginPanelLayer(PanelLayerGpu& layer, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    if (layer.width != width || layer.height != height) {
        // Laid out as the window's own pixels are (blue first), so that
        // llvmpipe copies the box without converting each pixel.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
        layer.width = width;
        layer.height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    // Cleared by value, leaving the frame's clear colour as the program set it.
    constexpr GLfloat transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 0, transparent);
}

void endPanelLayer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrontPicture frontPictureOf(const PanelLayerGpu& layer, FramebufferBox box) {
    return {
        .programId = layer.programId,
        .vao = layer.vao,
        .boxLocation = layer.boxLocation,
        .texture = layer.texture,
        .textureWidth = layer.width,
        .textureHeight = layer.height,
        .box = box,
    };
}
