//  image_mutation_gl_test.cpp
//  Corrupted copies of the two shipped images through loadTexture against a
//  real context: each either loads with the size its header claims or is refused.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "gl/texture.h"
#include "tests/gl_test_context.h"

namespace {

namespace fs = std::filesystem;

// The sweep is the same on every run; a different start value can be given
// to look further, and a failure names the one it used.
constexpr uint32_t defaultRandomStart = 0x5eed1e55u;
constexpr int variantsPerImage = 5200;
constexpr auto hangLimit = std::chrono::seconds(2);

uint32_t randomStart() {
    const char* given = std::getenv("CANDLEWORK_MUTATION_START");
    return given != nullptr ? static_cast<uint32_t>(std::strtoul(given, nullptr, 0)) : defaultRandomStart;
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

uint32_t byteAt(const std::string& data, size_t at) {
    return static_cast<unsigned char>(data[at]);
}

uint32_t bigEndian(const std::string& data, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = value << 8 | byteAt(data, at + i);
    }
    return value;
}

void putBigEndian(std::string& data, size_t at, int bytes, uint32_t value) {
    for (int i = bytes - 1; i >= 0; --i, value >>= 8) {
        data[at + i] = static_cast<char>(value & 0xff);
    }
}

struct Size {
    uint32_t width;
    uint32_t height;
};

// The size a PNG's header claims, read independently of the decoder.
std::optional<Size> pngClaimedSize(const std::string& data) {
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || data.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return Size{bigEndian(data, 16, 4), bigEndian(data, 20, 4)};
}

// The size in a JPEG's first frame header, found by walking the marker
// segments. Bytes between segments are skipped until the next marker, as
// JPEG readers do.
std::optional<Size> jpegClaimedSize(const std::string& data) {
    if (data.size() < 4 || byteAt(data, 0) != 0xff || byteAt(data, 1) != 0xd8) {
        return std::nullopt;
    }
    size_t at = 2;
    while (at + 4 <= data.size()) {
        const uint32_t marker = byteAt(data, at + 1);
        if (byteAt(data, at) != 0xff || marker == 0xff) {  // junk or a fill byte
            ++at;
            continue;
        }
        const bool frameHeader = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameHeader && at + 9 <= data.size()) {
            return Size{bigEndian(data, at + 7, 2), bigEndian(data, at + 5, 2)};
        }
        if (marker == 0xda || marker == 0xd9) {  // scan or end before any frame header
            return std::nullopt;
        }
        at += 2 + bigEndian(data, at + 2, 2);
    }
    return std::nullopt;
}

// A header field that the edits aim at: where it is and how many bytes wide.
struct Field {
    size_t at;
    int bytes;
};

std::vector<Field> pngFields(const std::string& png) {
    std::vector<Field> fields{{16, 4}, {20, 4}, {24, 1}, {25, 1}, {26, 1}, {27, 1}, {28, 1}};
    for (size_t at = 8; at + 8 <= png.size(); at += 12 + bigEndian(png, at, 4)) {
        fields.push_back({at, 4});      // chunk length
        fields.push_back({at + 4, 4});  // chunk type
        if (png.compare(at + 4, 4, "IEND") == 0) {
            break;
        }
    }
    return fields;
}

std::vector<Field> jpegFields(const std::string& jpeg) {
    std::vector<Field> fields;
    size_t at = 2;
    while (at + 4 <= jpeg.size() && byteAt(jpeg, at) == 0xff) {
        const uint32_t marker = byteAt(jpeg, at + 1);
        const uint32_t length = bigEndian(jpeg, at + 2, 2);
        fields.push_back({at + 1, 1});  // the marker itself
        fields.push_back({at + 2, 2});  // segment length
        // Every byte of the frame header, the scan header, the restart
        // interval and the first bytes of each table.
        const size_t body = std::min<size_t>(marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 ? length - 2 : 18,
                                             jpeg.size() - (at + 4));
        for (size_t i = 0; i < body && marker != 0xfe && !(marker >= 0xe0 && marker <= 0xef); ++i) {
            fields.push_back({at + 4 + i, 1});
        }
        if (marker == 0xc0 || marker == 0xc2) {
            fields.push_back({at + 5, 2});  // height
            fields.push_back({at + 7, 2});  // width
        }
        if (marker == 0xda) {
            break;
        }
        at += 2 + length;
    }
    return fields;
}

