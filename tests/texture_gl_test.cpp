//  texture_gl_test.cpp
//  loadTextures, loadTexture and bindSamplerUnits against real image files and
//  a real OpenGL context: what reaches each texture, in which orientation,
//  and what a file that cannot be decoded leaves behind.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "gl/shader_program.h"
#include "gl/texture.h"
#include "tests/gl_test_context.h"

namespace {

namespace fs = std::filesystem;

const fs::path fixtures = CANDLEWORK_FIXTURE_DIR;

const std::string firstImage = "resources/image_icon1.jpg";
const std::string secondImage = "resources/image_icon2_w_transparency.png";
const std::string firstFailure = "Failed to load texture 1\n";
const std::string secondFailure = "Failed to load texture 2\n";

struct Texel {
    int r, g, b, a;
};

// A texture's level 0 as RGBA bytes, row 0 being t = 0.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The texel that came from column x of row `fileRow`, counting rows from
    // the top of the picture as the file stores it: flipping on load puts
    // the file's top row at t = 1, the texture's last row.
    Texel fromFile(int x, int fileRow) const {
        const std::size_t at = 4 * (static_cast<std::size_t>(height - 1 - fileRow) * width + x);
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }
};

GLint levelParameter(GLuint texture, GLenum name) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

TextureImage readTexture(GLuint texture) {
    TextureImage image;
    image.width = levelParameter(texture, GL_TEXTURE_WIDTH);
    image.height = levelParameter(texture, GL_TEXTURE_HEIGHT);
    image.rgba.resize(4 * static_cast<std::size_t>(image.width) * image.height);
    if (!image.rgba.empty()) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
    return image;
}

