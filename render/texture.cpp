//  texture.cpp
//  Image files to OpenGL textures through stb_image, and the sampler units.
#include "render/texture.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <stb_image.h>

namespace {

// stb_image 2.27 builds a JPEG Huffman table into a fixed array of 257 code
// sizes without checking the code counts the file declares, so a table
// claiming more than 256 codes writes past it. Such a file is corrupt; it is
// refused before it reaches the decoder. Every FF C4 (table) marker in the
// file is checked, wherever it stands, as the decoder would read it.
bool wouldOverrunTheDecoder(const char* path) {
    // Read with stdio, as the decoder reads: a stream would throw on a
    // directory or a read error, where this simply reads nothing.
    // Only a file that starts like a JPEG is read whole.
    std::string data;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char chunk[65536];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
            data.append(chunk, got);
            if (static_cast<unsigned char>(data[0]) != 0xff) {
                break;
            }
        }
        std::fclose(file);
    }
    const auto byteAt = [&](size_t at) -> unsigned {
        return at < data.size() ? static_cast<unsigned char>(data[at]) : 0;
    };
    // A JPEG starts with its start-of-image marker, which the decoder also
    // finds after fill bytes (more FF). Its first read is 128 bytes, and a
    // marker found beyond them leaves it decoding other bytes than the
    // file's (its rewind only reaches back into that first read): refused.
    size_t start = 0;
    while (start < data.size() && byteAt(start) == 0xff) {
        ++start;
    }
    if (start == 0 || byteAt(start) != 0xd8) {
        return false;
    }
    if (start >= 128) {
        return true;
    }
    for (size_t marker = data.find("\xff\xc4"); marker != std::string::npos;
         marker = data.find("\xff\xc4", marker + 1)) {
        long remaining = static_cast<long>(byteAt(marker + 2) << 8 | byteAt(marker + 3)) - 2;
        size_t at = marker + 4;
        while (remaining > 0 && at < data.size()) {
            const unsigned tableClass = byteAt(at) >> 4;
            const unsigned tableSlot = byteAt(at) & 15;
            if (tableClass > 1 || tableSlot > 3) {
                break;  // the decoder refuses this table itself
            }
            long codes = 0;
            for (size_t i = 0; i < 16; ++i) {
                codes += byteAt(at + 1 + i);
            }
            if (codes > 256) {
                return true;
            }
            at += 17 + static_cast<size_t>(codes);
            remaining -= 17 + codes;
        }
    }
    return false;
}

}  // namespace

TextureHandles loadTextures(const std::string& dataDirectory) {
    stbi_set_flip_vertically_on_load(true);
    TextureHandles textures{};
    const std::filesystem::path directory = dataDirectory;
    const std::string firstPath = (directory / "resources/image_icon1.jpg").string();
    const std::string secondPath = (directory / "resources/image_icon2_w_transparency.png").string();
    textures.textureId1 = loadTexture(firstPath.c_str(), GL_RGB, "Failed to load texture 1");
    textures.textureId2 = loadTexture(secondPath.c_str(), GL_RGBA, "Failed to load texture 2");
    return textures;
}

GLuint loadTexture(const char* path, GLenum format, const char* failureLine) {
    GLuint textureId = 0;
    glGenTextures(1, &textureId);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The decoder converts whatever the file holds (grey, grey with alpha,
    // RGB, RGBA) to the channel count of the upload, so the upload never
    // reads past the decoded pixels.
    const int uploadChannels = format == GL_RGBA ? 4 : 3;
    const DecodedImage image = decodeImage(path, uploadChannels);
    if (image.pixels != nullptr) {
        // Decoded rows are tightly packed; a three-channel row need not be a
        // multiple of four bytes long. Nothing else in the program uploads
        // pixel rows, so the setting is left as it is afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width, image.height, 0, format,
                     GL_UNSIGNED_BYTE, image.pixels);
    } else {
        std::cout << failureLine << std::endl;
    }
    freeDecodedImage(image);
    return textureId;
}

DecodedImage decodeImage(const char* path, int channels) {
    DecodedImage image{0, 0, nullptr};
    int fileChannels = 0;
    if (!wouldOverrunTheDecoder(path)) {
        image.pixels = stbi_load(path, &image.width, &image.height, &fileChannels, channels);
    }
    return image;
}

void freeDecodedImage(const DecodedImage& image) {
    stbi_image_free(image.pixels);
}

void bindSamplerUnits(const ShaderProgram& shaderProgram) {
    glUseProgram(shaderProgram.programId);
    glUniform1i(glGetUniformLocation(shaderProgram.programId, "texture1"), 0);
    glUniform1i(glGetUniformLocation(shaderProgram.programId, "texture2"), 1);
}
