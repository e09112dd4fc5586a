//  image_decode_fuzzer.cpp
//  libFuzzer target for the image step of loadTexture: arbitrary bytes as an
//  image file, decoded as the program does for each of its two uploads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stb_image.h>

#include "gl/texture.h"

namespace {

namespace fs = std::filesystem;

fs::path imagePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    imagePath = base / ("image_decode_fuzzer_" + std::to_string(getpid()) + ".img");
    std::atexit([] { fs::remove(imagePath); });
    // As at start-up: loadTextures switches flipping on before either image.
    stbi_set_flip_vertically_on_load(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file(imagePath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The JPEG texture takes three channels, the PNG texture four; either
    // file may hold either format, so both uploads are tried.
    for (const int channels : {3, 4}) {
        DecodedImage image = decodeImage(imagePath.c_str(), channels);
        if (image.pixels == nullptr) {
            continue;
        }
        if (image.width <= 0 || image.height <= 0) {
            std::abort();
        }
        // Reads every byte that glTexImage2D would read for this size, so
        // the sanitizer sees any shortfall of the decoded buffer.
        const size_t uploadBytes = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * channels;
        unsigned sum = 0;
        for (size_t i = 0; i < uploadBytes; ++i) {
            sum += image.pixels[i];
        }
        volatile unsigned sink = sum;
        (void)sink;
        freeDecodedImage(image);
    }
    return 0;
}
