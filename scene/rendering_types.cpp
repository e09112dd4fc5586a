//  rendering_types.cpp
#include "scene/rendering_types.h"

#include <algorithm>

// clang-format off
const RenderingTypeNote renderingTypeNotes[renderingTypeCount] = {
//   name                           formula
    {"1 Vertex colours, unlit",     "the vertex colour, no light"},
    {"2 Ambient only",              "(ka La) C"},
    {"3 Ambient + diffuse",         "(ka La + kd max(n.l, 0) L) C"},
    {"4 Phong",                     "(ka La + kd max(n.l, 0) L) C + ks max(r.v, 0)^s L"},
    {"5 Blinn-Phong",               "(ka La + kd max(n.l, 0) L) C + ks max(n.h, 0)^s L"},
    {"6 Phong, first image",        "(ka La + kd max(n.l, 0) L) T1 + ks max(r.v, 0)^s L"},
    {"7 Phong, both images",        "(ka La + kd max(n.l, 0) L) mix(T1, T2, T2.a) + ks max(r.v, 0)^s L"},
};
// clang-format on

const RenderingTypeNote& noteForRenderingType(int renderingType) {
    // Clamping comes before the subtraction, so the index stays within 0 to 6: type 0 becomes 1
    // and reads row 0, type 9 becomes 7 and reads row 6. The reference returned is to the constant
    // table, so callers may keep it.
    return renderingTypeNotes[std::clamp(renderingType, 1, renderingTypeCount) - 1];
}
