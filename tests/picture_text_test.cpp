//  picture_text_test.cpp
//  The program's own text on the picture: a glyph for every printable
//  character, each told apart from every other, laid out in its cells at its
//  scale; the plates behind it and the rings; and compare mode's labels,
//  each on its half beside the divider.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/compare_labels.h"
#include "scene/picture_text.h"

namespace {

// The font pixels a character lights, as a set of (column, row), read back
// from its triangles at scale 1.
std::set<std::pair<int, int>> litPixels(char character) {
    MarkTriangles marks;
    addText(marks, std::string(1, character), 0.0f, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f});
    std::set<std::pair<int, int>> lit;
    for (std::size_t t = 0; t < marks.size(); t += 3) {
        // Each run is two triangles over whole pixels; sample their centres.
        const float x0 = std::min({marks[t].x, marks[t + 1].x, marks[t + 2].x});
        const float x1 = std::max({marks[t].x, marks[t + 1].x, marks[t + 2].x});
        const float y0 = std::min({marks[t].y, marks[t + 1].y, marks[t + 2].y});
        const float y1 = std::max({marks[t].y, marks[t + 1].y, marks[t + 2].y});
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
            for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

TEST(PictureTextTest, EveryPrintableCharacterHasAGlyphOfItsOwnInsideItsCell) {
    std::vector<std::set<std::pair<int, int>>> seen;
    for (char c = '!'; c <= '~'; ++c) {
        SCOPED_TRACE(std::string(1, c));
        const std::set<std::pair<int, int>> lit = litPixels(c);
        EXPECT_FALSE(lit.empty());
        for (const auto& [x, y] : lit) {
            EXPECT_GE(x, 0);
            EXPECT_LT(x, glyphWidth);
            EXPECT_GE(y, 0);
            EXPECT_LT(y, glyphHeight);
        }
        for (const auto& before : seen) {
            EXPECT_NE(before, lit) << "the same glyph as a character before it";
        }
        seen.push_back(lit);
    }
    EXPECT_TRUE(litPixels(' ').empty());
    // A character outside the font shows a box, not nothing.
    EXPECT_GT(litPixels('\t').size(), 10u);
    // Capitals and digits stand on the baseline: nothing in the descender row.
    const auto inDescenderRow = [](char c) {
        const std::set<std::pair<int, int>> lit = litPixels(c);
        return std::count_if(lit.begin(), lit.end(), [](std::pair<int, int> p) { return p.second == glyphHeight - 1; });
    };
    for (const char c : {'A', 'W', '0', '9'}) {
        EXPECT_EQ(inDescenderRow(c), 0) << c;
    }
    EXPECT_GT(inDescenderRow('g'), 0);
}

TEST(PictureTextTest, TextTakesItsCellsAtItsScale) {
    EXPECT_EQ(textWidth("", 2.0f), 0.0f);
    EXPECT_EQ(textWidth("n", 1.0f), 5.0f);
    EXPECT_EQ(textWidth("side view", 2.0f), (9 * 6 - 1) * 2.0f);
    EXPECT_EQ(textHeight(3.0f), 24.0f);
    MarkTriangles marks;
    addText(marks, "Ab", 10.0f, 20.0f, 2.0f, {0.5f, 0.5f, 0.5f});
    for (const MarkVertex& v : marks) {
        EXPECT_GE(v.x, 10.0f);
        EXPECT_LE(v.x, 10.0f + textWidth("Ab", 2.0f));
        EXPECT_GE(v.y, 20.0f);
        EXPECT_LE(v.y, 20.0f + textHeight(2.0f));
        EXPECT_EQ(v.color.x, 0.5f);
    }
    // The scale follows the picture: 2 at 600 pixels high, never under 1.
    EXPECT_EQ(textScaleFor(600), 2.0f);
    EXPECT_EQ(textScaleFor(1200), 4.0f);
    EXPECT_EQ(textScaleFor(100), 1.0f);
}

TEST(PictureTextTest, ARingLiesBetweenItsRadii) {
    MarkTriangles marks;
    addRing(marks, 100.0f, 50.0f, 5.0f, 8.0f, {1.0f, 1.0f, 1.0f});
    ASSERT_FALSE(marks.empty());
    for (const MarkVertex& v : marks) {
        const float r = std::hypot(v.x - 100.0f, v.y - 50.0f);
        EXPECT_GT(r, 4.99f);
        EXPECT_LT(r, 8.01f);
    }
}

// Each half's label stands at the top of its half, beside the divider, and
// names its type, its shading and linear light; where the larger text would not fit its
// half, a smaller one does, and in a narrow window a short one.
TEST(CompareLabelsTest, EachHalfsLabelStandsOnItsHalfBesideTheDivider) {
    const ColorSpace stored = ColorSpace::Stored;
    EXPECT_EQ(compareLabel({.renderingType = 4, .shading = Shading::Pixel, .colorSpace = stored}),
              "4 Phong, per pixel");
    EXPECT_EQ(compareLabel({.renderingType = 5, .shading = Shading::Vertex, .colorSpace = stored}),
              "5 Blinn-Phong, per vertex");
    EXPECT_EQ(compareLabel({.renderingType = 4, .shading = Shading::Pixel, .colorSpace = ColorSpace::Linear}),
              "4 Phong, per pixel, linear");
    EXPECT_EQ(shortCompareLabel({.renderingType = 7, .shading = Shading::Vertex, .colorSpace = stored}),
              "7, per vertex");
    for (const int width : {800, 500, 300}) {
        SCOPED_TRACE(width);
        MarkTriangles marks;
        addCompareLabels(marks, width, 600, {.renderingType = 7, .shading = Shading::Pixel, .colorSpace = stored},
                         {.renderingType = 7, .shading = Shading::Vertex, .colorSpace = ColorSpace::Linear});
        ASSERT_FALSE(marks.empty());
        const float half = static_cast<float>(width / 2);
        float leftsRight = -1e9f;
        float rightsLeft = 1e9f;
        for (const MarkVertex& v : marks) {
            EXPECT_GE(v.x, 0.0f);
            EXPECT_LE(v.x, static_cast<float>(width));
            EXPECT_LT(v.y, 40.0f) << "at the top";
            if (v.x < half) {
                leftsRight = std::max(leftsRight, v.x);
            } else {
                rightsLeft = std::min(rightsLeft, v.x);
            }
        }
        // Clear of the divider, and close to it.
        EXPECT_LT(leftsRight, half - 1.0f);
        EXPECT_GT(leftsRight, half - 12.0f);
        EXPECT_GT(rightsLeft, half + 1.0f);
        EXPECT_LT(rightsLeft, half + 12.0f);
    }
}

}  // namespace
