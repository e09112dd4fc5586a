//  ray_hit.cpp
//  The ray through a pixel and its nearest hit among the drawn triangles.
#include "scene/ray_hit.h"

#include <cmath>
#include <cstddef>

namespace {

// A point of a row-major affine matrix's image, and a direction's.
Vec3 transformPoint(const Mat4& m, Vec3 p) {
    const float* e = m.elements;
    return {e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3], e[4] * p.x + e[5] * p.y + e[6] * p.z + e[7],
            e[8] * p.x + e[9] * p.y + e[10] * p.z + e[11]};
}

Vec3 transformDirection(const Mat4& m, Vec3 d) {
    const float* e = m.elements;
    return {e[0] * d.x + e[1] * d.y + e[2] * d.z, e[4] * d.x + e[5] * d.y + e[6] * d.z,
            e[8] * d.x + e[9] * d.y + e[10] * d.z};
}

struct Crossing {
    bool found;
    double distance;
    double u;  // the weights of corners 1 and 2; corner 0 has 1 - u - v
    double v;
};

// Moeller and Trumbore's ray-triangle test, in double so that a ray through
// an edge shared by two triangles finds one of them.
Crossing crossTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const double d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const double e1[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double e2[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double determinant = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(determinant) < 1e-12) {
        return {.found = false, .distance = 0.0, .u = 0.0, .v = 0.0};  // the ray runs along the triangle's plane
    }
    const double t[3] = {o[0] - a.x, o[1] - a.y, o[2] - a.z};
    const double u = (t[0] * p[0] + t[1] * p[1] + t[2] * p[2]) / determinant;
    const double q[3] = {t[1] * e1[2] - t[2] * e1[1], t[2] * e1[0] - t[0] * e1[2], t[0] * e1[1] - t[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / determinant;
    const double distance = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / determinant;
    const bool inside = u >= 0.0 && v >= 0.0 && u + v <= 1.0 && distance > 0.0;
    return {.found = inside, .distance = distance, .u = u, .v = v};
}

Vec3 blend(const Vec3 corners[3], double u, double v) {
    const auto at = [&](float c0, float c1, float c2) {
        return static_cast<float>((1.0 - u - v) * c0 + u * c1 + v * c2);
    };
    return {at(corners[0].x, corners[1].x, corners[2].x), at(corners[0].y, corners[1].y, corners[2].y),
            at(corners[0].z, corners[1].z, corners[2].z)};
}

// A unit normal turned to the side the eye sees at a point, as GLSL's
// faceforward(n, p - eye, n) turns it.
Vec3 towardsEye(Vec3 normal, Vec3 point, Vec3 eye) {
    return dot(normal, point - eye) < 0.0f ? normal : normal * -1.0f;
}

struct Nearest {
    double distance;
    SurfaceHit hit;
};

// Meets the ray with one drawn mesh and keeps the hit when it is nearer than
// the nearest so far and inside the view's depth range.
void meetMesh(const Ray& ray, const ProbeScene& scene, std::span<const SurfaceTriangle> mesh, bool smooth,
              const Mat4& model, ProbeTarget target, unsigned int object, Nearest& nearest) {
    for (const SurfaceTriangle& triangle : mesh) {
        const Vec3 a = transformPoint(model, triangle.corners[0]);
        const Vec3 b = transformPoint(model, triangle.corners[1]);
        const Vec3 c = transformPoint(model, triangle.corners[2]);
        const Crossing crossing = crossTriangle(ray, a, b, c);
        if (!crossing.found || crossing.distance >= nearest.distance) {
            continue;
        }
        const Vec3 position = ray.origin + ray.direction * static_cast<float>(crossing.distance);
        const float depth = dot(position - scene.eye, scene.front);
        if (depth < zNear || depth > zFar) {
            continue;
        }
        // Each corner's normal as the vertex stage turns it: made unit, and
        // on a flat face turned to the side the eye sees from that corner.
        Vec3 turned[3];
        const Vec3 world[3] = {a, b, c};
        std::array<TriangleCorner, 3> corners{};
        for (int k = 0; k < 3; ++k) {
            turned[k] = normalize(transformDirection(model, triangle.normals[k]));
            if (!smooth) {
                turned[k] = towardsEye(turned[k], world[k], scene.eye);
            }
            corners[static_cast<std::size_t>(k)] = {.position = world[k], .normal = turned[k]};
        }
        // As the fragment stage has it: a smooth surface's three blended and
        // made unit again; a flat face's one normal, turned from the point.
        const Vec3 normal =
            smooth ? normalize(blend(turned, crossing.u, crossing.v))
                   : towardsEye(normalize(transformDirection(model, triangle.normals[0])), position, scene.eye);
        nearest = {.distance = crossing.distance,
                   .hit = {.target = target,
                           .object = object,
                           .position = position,
                           .normal = normal,
                           .vertexColor = blend(triangle.colors, crossing.u, crossing.v),
                           .corners = corners}};
    }
}

}  // namespace

std::vector<SurfaceTriangle> surfaceTriangles(const SurfaceMesh& mesh) {
    std::vector<SurfaceTriangle> triangles(mesh.indices.size() / 3);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (std::size_t k = 0; k < 3; ++k) {
            const SurfaceVertex& corner = mesh.vertices[mesh.indices[3 * t + k]];
            triangles[t].corners[k] = {corner.position[0], corner.position[1], corner.position[2]};
            triangles[t].colors[k] = {corner.color[0], corner.color[1], corner.color[2]};
            triangles[t].normals[k] = {corner.normal[0], corner.normal[1], corner.normal[2]};
        }
    }
    return triangles;
}

