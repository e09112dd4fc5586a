//  model_file_fuzzer.cpp
//  libFuzzer target for the model step: arbitrary bytes as an OBJ file's
//  text, read as the program reads a model, and the mesh it gives checked as
//  the upload and the draw would take it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ModelReading reading = modelFromObjText(std::string(reinterpret_cast<const char*>(data), size));
    const SurfaceMesh& mesh = reading.mesh;
    if (!reading.problem.empty()) {
        // Refused: one line, and nothing to draw.
        if (reading.problem.find('\n') != std::string::npos || !mesh.vertices.empty() || !mesh.indices.empty()) {
            std::abort();
        }
        return 0;
    }
    // Read: whole triangles whose indices all lie within the vertices, every
    // value finite, places within the cube's box, normals of unit length.
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        std::abort();
    }
    for (const std::uint32_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            std::abort();
        }
    }
    for (const SurfaceVertex& vertex : mesh.vertices) {
        float lengthSquared = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            if (!(std::fabs(vertex.position[axis]) <= 0.5f + 1e-5f) || !std::isfinite(vertex.normal[axis]) ||
                !std::isfinite(vertex.color[axis])) {
                std::abort();
            }
            lengthSquared += vertex.normal[axis] * vertex.normal[axis];
        }
        if (std::fabs(lengthSquared - 1.0f) > 1e-3f || !std::isfinite(vertex.texCoord[0]) ||
            !std::isfinite(vertex.texCoord[1])) {
            std::abort();
        }
    }
    return 0;
}
