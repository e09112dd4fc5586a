//  frame_renderer.cpp
//  One frame's uniforms and draw calls. The location of every uniform each
//  build of the pair declares is looked up by name each frame and every object
//  is its own draw: the program keeps the per-frame work plain enough to read
//  against the shaders. The builds, and the uniforms only some of them
//  declare, are the lighting shader's.
#include "gl/frame_renderer.h"

#include <algorithm>
#include <array>

#include "gl/framebuffer_srgb.h"
#include "gl/run_resources.h"
#include "scene/lighting_model.h"
#include "scene/shapes.h"

namespace {

void uploadMatrix(GLint location, const Mat4& matrix) {
    // Mat4 is row-major; the transpose flag hands the shader the same matrix.
    glUniformMatrix4fv(location, 1, GL_TRUE, matrix.elements);
}

void uploadVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

struct ObjectMesh {
    GLuint vao;
    GLsizei indexCount;
    bool smooth;  // normals of its own at every vertex
};

// A round surface at a detail, made and uploaded when there is none yet or
// the one uploaded has another detail.
SurfaceMeshHandles& uploadedAtDetail(SurfaceMeshHandles& handles, int& uploadedDetail, int detail,
                                     SurfaceMesh (*make)(int detail)) {
    if (handles.vao == 0 || uploadedDetail != detail) {
        deleteSurfaceMesh(handles);
        handles = createSurfaceMesh(make(detail));
        uploadedDetail = detail;
    }
    return handles;
}

// The mesh the ten objects are drawn with, uploaded first if it is new.
ObjectMesh objectMeshFor(RunResources& run, const FrameView& view) {
    SurfaceMeshes& surfaces = run.surfaces;
    const SurfaceMeshHandles* surface = nullptr;
    switch (view.settings.surface) {
        case SurfaceChoice::Sphere:
            surface =
                &uploadedAtDetail(surfaces.sphere, surfaces.sphereDetail, view.settings.surfaceDetail, makeSphere);
            break;
        case SurfaceChoice::Torus:
            surface = &uploadedAtDetail(surfaces.torus, surfaces.torusDetail, view.settings.surfaceDetail, makeTorus);
            break;
        case SurfaceChoice::Model:
            if (view.model != nullptr && view.model->revision != 0) {
                if (surfaces.modelRevision != view.model->revision) {
                    deleteSurfaceMesh(surfaces.model);
                    surfaces.model = createSurfaceMesh(view.model->mesh);
                    surfaces.modelRevision = view.model->revision;
                }
                surface = &surfaces.model;
            }
            break;
        case SurfaceChoice::QuadsOrCubes:
            break;
    }
    if (surface != nullptr) {
        return {.vao = surface->vao, .indexCount = surface->indexCount, .smooth = true};
    }
    const bool cubes = view.settings.cubeMeshSelected != 0;
    return {.vao = cubes ? run.meshes.cubeVAO : run.meshes.quadVAO, .indexCount = cubes ? 36 : 6, .smooth = false};
}

// With several lights, the lights a frame is drawn with: for each object
// the lights that may reach it, summed by one build of as many lights of
// each kind as may reach any one object (shaderLightsOf), so that a light
// that cannot reach an object is not paid for at its pixels, nor one that
// reaches none at all (a spot aimed at nothing, a falloff that ends short of
// every object). On llvmpipe a build for each object's own lights would cost
// more than it saves: a frame that changes builds between its objects pays
// for llvmpipe making its code for them again, frame after frame.
struct ObjectLights {
    std::array<LightSlots, objectCount> reaching;
    GLuint program;
    LightingOptions lighting;  // with the build's counts
};

// What a view draws with, its mesh uploaded and its builds of the shader pair
// made first when they are new.
struct PreparedView {
    ObjectMesh objects;
    LightingOptions lighting;
    GLuint programId;
    std::optional<ObjectLights> objectLights;  // with several lights
    const TextureHandles* textures;            // the images as stored, or as sRGB textures for linear light
    bool framebufferEncodes;                   // the objects' colours are encoded for the screen by the framebuffer
    // From type 4 on, the markers' build: the objects' own, or with several
    // lights one that sums none (a lamp takes no light); where the
    // framebuffer encodes, one that decodes the lamp's stored colour.
    LightingOptions markerLighting;
    GLuint markerProgram;
};

// Linear light: the images as sRGB textures, made on the first such frame,
// and who encodes the objects' lit colours for the screen, if they are
// light to encode (see encodesForScreen).
struct ViewEncoding {
    const TextureHandles* textures;
    bool framebufferEncodes;
    bool fragmentStageEncodes;
};

ViewEncoding encodingFor(RunResources& run, const SceneSettings& settings) {
    if (settings.colorSpace != ColorSpace::Linear) {
        return {.textures = &run.textures, .framebufferEncodes = false, .fragmentStageEncodes = false};
    }
    if (!run.linearLight) {
        run.linearLight = createLinearLightGpu(run.dataDirectory);
    }
    const bool encodes = encodesForScreen(settings);
    const bool byFramebuffer = run.linearLight->framebufferEncodes;
    return {.textures = &run.linearLight->srgbTextures,
            .framebufferEncodes = encodes && byFramebuffer,
            .fragmentStageEncodes = encodes && !byFramebuffer};
}

ObjectLights prepareObjectLights(RunResources& run, const SceneSettings& settings, LightingOptions lighting) {
    ObjectLights prepared{};
    int mostDirectional = 0;
    int mostPoints = 0;
    int mostSpots = 0;
    bool fades = false;
    for (unsigned int i = 0; i < objectCount; ++i) {
        const LightSlots& reaching = prepared.reaching[i] =
            lightsThatMayReach(settings.lights, objectPositions[i], objectBoundingRadius);
        const auto countOf = [&reaching](LightKind kind) {
            return static_cast<int>(std::count_if(reaching.begin(), reaching.end(), [kind](const Light& light) {
                return light.on && light.kind == kind;
            }));
        };
        mostDirectional = std::max(mostDirectional, countOf(LightKind::Directional));
        mostPoints = std::max(mostPoints, countOf(LightKind::Point));
        mostSpots = std::max(mostSpots, countOf(LightKind::Spot));
        fades = fades || std::any_of(reaching.begin(), reaching.end(),
                                     [](const Light& light) { return light.on && lightValues(light).fades; });
    }
    lighting.lightCount = mostDirectional + mostPoints + mostSpots;
    lighting.spotCount = mostSpots;
    lighting.directionalCount = mostDirectional;
    // The dark places reach nowhere by their falloff alone, which the lights
    // view counts by.
    lighting.lightsFade = fades || settings.shownTerm == TermView::Lights;
    prepared.program = run.lightingShader.programFor(lighting);
    prepared.lighting = lighting;
    return prepared;
}

// The markers' build, made first when it is new.
void prepareMarkers(RunResources& run, const SceneSettings& settings, PreparedView& prepared) {
    prepared.markerLighting = prepared.lighting;
    prepared.markerLighting.decodesLamp = prepared.framebufferEncodes;
    prepared.markerProgram =
        settings.lighting.renderingType > 3 ? run.lightingShader.programFor(prepared.markerLighting) : 0;
}

PreparedView prepareView(RunResources& run, const FrameView& view) {
    const ObjectMesh objects = objectMeshFor(run, view);
    const ViewEncoding encoding = encodingFor(run, view.settings);
    // The lights view counts the lights at each pixel, whatever the shading.
    const bool countingLights = view.settings.shownTerm == TermView::Lights;
    const LightingOptions lighting{
        .smoothSurface = objects.smooth,
        .shading = countingLights ? Shading::Pixel : view.settings.shading,
        .shownTerm = view.settings.shownTerm,
        .fragmentStageEncodes = encoding.fragmentStageEncodes,
        .severalLights = !oneLightWithoutFalloff(view.settings.lights),
        .lightCount = 0,
        .spotCount = 0,
        .shininess = view.settings.lighting.specularShinyness,
        .halfVector = usesHalfVector(view.settings.lighting.renderingType),
        .lightsFade = false,
    };
    PreparedView prepared{.objects = objects,
                          .lighting = lighting,
                          .programId = 0,
                          .objectLights = std::nullopt,
                          .textures = encoding.textures,
                          .framebufferEncodes = encoding.framebufferEncodes,
                          .markerLighting = lighting,
                          .markerProgram = 0};
    if (!lighting.severalLights) {
        prepared.programId = run.lightingShader.programFor(lighting);
    } else {
        prepared.objectLights = prepareObjectLights(run, view.settings, lighting);
    }
    prepareMarkers(run, view.settings, prepared);
    return prepared;
}

void clearFrame(const FrameView& view) {
    glPolygonMode(GL_FRONT_AND_BACK, view.settings.wireframeKeyHeld ? GL_LINE : GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view.front) {
        drawFrontPicture(*view.front);
        glPolygonMode(GL_FRONT_AND_BACK, view.settings.wireframeKeyHeld ? GL_LINE : GL_FILL);
    }
}

// The framebuffer's encoding, switched only when it is not as asked already:
// each switch makes llvmpipe finish the scene drawn so far, so the encoding
// stays on from one frame in linear light to the next. A clear is encoded
// too, so the clear colour goes with it: with the encoding on, the
// background's stored bytes decoded, which the encoding gives back.
void switchFramebufferEncoding(RunResources& run, bool on) {
    if (!run.linearLight || run.linearLight->framebufferEncoding == on) {
        return;
    }
    setFramebufferSrgb(on);
    const Vec3 stored{clearColor.red, clearColor.green, clearColor.blue};
    const Vec3 background = on ? decodedStoredByte(stored) : stored;
    glClearColor(background.x, background.y, background.z, clearColor.alpha);
    run.linearLight->framebufferEncoding = on;
}

// The view's clear, and the panel's picture in front, which shows as stored:
// the encoding is off for it, and on after it for a view it encodes.
void clearForView(RunResources& run, const FrameView& view, const PreparedView& prepared) {
    switchFramebufferEncoding(run, prepared.framebufferEncodes && !view.front);
    clearFrame(view);
    switchFramebufferEncoding(run, prepared.framebufferEncodes);
}

// The marker cube of light 1, as it has always been drawn, and, while the
// guides show, of every other point light and spot, each a lamp in its own
// colour at its own place: the pair's lamp glows in lightColor around lightPos,
// the light's colour as stored, in either colour space (where the framebuffer
// encodes, the markers' build decodes it for the encoding to give it back).
void drawLightMarkers(const RunResources& run, const SceneSettings& settings, GLint modelLocation,
                      GLint objectTypeLocation, GLint lightPosLocation, GLint lightColorLocation) {
    const bool decoded = settings.colorSpace == ColorSpace::Linear;
    const Mat4& identity = run.frameConstants.identityModel;
    bool begun = false;
    for (std::size_t index = 0; index < settings.lights.size(); ++index) {
        const Light& light = settings.lights[index];
        if (!hasMarker(light) || (index > 0 && !settings.lightGuidesShown)) {
            continue;
        }
        if (!begun) {
            glUniform1i(objectTypeLocation, 0);
            glBindVertexArray(run.meshes.cubeVAO);
            begun = true;
        }
        if (index > 0) {
            uploadVec3(lightPosLocation, light.position);
        }
        if (index > 0 || decoded) {
            uploadVec3(lightColorLocation, light.color);
        }
        uploadMatrix(modelLocation, applyTranslation(light.position, identity));
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
    }
}

// Where the uniforms the objects' draws and the markers set are.
struct DrawLocations {
    GLint model;
    GLint objectType;
    GLint lightPos;
    GLint lightColor;
};

// Makes a build of the pair current, binds the images and sets the uniforms
// every object of the view shares.
DrawLocations beginDrawing(RunResources& run, const FrameView& view, const PreparedView& prepared, GLuint programId,
                           const LightingOptions& options) {
    const TextureHandles& textures = *prepared.textures;
    const Camera& cam = view.camera;
    const SceneSettings& settings = view.settings;
    glUseProgram(programId);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.textureId1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures.textureId2);

