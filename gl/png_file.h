//  png_file.h
//  Pictures as PNG files: an 8-bit RGB image with its rows top first, as
//  image files and viewers expect them, and the writer that saves one.
//  No OpenGL here; gl/screenshot.h reads such a picture from the window.
#pragma once

#include <string>
#include <vector>

struct RgbImage {
    int width;
    int height;
    std::vector<unsigned char> pixels;  // width * height * 3 bytes, rows top first
};

// Writes image to path as a PNG file, replacing what was there. Returns why
// it failed ("cannot write shots/a.png: No such file or directory"), or an
// empty string once the whole file is written.
std::string writePng(const std::string& path, const RgbImage& image);