uint32_t interestingValue(std::mt19937& rng, uint32_t original, int bytes) {
    static const uint32_t values[] = {0,      1,      2,       3,         4,          7,           8,          15,
                                      16,     0x7f,   0x80,    0xff,      0x100,      0x3fff,      0x4000,     0x7fff,
                                      0x8000, 0xffff, 0x10000, 0x1000000, 0x7fffffff, 0x80000000u, 0xffffffffu};
    const uint32_t mask = bytes >= 4 ? 0xffffffffu : (1u << (8 * bytes)) - 1;
    switch (rng() % 4) {
        case 0:
            return (original + 1) & mask;
        case 1:
            return (original - 1) & mask;
        case 2:
            return rng() & mask;
        default:
            return values[rng() % std::size(values)] & mask;
    }
}

struct Variant {
    std::string bytes;
    std::string description;
};

// The variants of one image: cuts at every length through the headers and
// at even steps through the rest, random bit flips (half of them in the
// first kilobyte), and edits of header fields to edge values.
std::vector<Variant> makeVariants(const std::string& original, const std::vector<Field>& fields, std::mt19937& rng) {
    std::vector<Variant> variants;
    const size_t headerCuts = std::min<size_t>(original.size(), 1200);
    for (size_t length = 0; length < headerCuts; ++length) {
        variants.push_back({original.substr(0, length), "cut to " + std::to_string(length) + " bytes"});
    }
    constexpr size_t spreadCuts = 800;
    for (size_t i = 1; i <= spreadCuts; ++i) {
        const size_t length = original.size() * i / (spreadCuts + 1);
        variants.push_back({original.substr(0, length), "cut to " + std::to_string(length) + " bytes"});
    }
    const size_t flipsAndEdits = variantsPerImage - variants.size();
    for (size_t i = 0; i < flipsAndEdits; ++i) {
        std::string bytes = original;
        std::ostringstream description;
        if (i % 2 == 0) {
            const size_t span = i % 4 == 0 ? std::min<size_t>(bytes.size(), 1024) : bytes.size();
            const int flips = 1 + static_cast<int>(rng() % 4);
            description << "bits flipped at";
            for (int f = 0; f < flips; ++f) {
                const size_t at = rng() % span;
                const int bit = static_cast<int>(rng() % 8);
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
                description << " " << at << "." << bit;
            }
        } else {
            const int edits = 1 + static_cast<int>(rng() % 2);
            description << "fields set:";
            for (int e = 0; e < edits; ++e) {
                const Field field = fields[rng() % fields.size()];
                const uint32_t value = interestingValue(rng, bigEndian(bytes, field.at, field.bytes), field.bytes);
                putBigEndian(bytes, field.at, field.bytes, value);
                description << " @" << field.at << "=" << value;
            }
        }
        variants.push_back({std::move(bytes), description.str()});
    }
    return variants;
}

// Aborts the whole run, naming the variant, when one load takes too long.
class HangWatch {
public:
    HangWatch()
        : thread_([this] {
              while (!stop_) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  const auto started = startedAt_.load();
                  if (started != 0 && std::chrono::steady_clock::now().time_since_epoch().count() - started >
                                          std::chrono::steady_clock::duration(hangLimit).count()) {
                      std::fprintf(stderr, "loading hung for over 2 s on: %s\n", current_.c_str());
                      std::abort();
                  }
              }
          }) {}
    ~HangWatch() {
        stop_ = true;
        thread_.join();
    }
    void begin(const std::string& what) {
        current_ = what;
        startedAt_ = std::chrono::steady_clock::now().time_since_epoch().count();
    }
    void end() {
        startedAt_ = 0;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<std::chrono::steady_clock::rep> startedAt_{0};
    std::string current_;
    std::thread thread_;
};

struct ImageUnderTest {
    const char* name;
    GLenum format;
    const char* failureLine;
    std::optional<Size> (*claimedSize)(const std::string&);
    std::vector<Field> (*fields)(const std::string&);
};

class ImageMutationGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        scratch = fs::temp_directory_path() / ("image_mutation_gl_test_" + std::to_string(::getpid()));
        fs::create_directories(scratch);
        // loadTextures switches the decoder's vertical flip on, as at start-up,
        // and the shipped images must load as they are.
        const fs::path before = fs::current_path();
        fs::current_path(CANDLEWORK_RUNTIME_DIR);
        std::string printed;
        printed = captureStdout([&] {
            const TextureHandles handles = loadTextures();
            glDeleteTextures(1, &handles.textureId1);
            glDeleteTextures(1, &handles.textureId2);
        });
        fs::current_path(before);
        ASSERT_EQ(printed, "");
    }
    void TearDown() override {
        fs::remove_all(scratch);
    }

    // Loads every variant of one image, counting them and those that loaded.
    void sweep(const ImageUnderTest& image, std::mt19937& rng, uint32_t start, int& total, int& loaded) {
        const std::string original = readFile(fs::path(CANDLEWORK_RUNTIME_DIR) / "resources" / image.name);
        EXPECT_TRUE(image.claimedSize(original).has_value()) << image.name;
        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        const std::string path = (scratch / image.name).string();
        const std::string refusedLine = std::string(image.failureLine) + "\n";
        HangWatch watch;
        int index = 0;
        for (const Variant& variant : makeVariants(original, image.fields(original), rng)) {
            const std::string where = std::string(image.name) + " variant " + std::to_string(index++) + " (" +
                                      variant.description + "), random start value " + std::to_string(start);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << variant.bytes;
            GLuint texture = 0;
            watch.begin(where);
            const std::string printed =
                captureStdout([&] { texture = loadTexture(path.c_str(), image.format, image.failureLine); });
            watch.end();
            GLint width = -1;
            GLint height = -1;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
            const GLenum error = glGetError();
            glDeleteTextures(1, &texture);
            ++total;
            if (printed == refusedLine) {
                ASSERT_EQ(width, 0) << where;
                ASSERT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << where;
                continue;
            }
            ASSERT_EQ(printed, "") << where;
            const std::optional<Size> claimed = image.claimedSize(variant.bytes);
            ASSERT_TRUE(claimed.has_value()) << "loaded without a header we can read: " << where;
            if (claimed->width > static_cast<uint32_t>(maxSize) || claimed->height > static_cast<uint32_t>(maxSize)) {
                // Decoded, but larger than the driver takes: the upload is refused.
                ASSERT_EQ(error, static_cast<GLenum>(GL_INVALID_VALUE)) << where;
                continue;
            }
            ASSERT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << where;
            ASSERT_EQ(static_cast<uint32_t>(width), claimed->width) << where;
            ASSERT_EQ(static_cast<uint32_t>(height), claimed->height) << where;
            ++loaded;
        }
    }

    fs::path scratch;
};

TEST_F(ImageMutationGLTest, CorruptedImagesLoadWithTheirClaimedSizeOrAreRefused) {
    const uint32_t start = randomStart();
    std::printf("image mutation sweep: random start value %u (set CANDLEWORK_MUTATION_START to change it)\n", start);
    std::mt19937 rng(start);
    const ImageUnderTest images[] = {
        {"image_icon1.jpg", GL_RGB, "Failed to load texture 1", jpegClaimedSize, jpegFields},
        {"image_icon2_w_transparency.png", GL_RGBA, "Failed to load texture 2", pngClaimedSize, pngFields},
    };
    int total = 0;
    for (const ImageUnderTest& image : images) {
        const int before = total;
        int loaded = 0;
        sweep(image, rng, start, total, loaded);
        if (HasFatalFailure()) {
            return;
        }
        std::printf("%s: %d variants, %d loaded, %d refused\n", image.name, total - before, loaded,
                    total - before - loaded);
        // A sweep that loads nothing or everything would not exercise both outcomes.
        EXPECT_GT(loaded, 0) << image.name;
        EXPECT_LT(loaded, total - before) << image.name;
    }
    EXPECT_GE(total, 10000);
}

}  // namespace