    const Vec3 target = cam.position + cam.front;
    const Mat4 viewMatrix = lookAt(cam.position, target, cam.up);
    const Mat4 projection = horizontalPerspective(cam.zoom, view.aspect, zNear, zFar);

    const GLint modelLocation = glGetUniformLocation(programId, "model");
    const GLint viewLocation = glGetUniformLocation(programId, "view");
    const GLint projectionLocation = glGetUniformLocation(programId, "projection");
    const GLint objectColorLocation = glGetUniformLocation(programId, "objectColor");
    const GLint ambientLightColorLocation = glGetUniformLocation(programId, "ambientLightColor");
    const GLint lightColorLocation = glGetUniformLocation(programId, "lightColor");
    const GLint lightPosLocation = glGetUniformLocation(programId, "lightPos");
    const GLint viewPosLocation = glGetUniformLocation(programId, "viewPos");
    const GLint ambientIntensityLocation = glGetUniformLocation(programId, "ambientIntensity");
    const GLint diffuseIntensityLocation = glGetUniformLocation(programId, "diffuseIntensity");
    const GLint specularIntensityLocation = glGetUniformLocation(programId, "specularIntensity");
    const GLint specularShinynessLocation = glGetUniformLocation(programId, "specularShinyness");

    const LightingParams& lighting = settings.lighting;
    const Light& firstLight = settings.lights[0];
    // In linear light the colours are decoded here, once a frame, rather
    // than at every pixel; as stored they are sent as they are.
    const ColorSpace space = settings.colorSpace;
    uploadMatrix(viewLocation, viewMatrix);
    uploadMatrix(projectionLocation, projection);
    uploadVec3(objectColorLocation, lightingValue(objectColor, space));
    uploadVec3(ambientLightColorLocation,
               lightingValue(ambientLightColor(settings.lights, settings.ambientColor), space));
    uploadVec3(lightColorLocation, lightingValue(firstLight.color, space));
    uploadVec3(lightPosLocation, firstLight.position);
    uploadVec3(viewPosLocation, cam.position);
    glUniform1f(ambientIntensityLocation, lighting.ambientIntensity);
    glUniform1f(diffuseIntensityLocation, lighting.diffuseIntensity);
    glUniform1f(specularIntensityLocation, lighting.specularIntensity);
    glUniform1f(specularShinynessLocation, lighting.specularShinyness);

