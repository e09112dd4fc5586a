//  probe_marks.cpp
//  The probe's arrows and mark, drawn in front of the frame.
#include "gl/probe_marks.h"

#include <cstddef>

#include "gl/shader_program.h"
#include "gl/shaders/probe_marks.fs.h"
#include "gl/shaders/probe_marks.vs.h"

namespace {

void uploadMatrix(GLint location, const Mat4& matrix) {
    glUniformMatrix4fv(location, 1, GL_TRUE, matrix.elements);
}

}  // namespace

ProbeMarksGpu createProbeMarksGpu() {
    const ShaderProgram program(ShaderSources{.vertex = probeMarksVertexShader, .fragment = probeMarksFragmentShader});
    ProbeMarksGpu gpu{.programId = program.programId, .vao = 0, .vbo = 0};
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(ProbeMarks::vertices), nullptr, GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(MarkVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MarkVertex, position)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MarkVertex, color)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return gpu;
}

void deleteProbeMarksGpu(const ProbeMarksGpu& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteProgram(gpu.programId);
}

void drawProbeMarks(const ProbeMarksGpu& gpu, const FrameView& view, const ProbeMarks& marks) {
    const Camera& cam = view.camera;
    glUseProgram(gpu.programId);
    uploadMatrix(glGetUniformLocation(gpu.programId, "view"), lookAt(cam.position, cam.position + cam.front, cam.up));
    uploadMatrix(glGetUniformLocation(gpu.programId, "projection"),
                 horizontalPerspective(cam.zoom, view.aspect, zNear, zFar));
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(marks.count * sizeof(MarkVertex)),
                    marks.vertices.data());
    // In front of everything: an arrow may point into the surface it stands on.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(marks.count));
    glEnable(GL_DEPTH_TEST);
}
