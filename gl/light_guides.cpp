//  light_guides.cpp
//  The lights' guides, drawn over the frame.
#include "gl/light_guides.h"

#include <cstddef>

#include "gl/run_resources.h"
#include "gl/shader_program.h"
#include "gl/shaders/light_guides.fs.h"
#include "gl/shaders/light_guides.vs.h"

namespace {

// One buffer holds both parts of a frame's guides, the line vertices first and the triangle
// vertices straight after them, so it has room for both at their fullest.
constexpr std::size_t guideVertexCapacity = guideLineCapacity + guideTriangleCapacity;

// GL_TRUE has the GL transpose on upload: the elements are stored row by row, while GLSL reads
// columns.
void uploadMatrix(GLint location, const Mat4& matrix) {
    glUniformMatrix4fv(location, 1, GL_TRUE, matrix.elements);
}

// Only the program's id outlives the local ShaderProgram; the caller owns it with the two other
// names until deleteLightGuidesGpu.
LightGuidesGpu createLightGuidesGpu() {
    const ShaderProgram program(
        ShaderSources{.vertex = lightGuidesVertexShader, .fragment = lightGuidesFragmentShader});
    LightGuidesGpu gpu{.programId = program.programId, .vao = 0, .vbo = 0};
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Storage only, allocated once; drawLightGuides overwrites the front of it in each frame that
    // has guides.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(guideVertexCapacity * sizeof(GuideVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(GuideVertex);
    // The vertex array records the buffer bound at this call, so the buffer must be bound before
    // it and may be unbound afterwards.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GuideVertex, position)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GuideVertex, color)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return gpu;
}

}  // namespace

// The caller's copy keeps its names, so an optional holding it must be emptied before another
// draw, which would otherwise use deleted objects.
void deleteLightGuidesGpu(const LightGuidesGpu& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteProgram(gpu.programId);
}

bool drawLightGuides(RunResources& run, const FrameView& view) {
    const LightGuides guides = buildLightGuides(view.settings.lights, view.camera, view.aspect);
    if (guides.lineCount == 0 && guides.triangleCount == 0) {
        return false;
    }
    // Comes after the early return, so a frame without guides keeps its encoding as it was.
    stopFramebufferEncoding(run);
    std::optional<LightGuidesGpu>& gpu = run.lightGuides;
    if (!gpu) {
        gpu = createLightGuidesGpu();
    }
    const Camera& cam = view.camera;
    glUseProgram(gpu->programId);
    uploadMatrix(glGetUniformLocation(gpu->programId, "view"), lookAt(cam.position, cam.position + cam.front, cam.up));
    uploadMatrix(glGetUniformLocation(gpu->programId, "projection"),
                 horizontalPerspective(cam.zoom, view.aspect, zNear, zFar));
    glBindVertexArray(gpu->vao);
    // Binding the vertex array does not bind its buffer here, and glBufferSubData writes to
    // whichever is bound.
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    // Nothing of an empty part is handed over: WebGL 2 reads a length of 0 as
    // all the memory after the data.
    const GLsizeiptr lineBytes = static_cast<GLsizeiptr>(guides.lineCount * sizeof(GuideVertex));
    if (guides.lineCount > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, lineBytes, guides.lines.data());
    }
    if (guides.triangleCount > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, lineBytes, static_cast<GLsizeiptr>(guides.triangleCount * sizeof(GuideVertex)),
                        guides.triangles.data());
    }
    // Lines in outline mode too: a guide is no surface.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(guides.lineCount));
    glDisable(GL_DEPTH_TEST);
    // The counts are of vertices: after 10 line vertices the triangles start at vertex 10, which
    // is byte lineBytes.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(guides.lineCount), static_cast<GLsizei>(guides.triangleCount));
    // Depth testing is left on whatever it was before, and the fill mode stays set too.
    glEnable(GL_DEPTH_TEST);
    return true;
}