// The four parameters every texture gets, whether or not its image loaded.
void expectParameters(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    const auto parameter = [](GLenum name) {
        GLint value = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    };
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

// A texture that kept its name but got no image.
void expectNoImage(GLuint texture) {
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(levelParameter(texture, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(levelParameter(texture, GL_TEXTURE_HEIGHT), 0);
    expectParameters(texture);
}

std::vector<char> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GLint boundTexture() {
    GLint texture = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    return texture;
}

class TextureGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        dir = fs::temp_directory_path() /
              ("texture_gl_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "resources");
        previousDir = fs::current_path();
        fs::current_path(dir);
        // loadTexture decodes with whatever flip setting loadTextures left,
        // which is on for the rest of the process.
        stbi_set_flip_vertically_on_load(true);
        glActiveTexture(GL_TEXTURE0);
    }
    void TearDown() override {
        fs::current_path(previousDir);
        fs::remove_all(dir);
    }

    // Writes a file into the scratch directory (relative to it) and returns its path.
    std::string write(const std::string& name, const std::vector<char>& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return (dir / name).string();
    }
    std::string copyFixture(const std::string& fixture, const std::string& name) {
        return write(name, fileBytes(fixtures / fixture));
    }

    fs::path dir;
    fs::path previousDir;
};

TEST_F(TextureGLTest, LoadsEachKindOfImageWithTheUploadsChannels) {
    struct Case {
        const char* fixture;
        GLenum format;
        int width, height;
        std::function<Texel(int x, int fileRow)> expected;
        int tolerance;
    };
    const auto quadrantGrey = [](int x, int fileRow) {
        const int grey[2][2] = {{40, 120}, {200, 250}};
        const int g = grey[fileRow / 8][x / 8];
        return Texel{g, g, g, 255};
    };
    const Case cases[] = {
        // One grey channel in the file becomes three equal ones.
        {"grey_quadrants.jpg", GL_RGB, 16, 16, quadrantGrey, 3},
        // An RGB file uploaded as RGBA gets opaque alpha.
        {"rgb_ramp.png", GL_RGBA, 4, 3,
         [](int x, int fileRow) {
             return Texel{20 + 60 * x, 10 + 100 * fileRow, 77, 255};
         },
         0},
        // Rows of 15 bytes, which the default unpack alignment would misread.
        {"odd_width_rgb.png", GL_RGB, 5, 3,
         [](int x, int fileRow) {
             return Texel{5 + 50 * x, 15 + 90 * fileRow, 250 - 40 * x - 20 * fileRow, 255};
         },
         0},
        // The widest picture the decoder accepts.
        {"width_8192.png", GL_RGB, 8192, 1,
         [](int, int) {
             return Texel{10, 20, 30, 255};
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // OpenGL's default
        const std::string path = copyFixture(c.fixture, c.fixture);
        GLuint texture = 0;
        const std::string out = captureStdout([&] { texture = loadTexture(path.c_str(), c.format, "failed"); });
        EXPECT_EQ(out, "");
        EXPECT_EQ(boundTexture(), static_cast<GLint>(texture));
        expectParameters(texture);
        EXPECT_EQ(levelParameter(texture, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(c.format));
        const TextureImage image = readTexture(texture);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        int mismatches = 0;
        for (int fileRow = 0; fileRow < c.height; ++fileRow) {
            for (int x = 0; x < c.width; ++x) {
                const Texel got = image.fromFile(x, fileRow);
                const Texel want = c.expected(x, fileRow);
                const bool near = std::abs(got.r - want.r) <= c.tolerance && std::abs(got.g - want.g) <= c.tolerance &&
                                  std::abs(got.b - want.b) <= c.tolerance && got.a == want.a;
                if (!near && ++mismatches <= 5) {
                    ADD_FAILURE() << "texel " << x << " of file row " << fileRow << ": got " << got.r << "," << got.g
                                  << "," << got.b << "," << got.a << " want " << want.r << "," << want.g << ","
                                  << want.b << "," << want.a;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
        glDeleteTextures(1, &texture);
    }
}

TEST_F(TextureGLTest, JpegsLoadUnlessTheyWouldOverrunTheDecoderOrHoldNoImageData) {
    // Variants of the shipped first image. Bytes that look like a Huffman
    // table with 4080 codes, where they are no table, must not refuse a
    // file; a real table of more than 256 codes, a start-of-image marker
    // behind 128 fill bytes, or a frame of 7176 x 4099 pixels without any
    // coded data (which the decoder would make a blank picture of), must.
    struct Case {
        const char* fixture;
        bool loads;
        bool codedAsTheOriginal;
    };
    const Case cases[] = {
        {"jpeg_table_bytes_in_comment.jpg", true, true},
        {"jpeg_table_bytes_in_thumbnail.jpg", true, true},
        {"jpeg_progressive_table_bytes_between_scans.jpg", true, false},
        {"jpeg_table_of_272_codes.jpg", false, false},
        {"jpeg_progressive_table_of_272_codes_between_scans.jpg", false, false},
        {"jpeg_soi_after_128_fill_bytes.jpg", false, false},
        {"jpeg_header_without_image_data.jpg", false, false},
        {"jpeg_tables_without_a_scan.jpg", false, false},
        {"jpeg_scan_without_coded_data.jpg", false, false},
    };
    const std::string original = (fs::path(CANDLEWORK_RUNTIME_DIR) / firstImage).string();
    GLuint originalTexture = 0;
    ASSERT_EQ(captureStdout([&] { originalTexture = loadTexture(original.c_str(), GL_RGB, "failed"); }), "");
    const TextureImage expected = readTexture(originalTexture);
    ASSERT_EQ(expected.width, 256);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string path = copyFixture(c.fixture, c.fixture);
        GLuint texture = 0;
        const std::string out =
            captureStdout([&] { texture = loadTexture(path.c_str(), GL_RGB, "Failed to load texture 1"); });
        if (!c.loads) {
            EXPECT_EQ(out, firstFailure);
            expectNoImage(texture);
        } else {
            EXPECT_EQ(out, "");
            const TextureImage image = readTexture(texture);
            EXPECT_EQ(image.width, expected.width);
            EXPECT_EQ(image.height, expected.height);
            if (c.codedAsTheOriginal) {
                EXPECT_TRUE(image.rgba == expected.rgba) << "the texels differ from the original's";
            }
        }
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &originalTexture);
}

TEST_F(TextureGLTest, LoadTexturesSwitchesFlippingOn) {
    stbi_set_flip_vertically_on_load(false);
    copyFixture("grey_quadrants.jpg", firstImage);
    copyFixture("rgb_ramp.png", secondImage);
    TextureHandles textures{};
    EXPECT_EQ(captureStdout([&] { textures = loadTextures(); }), "");
    // The file's top rows (grey 40 and 120) land at t = 1.
    const TextureImage first = readTexture(textures.textureId1);
    ASSERT_EQ(first.width, 16);
    EXPECT_NEAR(first.rgba[4 * (15 * 16 + 0)], 40, 3);
    EXPECT_NEAR(first.rgba[4 * (15 * 16 + 15)], 120, 3);
    EXPECT_NEAR(first.rgba[4 * (0 * 16 + 0)], 200, 3);
    EXPECT_NEAR(first.rgba[4 * (0 * 16 + 15)], 250, 3);
    const TextureImage second = readTexture(textures.textureId2);
    ASSERT_EQ(second.height, 3);
    EXPECT_EQ(second.rgba[4 * (2 * 4) + 1], 10);  // green of the file's top row
    EXPECT_EQ(second.rgba[4 * (0 * 4) + 1], 210);
    glDeleteTextures(1, &textures.textureId1);
    glDeleteTextures(1, &textures.textureId2);
}

TEST_F(TextureGLTest, AnUndecodableImagePrintsItsLineAndLeavesTheOtherLoading) {
    const std::vector<char> jpeg = fileBytes(fixtures / "grey_quadrants.jpg");
    const std::vector<char> png = fileBytes(fixtures / "rgb_ramp.png");
    enum Slot { First, Second, Both };
    struct Case {
        const char* what;
        Slot slot;
        // The bytes to place, given the image that belongs there; none for a missing file.
        std::function<std::optional<std::vector<char>>(const std::vector<char>& good)> damaged;
    };
    const auto missing = [](const std::vector<char>&) { return std::optional<std::vector<char>>(); };
    const auto empty = [](const std::vector<char>&) { return std::optional<std::vector<char>>(std::vector<char>()); };
    const auto halved = [](const std::vector<char>& good) {
        return std::optional<std::vector<char>>(std::vector<char>(good.begin(), good.begin() + good.size() / 2));
    };
    const auto fixture = [](const char* name) {
        return
            [name](const std::vector<char>&) { return std::optional<std::vector<char>>(fileBytes(fixtures / name)); };
    };
    const Case cases[] = {
        {"first missing", First, missing},
        {"first empty", First, empty},
        {"JPEG cut in half", First, halved},
        {"BMP under the JPEG name", First, fixture("picture.bmp")},
        {"one pixel wider than the decoder takes", First, fixture("width_8193.png")},
        {"second missing", Second, missing},
        {"second empty", Second, empty},
        {"PNG cut in half", Second, halved},
        {"GIF under the PNG name", Second, fixture("picture.gif")},
        {"both missing", Both, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool firstFails = c.slot != Second;
        const bool secondFails = c.slot != First;
        const auto place = [&](const std::string& name, bool fails, const std::vector<char>& good) {
            fs::remove(dir / name);
            const std::optional<std::vector<char>> bytes = fails ? c.damaged(good) : good;
            if (bytes.has_value()) {
                write(name, *bytes);
            }
        };
        place(firstImage, firstFails, jpeg);
        place(secondImage, secondFails, png);
        TextureHandles textures{};
        EXPECT_EQ(captureStdout([&] { textures = loadTextures(); }),
                  (firstFails ? firstFailure : "") + (secondFails ? secondFailure : ""));
        EXPECT_NE(textures.textureId1, textures.textureId2);
        // The second texture is the one left bound on unit 0.
        EXPECT_EQ(boundTexture(), static_cast<GLint>(textures.textureId2));
        const std::pair<bool, GLuint> results[2] = {{firstFails, textures.textureId1},
                                                    {secondFails, textures.textureId2}};
        for (const auto& [fails, texture] : results) {
            if (fails) {
                expectNoImage(texture);
            } else {
                EXPECT_GT(levelParameter(texture, GL_TEXTURE_WIDTH), 0);
                expectParameters(texture);
            }
        }
        glDeleteTextures(1, &textures.textureId1);
        glDeleteTextures(1, &textures.textureId2);
    }
}

TEST_F(TextureGLTest, ShippedImagesLoadUprightWithTheirChannels) {
    fs::current_path(CANDLEWORK_RUNTIME_DIR);
    TextureHandles textures{};
    EXPECT_EQ(captureStdout([&] { textures = loadTextures(); }), "");

    const TextureImage first = readTexture(textures.textureId1);
    ASSERT_GT(first.width, 0);
    EXPECT_EQ(levelParameter(textures.textureId1, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    // Warm at the top of the picture, cool at the bottom: upright in t.
    for (int x : {0, first.width - 1}) {
        const Texel top = first.fromFile(x, 0);
        const Texel bottom = first.fromFile(x, first.height - 1);
        EXPECT_GT(top.r - top.b, 80) << "top corner at x " << x;
        EXPECT_GT(bottom.b - bottom.r, 40) << "bottom corner at x " << x;
    }

    const TextureImage second = readTexture(textures.textureId2);
    ASSERT_GT(second.width, 0);
    EXPECT_EQ(levelParameter(textures.textureId2, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    std::size_t transparent = 0;
    std::size_t opaque = 0;
    for (std::size_t at = 3; at < second.rgba.size(); at += 4) {
        transparent += second.rgba[at] == 0;
        opaque += second.rgba[at] == 255;
    }
    const std::size_t texels = second.rgba.size() / 4;
    EXPECT_GT(transparent, texels / 10);
    EXPECT_GT(opaque, texels / 10);
    glDeleteTextures(1, &textures.textureId1);
    glDeleteTextures(1, &textures.textureId2);
}

TEST_F(TextureGLTest, ImagesLoadFromAGivenDirectoryWhateverTheWorkingDirectory) {
    // The working directory holds other pictures under the same names; the
    // given directory's are the ones that load.
    copyFixture("grey_quadrants.jpg", firstImage);
    copyFixture("rgb_ramp.png", secondImage);
    TextureHandles textures{};
    EXPECT_EQ(captureStdout([&] { textures = loadTextures(CANDLEWORK_RUNTIME_DIR); }), "");
    EXPECT_EQ(levelParameter(textures.textureId1, GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(levelParameter(textures.textureId2, GL_TEXTURE_WIDTH), 256);
    glDeleteTextures(1, &textures.textureId1);
    glDeleteTextures(1, &textures.textureId2);

    // A directory without them gives both failure lines, as the working
    // directory would.
    EXPECT_EQ(captureStdout([&] { textures = loadTextures((dir / "resources").string()); }),
              firstFailure + secondFailure);
    glDeleteTextures(1, &textures.textureId1);
    glDeleteTextures(1, &textures.textureId2);
}

TEST_F(TextureGLTest, BindSamplerUnitsPointsTheSamplersAtUnitsZeroAndOne) {
    std::ofstream(dir / "s.vs") << "#version 330 core\n"
                                   "layout(location = 0) in vec3 position;\n"
                                   "out vec2 uv;\n"
                                   "void main() { uv = position.xy; gl_Position = vec4(position, 1.0); }\n";
    std::ofstream(dir / "s.fs") << "#version 330 core\n"
                                   "in vec2 uv;\n"
                                   "out vec4 fragColor;\n"
                                   "uniform sampler2D texture1;\n"
                                   "uniform sampler2D texture2;\n"
                                   "void main() { fragColor = texture(texture1, uv) + texture(texture2, uv); }\n";
    std::string out;
    GLuint programId = 0;
    out = captureStdout([&] {
        ShaderProgram program("s.vs", "s.fs");
        programId = program.programId;
        // Start from units other than the ones wanted, with no program current.
        glUseProgram(programId);
        glUniform1i(glGetUniformLocation(programId, "texture1"), 5);
        glUniform1i(glGetUniformLocation(programId, "texture2"), 7);
        glUseProgram(0);
        bindSamplerUnits(program);
    });
    EXPECT_EQ(out, "");
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, static_cast<GLint>(programId));
    for (const auto& [name, unit] : {std::pair<const char*, GLint>{"texture1", 0}, {"texture2", 1}}) {
        GLint value = -1;
        glGetUniformiv(programId, glGetUniformLocation(programId, name), &value);
        EXPECT_EQ(value, unit) << name;
    }
    glUseProgram(0);
    glDeleteProgram(programId);
}

}  // namespace