    glUniform1i(glGetUniformLocation(programId, "renderingType"), lighting.renderingType);
    const GLint objectTypeLocation = glGetUniformLocation(programId, "objectType");
    glUniform1i(objectTypeLocation, 1);
    // The light marker keeps whatever smoothSurface the objects had: its glow
    // takes the square of its facing, the same from either side.
    run.lightingShader.setSectionUniforms(options);
    return {.model = modelLocation,
            .objectType = objectTypeLocation,
            .lightPos = lightPosLocation,
            .lightColor = lightColorLocation};
}

void drawObject(const RunResources& run, const FrameView& view, const ObjectMesh& objects, GLint modelLocation,
                unsigned int i) {
    const float t = static_cast<float>(view.clock());
    uploadMatrix(modelLocation, objectModel(run.frameConstants.identityModel, i, t));
    glDrawElements(GL_TRIANGLES, objects.indexCount, GL_UNSIGNED_INT, nullptr);
}

// The view's uniforms and draws, over what is already in the framebuffer;
// with several lights, the markers by a build of their own.
void drawView(RunResources& run, const FrameView& view, const PreparedView& prepared) {
    const ObjectMesh& objects = prepared.objects;
    DrawLocations at{};
    if (!prepared.objectLights) {
        at = beginDrawing(run, view, prepared, prepared.programId, prepared.lighting);
        glBindVertexArray(objects.vao);
        for (unsigned int i = 0; i < objectCount; ++i) {
            drawObject(run, view, objects, at.model, i);
        }
    } else {
        const ObjectLights& objectLights = *prepared.objectLights;
        at = beginDrawing(run, view, prepared, objectLights.program, objectLights.lighting);
        glBindVertexArray(objects.vao);
        for (unsigned int i = 0; i < objectCount; ++i) {
            run.lightingShader.setObjectLights(objectLights.lighting, objectLights.reaching[i],
                                               view.settings.colorSpace);
            drawObject(run, view, objects, at.model, i);
        }
    }
    // The markers' own build, with several lights or where the framebuffer
    // encodes.
    if ((prepared.objectLights || prepared.markerLighting.decodesLamp) && view.settings.lighting.renderingType > 3) {
        at = beginDrawing(run, view, prepared, prepared.markerProgram, prepared.markerLighting);
    }
    if (view.settings.lighting.renderingType > 3) {
        drawLightMarkers(run, view.settings, at.model, at.objectType, at.lightPos, at.lightColor);
    }
}

}  // namespace

