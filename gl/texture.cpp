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
