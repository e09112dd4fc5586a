//  ray_hit.h
//  The probe's ray and its hit: which surface point a window pixel shows (a
//  ray from the eye through the pixel's centre against the drawn triangles,
//  at the frame's pose) and what was found there. Plain C++: the GL layer
//  hands in the meshes' triangles and reads the pixel back.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "scene/camera.h"
#include "scene/lighting_model.h"
#include "scene/math.h"
#include "scene/scene.h"
#include "scene/surface_mesh.h"
#include "scene/vertex_lighting.h"

// A window pixel, counted from the top-left corner.
struct ProbedPixel {
    int x;
    int y;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit
};

// The ray from the eye through the centre of a pixel of a width x height
// picture drawn with the camera and the projection's aspect.
Ray rayThroughPixel(const Camera& cam, float aspect, int width, int height, ProbedPixel pixel);

// Where a world point is drawn in a width x height picture, in window
// pixels from the top-left corner (a pixel's centre lies half a pixel into
// it), or nothing for a point behind the eye.
struct PicturePlace {
    float x;
    float y;
};

std::optional<PicturePlace> picturePlaceOf(const Camera& cam, float aspect, int width, int height, Vec3 point);

// One triangle of a mesh in its own coordinates, with its corners' colours
// and normals (the quads and cubes give every corner of a face the face's).
struct SurfaceTriangle {
    Vec3 corners[3];
    Vec3 colors[3];
    Vec3 normals[3];
};

// The triangles of a mesh made at run time (the sphere, the torus, a model).
std::vector<SurfaceTriangle> surfaceTriangles(const SurfaceMesh& mesh);

// What a frame draws, for the ray to meet: the ten objects' mesh and pose,
// and the light's marker cube when the rendering type draws it.
struct ProbeScene {
    std::span<const SurfaceTriangle> objectMesh;
    // Whether the objects' normals are smooth: blended across each triangle
    // and never turned to the eye, as the frame draws a round surface.
    bool smoothObjects;
    std::span<const SurfaceTriangle> markerMesh;
    std::array<Mat4, objectCount> objectModels;
    bool markerDrawn;
    Mat4 markerModel;
    Vec3 eye;
    Vec3 front;  // the view's direction: only what lies between the near and far planes is drawn
    // The other lights' markers the frame draws (with the guides, from type 4 on).
    std::array<Mat4, lightSlotCount - 1> otherMarkerModels{};
    std::size_t otherMarkerCount = 0;
};

enum class ProbeTarget { Background, Object, LightMarker };

struct SurfaceHit {
    ProbeTarget target;
    unsigned int object;  // 0 to 9, for an object
    Vec3 position;
    Vec3 normal;       // unit; a flat face's turned to the eye as the vertex stage turns it
    Vec3 vertexColor;  // the corners' colours blended at the point, as the GL interpolates them
    // The triangle met, each corner in the world with its normal as the
    // vertex stage has it: what per-vertex shading lights and blends.
    std::array<TriangleCorner, 3> corners;
};

// The nearest drawn surface along the ray.
SurfaceHit findSurface(const Ray& ray, const ProbeScene& scene);

// Everything one probe found, for its line, the panel and the arrows.
struct ProbeResult {
    ProbedPixel pixel;
    SurfaceHit hit;
    // What the pixel was drawn with: in compare mode its half's type,
    // shading and colour space; and the model's revision. A reading holds
    // while they do.
    SceneSettings settings;
    int modelRevision;
    LightingTerms terms;  // the point lit per pixel, as the colours are stored
    // Drawn in linear light: the terms in linear values, their sum and its
    // encoding for the screen.
    std::optional<PointLighting> linearLight;
    // With per-vertex shading, what the pixel shows: the triangle's corners
    // lit and blended by the pixel's weights, in the colour space drawn.
    std::optional<BlendedLighting> perVertex;
    ColorBytes onScreen;  // read back from the frame before the arrows were drawn
    // Light by light, for any lights but the one point light without
    // falloff: the line and the panel then show each light's terms.
    bool severalLights = false;
    PointLighting lights{};
};
