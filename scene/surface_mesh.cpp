//  surface_mesh.cpp
//  The colours a generated or loaded surface shows in rendering type 1.
#include "scene/surface_mesh.h"

#include <algorithm>

namespace {

// The cube's corner colours by the texture coordinate their corner has:
// (0, 0), (1, 0), (0, 1), (1, 1).
// clang-format off
//                                    r       g       b
constexpr float colorAtS0T0[3]   = {0.439f, 0.992f, 0.698f};
constexpr float colorAtS1T0[3]   = {0.563f, 0.373f, 0.07f};
constexpr float colorAtS0T1[3]   = {0.193f, 0.76f,  0.562f};
constexpr float colorAtS1T1[3]   = {0.031f, 0.274f, 0.019f};
// clang-format on

}  // namespace

void colorFromTexCoord(SurfaceVertex& vertex) {
    const float s = std::clamp(vertex.texCoord[0], 0.0f, 1.0f);
    const float t = std::clamp(vertex.texCoord[1], 0.0f, 1.0f);
    // Weighted so that each corner gives its own colour exactly.
    for (int c = 0; c < 3; ++c) {
        const float bottom = (1.0f - s) * colorAtS0T0[c] + s * colorAtS1T0[c];
        const float top = (1.0f - s) * colorAtS0T1[c] + s * colorAtS1T1[c];
        vertex.color[c] = (1.0f - t) * bottom + t * top;
    }
}
