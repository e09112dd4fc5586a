//  model_file_bench.cpp
//  Each kind of file that costs the reader the most per byte, written to the
//  size limit and read with readModelFile: what the reader's time grows with
//  (statements, shapes, corners kept apart) and what cutting faces grows with
//  (corners, and concave corners times corners, up to the most a face may
//  have), with the million-corner face that used to take minutes.
#include "bench/model_file_bench.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene/model_file.h"

namespace {

namespace fs = std::filesystem;

constexpr double goalMilliseconds = 10000.0;
constexpr double pi = 3.14159265358979;

// A file's text: its head once, then its body again and again up to the limit.
struct FileKind {
    const char* name;
    std::string (*head)();
    std::string (*body)(std::size_t repeat);
};

std::string vertexLine(double x, double y) {
    return "v " + std::to_string(x) + " " + std::to_string(y) + " 0\n";
}

std::string threeVertices() {
    return "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
}

std::string faceOfAll(std::size_t corners) {
    std::string face = "f";
    for (std::size_t at = 1; at <= corners; ++at) {
        face += " " + std::to_string(at);
    }
    return face + "\n";
}

// A polygon of the most corners round a circle: convex, every ear at once.
std::string circle() {
    std::string text;
    for (std::size_t at = 0; at < modelFaceCornerLimit; ++at) {
        const double angle = 2 * pi * static_cast<double>(at) / modelFaceCornerLimit;
        text += vertexLine(std::cos(angle), std::sin(angle));
    }
    return text;
}

// A band wound round in a spiral: half its corners concave, and its ears
// only at its two ends.
std::string spiral() {
    const std::size_t half = modelFaceCornerLimit / 2;
    std::string outward;
    std::string inward;
    for (std::size_t at = 0; at < half; ++at) {
        const double angle = pi / 4 * static_cast<double>(at);
        const double radius = 1 + 0.25 * static_cast<double>(at);
        outward += vertexLine((radius + 0.2) * std::cos(angle), (radius + 0.2) * std::sin(angle));
        inward = vertexLine(radius * std::cos(angle), radius * std::sin(angle)) + inward;
    }
    return outward + inward;
}

// clang-format off
const FileKind fileKinds[] = {
    {"triangles of three vertices",         threeVertices, [](std::size_t) { return std::string("f 1 2 3\n"); }},
    {"a shape for each triangle",           threeVertices, [](std::size_t) { return std::string("o a\nf 1 2 3\n"); }},
    {"a material for each triangle",        threeVertices, [](std::size_t) { return std::string("usemtl a\nf 1 2 3\n"); }},
    {"lines",                               threeVertices, [](std::size_t) { return std::string("f 1 2 3\nl 1 2\n"); }},
    {"vertices",                            threeVertices, [](std::size_t) { return std::string("v 0.5 0.25 0.125\nf 1 2 3\n"); }},
    {"every corner its own vertex, normal and texture coordinate", [] { return std::string(); },
     [](std::size_t at) {
         const std::string x = std::to_string(at % 1000);
         return "v " + x + " 0." + x + " 1\nvt 0." + x + " 0\nvn 0 0 1\nv 1 " + x + " 0\nvt 1 0\nv 0 1 " + x +
                "\nvt 0 1\nf -3/-3/-1 -2/-2/-1 -1/-1/-1\n";
     }},
    {"convex faces of the most corners",    circle,        [](std::size_t) { return faceOfAll(modelFaceCornerLimit); }},
    {"spiral faces of the most corners",    spiral,        [](std::size_t) { return faceOfAll(2 * (modelFaceCornerLimit / 2)); }},
    {"faces of the most corners, one place", [] { return std::string("v 0 0 0\n"); },
     [](std::size_t) {
         std::string face = "f";
         for (std::size_t at = 0; at < modelFaceCornerLimit; ++at) {
             face += " 1";
         }
         return face + "\n";
     }},
    {"one face of a million corners (refused)", circle,
     [](std::size_t) {
         std::string face = "f";
         for (std::size_t at = 0; at < 1000000; ++at) {
             face += " " + std::to_string(at % modelFaceCornerLimit + 1);
         }
         return face + "\n";
     }},
};
// clang-format on

struct WorstFileRow {
    const char* name;
    double megabytes;
    double milliseconds;
    std::string outcome;
};

std::vector<WorstFileRow> worstFileTable;

// Writes the kind's text, as much of it as fits in the limit.
std::uintmax_t writeKind(const FileKind& kind, const fs::path& path) {
    std::ofstream file(path, std::ios::binary);
    std::string text = kind.head();
    for (std::size_t repeat = 0;; ++repeat) {
        const std::string body = kind.body(repeat);
        if (text.size() + body.size() > modelFileSizeLimit) {
            break;
        }
        text += body;
    }
    file << text;
    return text.size();
}

}  // namespace

void BM_WorstModelFiles(benchmark::State& state) {
    const fs::path path = fs::temp_directory_path() / ("candlework_bench_worst_" + std::to_string(getpid()) + ".obj");
    worstFileTable.clear();
    for (auto _ : state) {
        for (const FileKind& kind : fileKinds) {
            const std::uintmax_t size = writeKind(kind, path);
            const auto start = std::chrono::steady_clock::now();
            const ModelReading reading = readModelFile(path.string());
            const double milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstFileTable.push_back({kind.name, static_cast<double>(size) / (1 << 20), milliseconds,
                                      reading.problem.empty()
                                          ? std::to_string(reading.mesh.indices.size() / 3) + " triangles"
                                          : reading.problem});
            state.counters[kind.name] = milliseconds;
        }
    }
    fs::remove(path);
}

void printWorstModelFileTable() {
    if (worstFileTable.empty()) {
        return;
    }
    std::printf("\nThe slowest model files at the size limit (%s), read or refused, goal <= %.0f ms each:\n",
                modelFileSizeLimitText, goalMilliseconds);
    for (const WorstFileRow& row : worstFileTable) {
        std::printf("  %-60s %6.1f MiB %9.1f ms %s  %s\n", row.name, row.megabytes, row.milliseconds,
                    row.milliseconds <= goalMilliseconds ? "met   " : "MISSED", row.outcome.c_str());
    }
}
