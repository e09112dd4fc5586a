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
        .windowOrderFramebuffer = 0,
        .windowOrderTexture = 0,
        .programId = program.programId,
        .vao = 0,
        .boxLocation = glGetUniformLocation(program.programId, "box"),
        .width = 0,
        .height = 0,
    };
    glGenFramebuffers(1, &layer.framebuffer);
    glGenTextures(1, &layer.texture);
    glGenFramebuffers(1, &layer.windowOrderFramebuffer);
    glGenTextures(1, &layer.windowOrderTexture);
    glGenVertexArrays(1, &layer.vao);
    return layer;
}

void deletePanelLayerGpu(const PanelLayerGpu& layer) {
    glDeleteVertexArrays(1, &layer.vao);
    glDeleteTextures(1, &layer.windowOrderTexture);
    glDeleteFramebuffers(1, &layer.windowOrderFramebuffer);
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
        // Unsized, with the window's layout: Mesa then keeps it in the
        // window's own format, and copies a box of it into the window as
        // memory; from a sized RGBA8 texture it draws every pixel.
        glBindTexture(GL_TEXTURE_2D, layer.windowOrderTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.windowOrderFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.windowOrderTexture, 0);
        layer.width = width;
        layer.height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    // Cleared by value, leaving the frame's clear colour as the program set it.
    constexpr GLfloat transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glClearBufferfv(GL_COLOR, 0, transparent);
}

void endPanelLayer(const PanelLayerGpu& layer, FramebufferBox shown) {
    // Row y of the picture becomes row height - 1 - y of the copy; the box
    // alone, since nothing else of it is ever copied into the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.windowOrderFramebuffer);
    glBlitFramebuffer(shown.x, shown.y, shown.x + shown.width, shown.y + shown.height, shown.x, layer.height - shown.y,
                      shown.x + shown.width, layer.height - shown.y - shown.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

FrontPicture frontPictureOf(const PanelLayerGpu& layer, FramebufferBox box) {
    return {
        .programId = layer.programId,
        .vao = layer.vao,
        .boxLocation = layer.boxLocation,
        .texture = layer.texture,
        .windowOrderFramebuffer = layer.windowOrderFramebuffer,
        .textureWidth = layer.width,
        .textureHeight = layer.height,
        .box = box,
    };
}
