//  compare_labels.cpp
//  The halves' labels beside compare mode's divider.
#include "scene/compare_labels.h"

#include <algorithm>

#include "scene/rendering_types.h"

namespace {

constexpr Vec3 labelColor{0.95f, 0.95f, 0.95f};

struct FittedLabel {
    std::string text;
    float scale;
    float width;  // with its plate
};

// The label at the largest scale, up to the picture's, at which it fits
// the room; short at scale 1 when even then the whole one does not.
FittedLabel fitted(HalfDrawnIn half, float pictureScale, float room) {
    const std::string whole = compareLabel(half);
    for (float scale = pictureScale; scale >= 1.0f; scale -= 1.0f) {
        const float width = textWidth(whole, scale) + 2.0f * scale;
        if (width <= room) {
            return {whole, scale, width};
        }
    }
    const std::string shortened = shortCompareLabel(half);
    return {shortened, 1.0f, textWidth(shortened, 1.0f) + 2.0f};
}

}  // namespace

namespace {

// What a half's label says after its type: its shading, and linear light.
std::string drawnIn(HalfDrawnIn half) {
    return std::string(", per ") + shadingName(half.shading) +
           (half.colorSpace == ColorSpace::Linear ? ", linear" : "");
}

}  // namespace

std::string compareLabel(HalfDrawnIn half) {
    return noteForRenderingType(half.renderingType).name + drawnIn(half);
}

std::string shortCompareLabel(HalfDrawnIn half) {
    return std::to_string(half.renderingType) + drawnIn(half);
}

void addCompareLabels(MarkTriangles& into, int width, int height, HalfDrawnIn left, HalfDrawnIn right) {
    const float pictureScale = textScaleFor(height);
    const float half = static_cast<float>(width / 2);
    const float gap = static_cast<float>(compareDividerWidth) + 2.0f * pictureScale;
    const float room = half - gap;
    const float top = 2.0f * pictureScale;
    const FittedLabel leftLabel = fitted(left, pictureScale, room);
    addLabel(into, leftLabel.text, std::max(0.0f, half - gap - leftLabel.width), top, leftLabel.scale, labelColor);
    const FittedLabel rightLabel = fitted(right, pictureScale, room);
    addLabel(into, rightLabel.text, half + gap, top, rightLabel.scale, labelColor);
}