Ray rayThroughPixel(const Camera& cam, float aspect, int width, int height, ProbedPixel pixel) {
    // The view's own basis, as the frame builds it, and the projection's scales.
    const Mat4 view = lookAt(cam.position, cam.position + cam.front, cam.up);
    const Mat4 projection = horizontalPerspective(cam.zoom, aspect, zNear, zFar);
    const float ndcX = (static_cast<float>(pixel.x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
    const float ndcY = 1.0f - (static_cast<float>(pixel.y) + 0.5f) / static_cast<float>(height) * 2.0f;
    const float eyeX = ndcX / projection.elements[0];
    const float eyeY = ndcY / projection.elements[5];
    const float* e = view.elements;
    const Vec3 side{e[0], e[1], e[2]};
    const Vec3 up{e[4], e[5], e[6]};
    const Vec3 back{e[8], e[9], e[10]};
    return {.origin = cam.position, .direction = normalize(side * eyeX + up * eyeY - back)};
}

std::optional<PicturePlace> picturePlaceOf(const Camera& cam, float aspect, int width, int height, Vec3 point) {
    // The view's basis and the projection's scales, as the ray's are.
    const Mat4 view = lookAt(cam.position, cam.position + cam.front, cam.up);
    const Mat4 projection = horizontalPerspective(cam.zoom, aspect, zNear, zFar);
    const float* e = view.elements;
    const Vec3 offset = point - cam.position;
    const float ahead = -(e[8] * offset.x + e[9] * offset.y + e[10] * offset.z);
    if (!(ahead > 0.0f)) {
        return std::nullopt;
    }
    const float ndcX = (e[0] * offset.x + e[1] * offset.y + e[2] * offset.z) * projection.elements[0] / ahead;
    const float ndcY = (e[4] * offset.x + e[5] * offset.y + e[6] * offset.z) * projection.elements[5] / ahead;
    return PicturePlace{(ndcX + 1.0f) * 0.5f * static_cast<float>(width),
                        (1.0f - ndcY) * 0.5f * static_cast<float>(height)};
}

SurfaceHit findSurface(const Ray& ray, const ProbeScene& scene) {
    Nearest nearest{.distance = INFINITY,
                    .hit = {.target = ProbeTarget::Background,
                            .object = 0,
                            .position = {0.0f, 0.0f, 0.0f},
                            .normal = {0.0f, 0.0f, 0.0f},
                            .vertexColor = {0.0f, 0.0f, 0.0f},
                            .corners = {}}};
    for (unsigned int i = 0; i < objectCount; ++i) {
        meetMesh(ray, scene, scene.objectMesh, scene.smoothObjects, scene.objectModels[i], ProbeTarget::Object, i,
                 nearest);
    }
    for (std::size_t marker = 0; marker < scene.otherMarkerCount; ++marker) {
        meetMesh(ray, scene, scene.markerMesh, false, scene.otherMarkerModels[marker], ProbeTarget::LightMarker, 0,
                 nearest);
    }
    if (scene.markerDrawn) {
        meetMesh(ray, scene, scene.markerMesh, false, scene.markerModel, ProbeTarget::LightMarker, 0, nearest);
    }
    return nearest.hit;
}
