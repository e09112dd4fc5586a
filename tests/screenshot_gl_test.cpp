//  screenshot_gl_test.cpp
//  readFramebuffer and readResolvedFramebuffer in a real context: known
//  colours drawn into the window come back at their places, top row first,
//  and reach the PNG file exactly.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "gl/png_file.h"
#include "gl/screenshot.h"
#include "tests/gl_test_context.h"

namespace {

namespace fs = std::filesystem;

constexpr int width = 800;
constexpr int height = 600;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};

// Column x of row y of a picture whose row 0 is the top.
Rgb at(const RgbImage& image, int x, int y) {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * image.width + x);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

void fill(int x, int y, int w, int h, Rgb colour) {
    glScissor(x, y, w, h);
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};
const Rgb white{255, 255, 255};
const Rgb marker{10, 20, 30};

// Quadrants in OpenGL's coordinates (y up): red top left, green top right,
// blue bottom left, white bottom right; the very first pixel, OpenGL's
// (0, 0) at the bottom left, in a colour of its own.
void drawQuadrants() {
    glEnable(GL_SCISSOR_TEST);
    fill(0, height / 2, width / 2, height / 2, red);
    fill(width / 2, height / 2, width / 2, height / 2, green);
    fill(0, 0, width / 2, height / 2, blue);
    fill(width / 2, 0, width / 2, height / 2, white);
    fill(0, 0, 1, 1, marker);
    glDisable(GL_SCISSOR_TEST);
}

class ScreenshotGLTest : public GLTest {};

TEST_F(ScreenshotGLTest, TheFrameComesBackTopRowFirst) {
    drawQuadrants();
    const RgbImage image = readFramebuffer(width, height);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(width) * height * 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_TRUE(at(image, 1, 0) == red);
    EXPECT_TRUE(at(image, width / 2 - 1, height / 2 - 1) == red);
    EXPECT_TRUE(at(image, width / 2, 0) == green);
    EXPECT_TRUE(at(image, width - 1, height / 2 - 1) == green);
    EXPECT_TRUE(at(image, 1, height / 2) == blue);
    EXPECT_TRUE(at(image, 0, height - 2) == blue);
    EXPECT_TRUE(at(image, width / 2, height / 2) == white);
    EXPECT_TRUE(at(image, width - 1, height - 1) == white);
    EXPECT_TRUE(at(image, 0, height - 1) == marker);
}

TEST_F(ScreenshotGLTest, RowsOfAnyWidthArrivePacked) {
    drawQuadrants();
    // 7 by 3 from the bottom left: rows of 21 bytes.
    const RgbImage image = readFramebuffer(7, 3);
    ASSERT_EQ(image.pixels.size(), 7u * 3u * 3u);
    EXPECT_TRUE(at(image, 0, 2) == marker);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            if (x != 0 || y != 2) {
                EXPECT_TRUE(at(image, x, y) == blue) << x << ", " << y;
            }
        }
    }
}

// The test window has no samples, so resolving changes no pixel; what is
// checked is that the resolved read gives the frame at every size, top row
// first, and leaves no framebuffer of its own bound.
TEST_F(ScreenshotGLTest, TheResolvedReadGivesTheSamePictureAndLeavesFramebufferZeroBound) {
    drawQuadrants();
    for (const auto& [w, h] : {std::pair{width, height}, std::pair{7, 3}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const RgbImage resolved = readResolvedFramebuffer(w, h);
        EXPECT_TRUE(resolved.pixels == readFramebuffer(w, h).pixels);
        EXPECT_TRUE(at(resolved, 0, h - 1) == marker);
        GLint drawn = -1;
        GLint read = -1;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        EXPECT_EQ(drawn, 0);
        EXPECT_EQ(read, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ScreenshotGLTest, ThePngFileHoldsTheWindowsPixelsExactly) {
    drawQuadrants();
    const RgbImage image = readFramebuffer(width, height);
    char pattern[] = "/tmp/candlework_screenshot_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/frame.png";
    ASSERT_EQ(writePng(path, image), "");

    stbi_set_flip_vertically_on_load(0);
    int fileWidth = 0;
    int fileHeight = 0;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &fileWidth, &fileHeight, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(fileWidth, width);
    EXPECT_EQ(fileHeight, height);
    EXPECT_EQ(channels, 3);
    const RgbImage decoded{fileWidth, fileHeight, {data, data + image.pixels.size()}};
    stbi_image_free(data);
    EXPECT_TRUE(decoded.pixels == image.pixels);
    // The file's first row is the window's top row.
    EXPECT_TRUE(at(decoded, 0, 0) == red);
    EXPECT_TRUE(at(decoded, 0, height - 1) == marker);
    fs::remove_all(pattern);
}

}  // namespace
