//  probe_marks.cpp
//  The marks drawn in front of the frame.
#include "gl/probe_marks.h"

#include <cstddef>
#include <cstring>

#include "gl/shader_program.h"
#include "gl/shaders/probe_marks.fs.h"
#include "gl/shaders/probe_marks.vs.h"

// Marks staged as triangles in window pixels go through one shader pair, vertex array and buffer.
// Creation records the layout of MarkVertex while the buffer has no storage yet; the first upload
// allocates it, because vboBytes starts at 0. Drawing compares the staged marks with those last
// uploaded to decide whether to send them, and returns with the stage empty.
ProbeMarksGpu createProbeMarksGpu() {
    const ShaderProgram program(ShaderSources{.vertex = probeMarksVertexShader, .fragment = probeMarksFragmentShader});
    ProbeMarksGpu gpu{.programId = program.programId, .vao = 0, .vbo = 0, .vboBytes = 0, .staged = {}, .uploaded = {}};
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const GLsizei stride = sizeof(MarkVertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MarkVertex, x)));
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

void drawProbeMarks(ProbeMarksGpu& gpu, int width, int height) {
    // Returning early on a zero size also avoids dividing by it below; the stage is emptied so its
    // marks do not carry over.
    if (gpu.staged.empty() || width <= 0 || height <= 0) {
        gpu.staged.clear();
        return;
    }
    glUseProgram(gpu.programId);
    // Clip space is 2 wide, so at 800 pixels across one pixel is 2 / 800 = 0.0025.
    glUniform2f(glGetUniformLocation(gpu.programId, "pixelToClip"), 2.0f / static_cast<float>(width),
                2.0f / static_cast<float>(height));
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const auto bytes = static_cast<GLsizeiptr>(gpu.staged.size() * sizeof(MarkVertex));
    // Sizes are compared first, so memcmp cannot read past the end of uploaded.
    const bool same = gpu.staged.size() == gpu.uploaded.size() &&
                      std::memcmp(gpu.staged.data(), gpu.uploaded.data(), static_cast<std::size_t>(bytes)) == 0;
    // Storage only grows; a smaller set overwrites the front of the buffer.
    if (bytes > gpu.vboBytes) {
        glBufferData(GL_ARRAY_BUFFER, bytes, gpu.staged.data(), GL_DYNAMIC_DRAW);
        gpu.vboBytes = bytes;
    } else if (!same) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, gpu.staged.data());
    }
    gpu.uploaded.swap(gpu.staged);
    // Over everything, filled even while outlines are held.
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gpu.staged.size()));
    glEnable(GL_DEPTH_TEST);
    gpu.staged.clear();
}
