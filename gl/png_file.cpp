//  png_file.cpp
//  The PNG writer: stb_image_write encodes, and we write the file ourselves
//  so that a failure can say why.
#include "gl/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stb_image_write.h>

#include "scene/printable.h"

namespace {

// A picture is checked before its file is opened, then encoded into a callback that passes each
// chunk on through a FileSink. The result is chosen only after the file is closed: a failed
// encoding is reported first, then a failed write, then a failed close.
constexpr int rgbChannels = 3;

struct FileSink {
    std::FILE* file;
    bool written;  // every chunk so far reached the file
};

void writeToFile(void* context, void* data, int size) {
    FileSink& sink = *static_cast<FileSink*>(context);
    const std::size_t length = static_cast<std::size_t>(size);
    // After one short write the && skips fwrite for the chunks that follow, so written stays
    // false.
    sink.written = sink.written && std::fwrite(data, 1, length, sink.file) == length;
}

std::string failure(const std::string& path, int error) {
    return "cannot write " + printable(path) + ": " + std::strerror(error);
}

}  // namespace

std::string writePng(const std::string& path, const RgbImage& image) {
    // The signs are tested before the cast to size_t. A 2 x 2 picture must hold 2 * 2 * 3 = 12
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * rgbChannels) {
        return "cannot write " + printable(path) + ": the picture has no pixels";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return failure(path, errno);
    }
    FileSink sink{file, true};
    const bool encoded = stbi_write_png_to_func(writeToFile, &sink, image.width, image.height, rgbChannels,
                                                image.pixels.data(), image.width * rgbChannels) != 0;
    // Saved before fclose, which may change errno and hide why a write failed.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!encoded) {
        return "cannot write " + printable(path) + ": the picture could not be encoded";
    }
    if (!sink.written) {
        return failure(path, writeError);
    }
    if (!closed) {
        return failure(path, errno);
    }
    return "";
}
