//  polygon_mode_web.cpp
//  glPolygonMode for WebGL 2, which lacks it: outlines as line loops.
#include "gl/gl.h"

#include <cstdint>

namespace {

GLenum polygonMode = GL_FILL;

}  // namespace

void glPolygonMode(GLenum /*face*/, GLenum mode) {
    polygonMode = mode;
}

#undef glDrawElements

void drawElementsInPolygonMode(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    if (polygonMode != GL_LINE || mode != GL_TRIANGLES) {
        glDrawElements(mode, count, type, indices);
        return;
    }
    const std::uintptr_t indexSize = type == GL_UNSIGNED_INT ? 4 : type == GL_UNSIGNED_SHORT ? 2 : 1;
    // The indices live in the bound element buffer: "indices" is an offset into it.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(indices);
    for (GLsizei triangle = 0; triangle + 3 <= count; triangle += 3) {
        glDrawElements(GL_LINE_LOOP, 3, type, reinterpret_cast<const void*>(first + triangle * indexSize));
    }
}