void deleteRunMeshes(const RunResources& run) {
    deleteMeshes(run.meshes);
    deleteSurfaceMesh(run.surfaces.sphere);
    deleteSurfaceMesh(run.surfaces.torus);
    deleteSurfaceMesh(run.surfaces.model);
}

FrameConstants prepareFrameConstants() {
    return {.identityModel = makeIdentity()};
}

void renderFrame(RunResources& run, const FrameView& view) {
    const PreparedView prepared = prepareView(run, view);
    clearForView(run, view, prepared);
    drawView(run, view, prepared);
}

void stopFramebufferEncoding(RunResources& run) {
    switchFramebufferEncoding(run, false);
}

void renderComparedFrame(RunResources& run, const FrameView& view, CompareHalf rightHalf, int width, int height) {
    const int half = width / 2;
    FrameView right = view;
    right.settings.lighting.renderingType = rightHalf.renderingType;
    right.settings.shading = rightHalf.shading;
    right.settings.colorSpace = rightHalf.colorSpace;
    const PreparedView leftPrepared = prepareView(run, view);
    const PreparedView rightPrepared = prepareView(run, right);
    // One clear of the whole framebuffer for both halves: cut by a scissor, a
    // clear is drawn pixel by pixel like a draw, where a whole one is a fill.
    clearForView(run, view, leftPrepared);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, half, height);
    drawView(run, view, leftPrepared);
    glScissor(half, 0, width - half, height);
    switchFramebufferEncoding(run, rightPrepared.framebufferEncodes);
    drawView(run, right, rightPrepared);

    // The divider as stored; the labels drawn over the frame next are too.
    switchFramebufferEncoding(run, false);
    GLfloat clearValue[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearValue);
    glScissor(half - compareDividerWidth / 2, 0, compareDividerWidth, height);
    glClearColor(compareDividerColor.x, compareDividerColor.y, compareDividerColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearValue[0], clearValue[1], clearValue[2], clearValue[3]);
    glDisable(GL_SCISSOR_TEST);
}

