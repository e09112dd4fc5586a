//  probe_readback.cpp
//  The probe's reading of a pixel: the point it shows and its colours.
#include "gl/probe_readback.h"

#include "gl/mesh.h"
#include "scene/shapes.h"

namespace {

ColorBytes readPixelBytes(int x, int yFromBottom) {
    unsigned char rgba[4] = {};
    glReadPixels(x, yFromBottom, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

Vec3 colorOfBytes(ColorBytes bytes) {
    return {static_cast<float>(bytes.red) / 255.0f, static_cast<float>(bytes.green) / 255.0f,
            static_cast<float>(bytes.blue) / 255.0f};
}

// The colour the GL samples from the images at a pixel: the frame drawn with
// the surface colour alone into that pixel, which the frame drawn next
// covers again.
Vec3 readSampledSurfaceColor(RunResources& run, const FrameView& view, int x, int yFromBottom) {
    FrameView surfaceOnly = view;
    surfaceOnly.settings.shownTerm = TermView::SurfaceColor;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, yFromBottom, 1, 1);
    renderFrame(run, surfaceOnly);
    glDisable(GL_SCISSOR_TEST);
    return colorOfBytes(readPixelBytes(x, yFromBottom));
}

// A round surface's triangles at a detail, made again when the detail is another.
struct RoundSurfaceTriangles {
    std::vector<SurfaceTriangle> triangles;
    int detail = 0;
};

std::span<const SurfaceTriangle> atDetail(RoundSurfaceTriangles& made, int detail, SurfaceMesh (*make)(int detail)) {
    if (made.detail != detail) {
        made.triangles = surfaceTriangles(make(detail));
        made.detail = detail;
    }
    return made.triangles;
}

// The triangles of the round surface or the model the view draws, made from
// the same meshes the frame uploads, once each (the sphere's and the torus's
// again for each new detail, the model's for each new model).
std::span<const SurfaceTriangle> smoothTriangles(const FrameView& view) {
    switch (view.settings.surface) {
        case SurfaceChoice::Sphere: {
            static RoundSurfaceTriangles sphere;
            return atDetail(sphere, view.settings.surfaceDetail, makeSphere);
        }
        case SurfaceChoice::Torus: {
            static RoundSurfaceTriangles torus;
            return atDetail(torus, view.settings.surfaceDetail, makeTorus);
        }
        case SurfaceChoice::Model: {
            static std::vector<SurfaceTriangle> model;
            static int modelRevision = 0;
            if (view.model != nullptr && view.model->revision != modelRevision) {
                model = surfaceTriangles(view.model->mesh);
                modelRevision = view.model->revision;
            }
            return model;
        }
        case SurfaceChoice::QuadsOrCubes:
            break;
    }
    return {};
}

// The lights a point is lit by as its object is drawn: those that may
// reach the object.
LightSlots reachingLights(const SurfaceHit& hit, const SceneSettings& settings) {
    const Vec3 centre = objectPositions[hit.target == ProbeTarget::Object ? hit.object : 0];
    return lightsThatMayReach(settings.lights, centre, objectBoundingRadius);
}

PointLighting probedLights(const SurfacePoint& point, const SurfaceHit& hit, const SceneSettings& settings, Vec3 eye) {
    return lightPointByLights(point, settings.lighting, reachingLights(hit, settings),
                              ambientLightColor(settings.lights, settings.ambientColor), eye, ColorSpace::Stored);
}

// The markers of the lights after light 1, where the frame draws them.
void addOtherMarkers(ProbeScene& scene, const SceneSettings& settings, const Mat4& identity) {
    if (settings.lighting.renderingType <= 3 || !settings.lightGuidesShown) {
        return;
    }
    for (std::size_t index = 1; index < settings.lights.size(); ++index) {
        if (hasMarker(settings.lights[index])) {
            scene.otherMarkerModels[scene.otherMarkerCount++] =
                applyTranslation(settings.lights[index].position, identity);
        }
    }
}

}  // namespace

ProbeScene probeSceneFor(const RunResources& run, const FrameView& view) {
    const Mat4& identity = run.frameConstants.identityModel;
    // A model chosen before any was read draws as the quads or cubes.
    const SurfaceChoice surface = view.settings.surface;
    const bool noModel = view.model == nullptr || view.model->revision == 0;
    const bool smooth = surface != SurfaceChoice::QuadsOrCubes && !(surface == SurfaceChoice::Model && noModel);
    ProbeScene scene{
        .objectMesh = smooth ? smoothTriangles(view) : meshSurface(view.settings.cubeMeshSelected != 0),
        .smoothObjects = smooth,
        .markerMesh = meshSurface(true),
        .objectModels = {},
        .markerDrawn = view.settings.lighting.renderingType > 3 && hasMarker(view.settings.lights[0]),
        .markerModel = applyTranslation(view.settings.lights[0].position, identity),
        .eye = view.camera.position,
        .front = view.camera.front,
    };
    for (unsigned int i = 0; i < objectCount; ++i) {
        scene.objectModels[i] = objectModel(identity, i, static_cast<float>(view.clock()));
    }
    addOtherMarkers(scene, view.settings, identity);
    return scene;
}

ProbeResult probePixel(RunResources& run, const FrameView& view, ProbedPixel pixel, int width, int height) {
    const SceneSettings& settings = view.settings;
    const Ray ray = rayThroughPixel(view.camera, view.aspect, width, height, pixel);
    const SurfaceHit hit = findSurface(ray, probeSceneFor(run, view));
    const int type = settings.lighting.renderingType;
    Vec3 surfaceColor = type == 1 ? hit.vertexColor : objectColor;
    if (hit.target == ProbeTarget::Object && type >= 6) {
        surfaceColor = readSampledSurfaceColor(run, view, pixel.x, height - 1 - pixel.y);
    }
    const Vec3 eye = view.camera.position;
    const SurfacePoint point{.position = hit.position, .normal = hit.normal, .color = surfaceColor};
    const LightSlots reaching = reachingLights(hit, settings);
    const PointLighting lights = probedLights(point, hit, settings, eye);
    std::optional<BlendedLighting> perVertex;
    if (hit.target == ProbeTarget::Object && settings.shading == Shading::Vertex) {
        perVertex =
            blendCornerLighting(hit.corners, hit.position, surfaceColor, settings.lighting, reaching,
                                ambientLightColor(settings.lights, settings.ambientColor), eye, settings.colorSpace);
    }
    return {
        .pixel = pixel,
        .hit = hit,
        .settings = settings,
        .modelRevision = view.model != nullptr ? view.model->revision : 0,
        .terms = termsOfLights(lights),
        .linearLight = linearLightingOf(point, settings, reaching, eye),
        .perVertex = perVertex,
        .onScreen = {0, 0, 0},
        .severalLights = !oneLightWithoutFalloff(settings.lights),
        .lights = lights,
    };
}

ColorBytes readProbedPixel(ProbedPixel pixel, int height) {
    return readPixelBytes(pixel.x, height - 1 - pixel.y);
}
