//  texture.h
//  The two image textures: decoding the files, uploading them, and pointing
//  the shader pair's samplers at texture units 0 and 1.
#pragma once

#include <string>

#include "gl/gl.h"
#include "gl/shader_program.h"

// The two images, by their names relative to the run-data directory.
inline constexpr const char* firstImageName = "resources/image_icon1.jpg";
inline constexpr const char* secondImageName = "resources/image_icon2_w_transparency.png";

struct TextureHandles {
    GLuint textureId1;  // firstImageName, three channels, unit 0
    GLuint textureId2;  // secondImageName, four channels, unit 1
};

// Pixels decoded from an image file for an upload of a given channel count:
// 8 bits a channel, rows tightly packed, the bottom row first once flipping
// on load is switched on.
struct DecodedImage {
    int width;
    int height;
    unsigned char* pixels;  // null when the file could not be decoded
};

// Decodes the image at path to channels (3 or 4) channels a pixel, whatever
// the file itself holds. No OpenGL is involved.
DecodedImage decodeImage(const char* path, int channels);

// Releases the pixels of a decoded image; a failed decode has none to release.
void freeDecodedImage(const DecodedImage& image);

// Switches flipping on load on for the whole process, then loads both images
// by their names relative to dataDirectory (empty: the working directory). An
// image that fails leaves its texture without an image; the other still loads.
TextureHandles loadTextures(const std::string& dataDirectory = "");

// Creates one texture with repeat wrapping and linear filtering and fills it
// from the image at path, decoded to as many channels as format (GL_RGB or
// GL_RGBA) holds. When the file cannot be decoded, prints failureLine and
// returns the texture without an image. The texture is left bound to
// GL_TEXTURE_2D of the active unit.
GLuint loadTexture(const char* path, GLenum format, const char* failureLine);

// The same two images as sRGB textures (GL_SRGB8, GL_SRGB8_ALPHA8), for
// linear light: the GL decodes every texel to linear light as it samples,
// before it filters; flipped on load as loadTextures flips them. An image
// that cannot be decoded leaves its texture without an image, quietly: the
// start said so.
TextureHandles loadSrgbTextures(const std::string& dataDirectory);

// Makes the program current and sets its samplers "texture1" to unit 0 and
// "texture2" to unit 1; the program stays current.
void bindSamplerUnits(const ShaderProgram& shaderProgram);
