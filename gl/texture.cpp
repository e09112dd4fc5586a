//  texture.cpp
//  Image files to OpenGL textures through stb_image, and the sampler units.
#include "gl/texture.h"

#include <filesystem>
#include <iostream>
#include <string>

#include <stb_image.h>

#include "gl/jpeg_check.h"

TextureHandles loadTextures(const std::string& dataDirectory) {
    stbi_set_flip_vertically_on_load(true);
    const std::filesystem::path directory = dataDirectory;
    const std::string firstPath = (directory / firstImageName).string();
    const std::string secondPath = (directory / secondImageName).string();
    TextureHandles textures{};
    textures.textureId1 = loadTexture(firstPath.c_str(), GL_RGB, "Failed to load texture 1");
    textures.textureId2 = loadTexture(secondPath.c_str(), GL_RGBA, "Failed to load texture 2");
    return textures;
}

namespace {

// Creates one texture with repeat wrapping and linear filtering, left bound
// to GL_TEXTURE_2D of the active unit, and fills it from the image at path
// with the internal format given; returns whether the image could be decoded.
bool createFilledTexture(GLuint& textureId, const char* path, GLint internalFormat, GLenum format) {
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
    const bool decoded = image.pixels != nullptr;
    if (decoded) {
        // Decoded rows are tightly packed; a three-channel row need not be a
        // multiple of four bytes long. Nothing else in the program uploads
        // pixel rows, so the setting is left as it is afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                     image.pixels);
    }
    freeDecodedImage(image);
    return decoded;
}

}  // namespace

GLuint loadTexture(const char* path, GLenum format, const char* failureLine) {
    GLuint textureId = 0;
    if (!createFilledTexture(textureId, path, static_cast<GLint>(format), format)) {
        std::cout << failureLine << std::endl;
    }
    return textureId;
}

TextureHandles loadSrgbTextures(const std::string& dataDirectory) {
    stbi_set_flip_vertically_on_load(true);
    const std::filesystem::path directory = dataDirectory;
    TextureHandles textures{};
    // An image the start could not load was said so then; its texture here
    // stays as empty as the first one, without a second line.
    createFilledTexture(textures.textureId1, (directory / firstImageName).string().c_str(), GL_SRGB8, GL_RGB);
    createFilledTexture(textures.textureId2, (directory / secondImageName).string().c_str(), GL_SRGB8_ALPHA8, GL_RGBA);
    return textures;
}

DecodedImage decodeImage(const char* path, int channels) {
    DecodedImage image{.width = 0, .height = 0, .pixels = nullptr};
    int fileChannels = 0;
    if (!refusedBeforeDecoding(path)) {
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