void fitViewport(int width, int height) {
    glViewport(0, 0, width, height);
}

void drawFrontPicture(const FrontPicture& picture) {
    const FramebufferBox& box = picture.box;
    const float toClipX = 2.0f / static_cast<float>(picture.textureWidth);
    const float toClipY = 2.0f / static_cast<float>(picture.textureHeight);
    glUseProgram(picture.programId);
    glUniform4f(picture.boxLocation, static_cast<float>(box.x) * toClipX - 1.0f,
                static_cast<float>(box.y) * toClipY - 1.0f, static_cast<float>(box.x + box.width) * toClipX - 1.0f,
                static_cast<float>(box.y + box.height) * toClipY - 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glBindVertexArray(picture.vao);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Over whatever is there, leaving the nearest depth behind it.
    glDepthFunc(GL_ALWAYS);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDepthFunc(GL_LESS);
}

void copyFrontPicture(const FrontPicture& picture) {
    // The window-order copy's rows run from the top, so its box is read
    // upside down, and lands the right way up.
    const FramebufferBox& box = picture.box;
    const int top = picture.textureHeight;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.windowOrderFramebuffer);
    glBlitFramebuffer(box.x, top - box.y, box.x + box.width, top - box.y - box.height, box.x, box.y, box.x + box.width,
                      box.y + box.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}
