//  png_file_test.cpp
//  writePng: the file decodes to exactly the pixels it was given, top row
//  first, and a file that cannot be written says why.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "gl/png_file.h"
#include "tests/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// A picture in which every pixel differs from every other one: red counts
// columns, green rows, blue mixes both.
RgbImage gradient(int width, int height) {
    RgbImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.push_back(static_cast<unsigned char>(x * 9));
            image.pixels.push_back(static_cast<unsigned char>(y * 13));
            image.pixels.push_back(static_cast<unsigned char>((x * 31 + y * 7) % 256));
        }
    }
    return image;
}

// The file decoded as 8-bit RGB, its first row first, as the file stores it.
RgbImage decoded(const std::string& path) {
    stbi_set_flip_vertically_on_load(0);
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    RgbImage image{width, height, {}};
    if (data != nullptr) {
        image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
    }
    return image;
}

using PngFileTest = ScratchDirectoryTest;

TEST_F(PngFileTest, TheFileHoldsExactlyThePixelsTopRowFirst) {
    // 7 wide: rows of 21 bytes, not a multiple of four.
    const RgbImage image = gradient(7, 5);
    const std::string path = (dir / "shot.png").string();
    ASSERT_EQ(writePng(path, image), "");
    const RgbImage back = decoded(path);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, image.pixels);
    // The first row in the file is the image's row 0.
    EXPECT_EQ(back.pixels[3 * 7 + 1], 13);
}

TEST_F(PngFileTest, TheSamePictureGivesTheSameBytes) {
    const RgbImage image = gradient(64, 48);
    const std::string first = (dir / "first.png").string();
    const std::string second = (dir / "second.png").string();
    ASSERT_EQ(writePng(first, image), "");
    ASSERT_EQ(writePng(second, image), "");
    ASSERT_GT(fs::file_size(first), 0u);
    EXPECT_EQ(fs::file_size(first), fs::file_size(second));
    std::FILE* a = std::fopen(first.c_str(), "rb");
    std::FILE* b = std::fopen(second.c_str(), "rb");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::vector<char> bytesA(fs::file_size(first));
    std::vector<char> bytesB(bytesA.size());
    EXPECT_EQ(std::fread(bytesA.data(), 1, bytesA.size(), a), bytesA.size());
    EXPECT_EQ(std::fread(bytesB.data(), 1, bytesB.size(), b), bytesB.size());
    std::fclose(a);
    std::fclose(b);
    EXPECT_EQ(bytesA, bytesB);
}

TEST_F(PngFileTest, AnExistingFileIsReplaced) {
    const std::string path = (dir / "shot.png").string();
    ASSERT_EQ(writePng(path, gradient(40, 30)), "");
    ASSERT_EQ(writePng(path, gradient(3, 2)), "");
    EXPECT_EQ(decoded(path).pixels, gradient(3, 2).pixels);
}

TEST_F(PngFileTest, AFileThatCannotBeWrittenSaysWhy) {
    const RgbImage image = gradient(4, 4);
    const std::string missing = (dir / "no such folder" / "shot.png").string();
    EXPECT_EQ(writePng(missing, image), "cannot write " + missing + ": No such file or directory");
    EXPECT_FALSE(fs::exists(missing));

    const std::string folder = (dir / "a folder.png").string();
    fs::create_directory(folder);
    EXPECT_EQ(writePng(folder, image), "cannot write " + folder + ": Is a directory");

    // Opens, but every write fails: the full disk is only noticed on the way.
    EXPECT_EQ(writePng("/dev/full", image), "cannot write /dev/full: No space left on device");
}

TEST_F(PngFileTest, APictureWithoutPixelsIsRefused) {
    const std::string path = (dir / "empty.png").string();
    EXPECT_EQ(writePng(path, RgbImage{0, 0, {}}), "cannot write " + path + ": the picture has no pixels");
    EXPECT_EQ(writePng(path, RgbImage{2, 2, {1, 2, 3}}), "cannot write " + path + ": the picture has no pixels");
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
