//  shader_sources_fuzzer.cpp
//  libFuzzer target for the shader file step: arbitrary bytes as the two
//  shader files (or one of them absent or a directory), read as the program does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "gl/shader_program.h"

namespace {

namespace fs = std::filesystem;

const std::string fileErrorLine = "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: ";

// How one of the two paths is staged before reading.
enum class Staged { File, Absent, Directory };

Staged stagedFrom(uint8_t bits) {
    switch (bits % 4) {
        case 1:
            return Staged::Absent;
        case 2:
            return Staged::Directory;
        default:
            return Staged::File;
    }
}

fs::path scratchDir;

void stage(const fs::path& path, Staged how, const std::string& text) {
    fs::remove_all(path);
    if (how == Staged::File) {
        std::ofstream(path, std::ios::binary) << text;
    } else if (how == Staged::Directory) {
        fs::create_directory(path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A private directory on a memory file system when there is one: every
    // input is written out as real files, as the program meets them.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    scratchDir = base / ("shader_sources_fuzzer_" + std::to_string(getpid()));
    fs::create_directories(scratchDir);
    std::atexit([] { fs::remove_all(scratchDir); });
    return 0;
}

// Byte 0 picks how each path is staged; byte 1 where the data splits into
// the vertex text and the fragment text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    const Staged vertexHow = stagedFrom(data[0]);
    const Staged fragmentHow = stagedFrom(data[0] >> 2);
    const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
    const size_t split = body.empty() ? 0 : data[1] * body.size() / 255;
    const std::string vertexText = body.substr(0, split);
    const std::string fragmentText = body.substr(split);
    const fs::path vertexPath = scratchDir / "shader.vs";
    const fs::path fragmentPath = scratchDir / "shader.fs";
    stage(vertexPath, vertexHow, vertexText);
    stage(fragmentPath, fragmentHow, fragmentText);

    std::ostringstream printed;
    std::streambuf* original = std::cout.rdbuf(printed.rdbuf());
    const ShaderSources sources = readShaderSources(vertexPath.c_str(), fragmentPath.c_str());
    std::cout.rdbuf(original);

    // A missing file fails its open and empties both sources with one line;
    // a directory opens but reads as nothing; a file reads back byte for byte.
    const bool failed = vertexHow == Staged::Absent || fragmentHow == Staged::Absent;
    if (failed) {
        const std::string text = printed.str();
        if (text.rfind(fileErrorLine, 0) != 0 || text.find('\n') != text.size() - 1 || !sources.vertex.empty() ||
            !sources.fragment.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string expectedVertex = vertexHow == Staged::File ? vertexText : "";
    const std::string expectedFragment = fragmentHow == Staged::File ? fragmentText : "";
    if (!printed.str().empty() || sources.vertex != expectedVertex || sources.fragment != expectedFragment) {
        std::abort();
    }
    return 0;
}
