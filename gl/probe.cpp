//  probe.cpp
//  The probe's reading of a pixel and the drawing of its arrows.
#include "gl/probe.h"

#include <cstddef>

#include "gl/mesh.h"
#include "gl/shader_program.h"
#include "scene/shapes.h"

namespace {

// Finds out what one pixel of the frame shows in two ways: a ray cast on the CPU against the
// geometry the view draws, and a read of the framebuffer. probeSceneFor gathers that geometry, and
// probePixel finds the hit and lights it; readProbedPixel later fetches the drawn colour.
// probePixel may render into the framebuffer, so it belongs before the frame's own drawing and
// readProbedPixel after it. The marks use their own program and a vertex buffer that
// drawProbeMarks refills on each call.
void uploadMatrix(GLint location, const Mat4& matrix) {
    // GL_TRUE transposes on upload: the elements are stored row by row, while GLSL matrices are
    // laid out by columns.
    glUniformMatrix4fv(location, 1, GL_TRUE, matrix.elements);
}

// The zeroed array makes a read that OpenGL refuses come out black instead of undefined. Alpha is
// read but dropped.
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
    // A copy, so the caller's view keeps its own shownTerm for the real frame.
    FrameView surfaceOnly = view;
    surfaceOnly.settings.shownTerm = TermView::SurfaceColor;
    // The scissor box limits clears as well as draws, so the rest of the framebuffer keeps its
    // contents. The viewport is untouched, so the pixel is shaded as it would be in a full frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, yFromBottom, 1, 1);
    renderFrame(run, surfaceOnly);
    glDisable(GL_SCISSOR_TEST);
    return colorOfBytes(readPixelBytes(x, yFromBottom));
}

// The triangles of the round surface or the model the view draws, made from
// the same meshes the frame uploads, once each (the model's again for each
// new model).
std::span<const SurfaceTriangle> smoothTriangles(const FrameView& view) {
    switch (view.settings.surface) {
        case SurfaceChoice::Sphere: {
            static const std::vector<SurfaceTriangle> sphere = surfaceTriangles(makeSphere());
            return sphere;
        }
        case SurfaceChoice::Torus: {
            static const std::vector<SurfaceTriangle> torus = surfaceTriangles(makeTorus());
            return torus;
        }
        case SurfaceChoice::Model: {
            static std::vector<SurfaceTriangle> model;
            // Revision 0 stands for no model, so until one arrives the span is empty. Replacing
            // the mesh for a new revision invalidates spans returned earlier; use them before the
            // next call.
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

}  // namespace

ProbeScene probeSceneFor(const RunResources& run, const FrameView& view) {
    const Mat4& identity = run.frameConstants.identityModel;
    // A model chosen before any was read draws as the quads or cubes.
    const SurfaceChoice surface = view.settings.surface;
    const bool noModel = view.model == nullptr || view.model->revision == 0;
    const bool smooth = surface != SurfaceChoice::QuadsOrCubes && !(surface == SurfaceChoice::Model && noModel);
    // The marker takes the cube mesh whatever the objects use, and can be hit only for rendering
    // types 4 and up.
    ProbeScene scene{
        .objectMesh = smooth ? smoothTriangles(view) : meshSurface(view.settings.cubeMeshSelected != 0),
        .smoothObjects = smooth,
        .markerMesh = meshSurface(true),
        .objectModels = {},
        .markerDrawn = view.settings.lighting.renderingType > 3,
        .markerModel = applyTranslation(view.settings.light.position, identity),
        .eye = view.camera.position,
        .front = view.camera.front,
    };
    // The clock is read once per object, so a running clock would pose the objects at slightly
    // different times.
    for (unsigned int i = 0; i < objectCount; ++i) {
        scene.objectModels[i] = objectModel(identity, i, static_cast<float>(view.clock()));
    }
    return scene;
}

ProbeResult probePixel(RunResources& run, const FrameView& view, ProbedPixel pixel, int width, int height) {
    const SceneSettings& settings = view.settings;
    const Ray ray = rayThroughPixel(view.camera, view.aspect, width, height, pixel);
    const SurfaceHit hit = findSurface(ray, probeSceneFor(run, view));
    const int type = settings.lighting.renderingType;
    // Type 1 takes the colour at the hit, and types 2 to 5 the fixed objectColor. From type 6 the
    // colour is sampled, but only on an object: a hit on anything else keeps objectColor and costs
    // no extra render.
    Vec3 surfaceColor = type == 1 ? hit.vertexColor : objectColor;
    if (hit.target == ProbeTarget::Object && type >= 6) {
        surfaceColor = readSampledSurfaceColor(run, view, pixel.x, height - 1 - pixel.y);
    }
    const SurfacePoint point{.position = hit.position, .normal = hit.normal, .color = surfaceColor};
    return {
        .pixel = pixel,
        .hit = hit,
        .renderingType = type,
        .terms = lightSurfacePoint(point, settings.lighting, settings.light, view.camera.position),
        .onScreen = {0, 0, 0},
    };
}

// ProbedPixel counts rows from the top and OpenGL from the bottom: in a frame 600 high, y = 0
// reads row 599. The height must be the one probePixel was given.
ColorBytes readProbedPixel(ProbedPixel pixel, int height) {
    return readPixelBytes(pixel.x, height - 1 - pixel.y);
}

ProbeMarksGpu createProbeMarksGpu(const std::string& vertexPath, const std::string& fragmentPath) {
    // ShaderProgram has no destructor that deletes the program, so the id outlives this local and
    // belongs to the returned struct.
    const ShaderProgram program(vertexPath.c_str(), fragmentPath.c_str());
    ProbeMarksGpu gpu{.programId = program.programId, .vao = 0, .vbo = 0};
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // Reserves room for the full vertex array without filling it; drawProbeMarks overwrites the
    // front part.
    glBufferData(GL_ARRAY_BUFFER, sizeof(ProbeMarks::vertices), nullptr, GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(MarkVertex);
    // The vertex array records the buffer bound at this moment, so vbo must be bound before the
    // attribute pointers are set.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MarkVertex, position)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MarkVertex, color)));
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return gpu;
}

// Needs the context that made the objects to be current. The struct keeps its old ids, so it must
// not be drawn with afterwards.
void deleteProbeMarksGpu(const ProbeMarksGpu& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteProgram(gpu.programId);
}

void drawProbeMarks(const ProbeMarksGpu& gpu, const FrameView& view, const ProbeMarks& marks) {
    const Camera& cam = view.camera;
    glUseProgram(gpu.programId);
    uploadMatrix(glGetUniformLocation(gpu.programId, "view"), lookAt(cam.position, cam.position + cam.front, cam.up));
    uploadMatrix(glGetUniformLocation(gpu.programId, "projection"),
                 horizontalPerspective(cam.zoom, view.aspect, zNear, zFar));
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(marks.count * sizeof(MarkVertex)),
                    marks.vertices.data());
    // In front of everything: an arrow may point into the surface it stands on.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(marks.count));
    // Depth testing goes back on for later drawing, but the program, vertex array and buffer stay
    // bound.
    glEnable(GL_DEPTH_TEST);
}
