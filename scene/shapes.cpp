//  shapes.cpp
//  The sphere and the torus as grids of vertices over their two angles.
#include "scene/shapes.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double pi = 3.14159265358979323846;

SurfaceVertex vertexAt(double x, double y, double z, double nx, double ny, double nz, double s, double t) {
    SurfaceVertex vertex{
        .position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
        .color = {},
        .texCoord = {static_cast<float>(s), static_cast<float>(t)},
        .normal = {static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)},
    };
    colorFromTexCoord(vertex);
    return vertex;
}

// Two triangles for the grid cell whose lower left corner is (column, row)
// in a grid `columns` + 1 vertices wide, counter-clockwise as seen from the
// side the normals point to when s grows to the right and t upwards there.
// A cell with a corner on a pole has one triangle: the other would have no area.
void addCell(SurfaceMesh& mesh, int columns, int column, int row, bool bottomIsPole, bool topIsPole) {
    const auto at = [columns](int c, int r) { return static_cast<std::uint32_t>(r * (columns + 1) + c); };
    const std::uint32_t lowerLeft = at(column, row);
    const std::uint32_t lowerRight = at(column + 1, row);
    const std::uint32_t upperLeft = at(column, row + 1);
    const std::uint32_t upperRight = at(column + 1, row + 1);
    if (!bottomIsPole) {
        mesh.indices.insert(mesh.indices.end(), {lowerLeft, lowerRight, upperRight});
    }
    if (!topIsPole) {
        mesh.indices.insert(mesh.indices.end(), {lowerLeft, upperRight, upperLeft});
    }
}

}  // namespace

int halfTheDetail(int detail) {
    return detail / 2;
}

SurfaceMesh makeSphere(int detail) {
    constexpr double radius = 0.5;
    const int segments = detail;
    const int rings = halfTheDetail(detail);
    SurfaceMesh mesh;
    mesh.vertices.reserve((rings + 1) * (segments + 1));
    for (int ring = 0; ring <= rings; ++ring) {
        const double t = static_cast<double>(ring) / rings;
        const double polar = pi * (1.0 - t);  // from the top pole, 0 at +y
        for (int segment = 0; segment <= segments; ++segment) {
            const double s = static_cast<double>(segment) / segments;
            // s grows toward the right as seen from outside: from -x through +z to +x.
            const double around = 2.0 * pi * s;
            const double nx = -std::sin(polar) * std::cos(around);
            const double ny = std::cos(polar);
            const double nz = std::sin(polar) * std::sin(around);
            mesh.vertices.push_back(vertexAt(radius * nx, radius * ny, radius * nz, nx, ny, nz, s, t));
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            addCell(mesh, segments, segment, ring, ring == 0, ring == rings - 1);
        }
    }
    return mesh;
}

SurfaceMesh makeTorus(int detail) {
    const int ringSegments = detail;
    const int tubeSegments = halfTheDetail(detail);
    SurfaceMesh mesh;
    mesh.vertices.reserve((tubeSegments + 1) * (ringSegments + 1));
    for (int tube = 0; tube <= tubeSegments; ++tube) {
        const double t = static_cast<double>(tube) / tubeSegments;
        // Around the tube from its inner side, over the back (-z) and outward.
        const double tubeAngle = 2.0 * pi * t;
        const double outward = -std::cos(tubeAngle);
        const double forward = -std::sin(tubeAngle);
        for (int segment = 0; segment <= ringSegments; ++segment) {
            const double s = static_cast<double>(segment) / ringSegments;
            const double ringAngle = 2.0 * pi * s;
            const double cosRing = std::cos(ringAngle);
            const double sinRing = std::sin(ringAngle);
            const double distance = torusRingRadius + torusTubeRadius * outward;
            mesh.vertices.push_back(vertexAt(distance * cosRing, distance * sinRing, torusTubeRadius * forward,
                                             outward * cosRing, outward * sinRing, forward, s, t));
        }
    }
    for (int tube = 0; tube < tubeSegments; ++tube) {
        for (int segment = 0; segment < ringSegments; ++segment) {
            addCell(mesh, ringSegments, segment, tube, false, false);
        }
    }
    return mesh;
}
