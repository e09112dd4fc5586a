//  instanced_renderer.cpp
//  Cached locations and one instanced draw for the ten objects; the light
//  marker is a second draw of one instance.
#include "bench/instanced_renderer.h"

#include "gl/lighting_shader.h"
#include "gl/shader_program.h"
#include "scene/camera.h"

// Looks up each location by name once, so a frame needs no name lookups. The braces fill
// InstancedRenderer by position and the locations are all GLint, so a new or moved field must keep
// the same place in both lists or a value goes to the wrong uniform without a compile error. A
// name the linked program does not use gives -1, which the glUniform calls ignore.
InstancedRenderer createInstancedRenderer(const char* vertexPath, const char* fragmentPath) {
    // The program's fragment stage calls the lighting functions.
    const ShaderProgram shader(vertexPath, fragmentPath, lightingPrelude(0));
    const GLuint id = shader.programId;
    // glUniform1i writes to the program in use, so this comes before the sampler lines. The units
    // stay stored in the program, and a frame only has to bind textures to units 0 and 1.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "texture1"), 0);
    glUniform1i(glGetUniformLocation(id, "texture2"), 1);
    return InstancedRenderer{id,
                             glGetUniformLocation(id, "models"),
                             glGetUniformLocation(id, "view"),
                             glGetUniformLocation(id, "projection"),
                             glGetUniformLocation(id, "objectColor"),
                             glGetUniformLocation(id, "ambientLightColor"),
                             glGetUniformLocation(id, "lightColor"),
                             glGetUniformLocation(id, "lightPos"),
                             glGetUniformLocation(id, "viewPos"),
                             glGetUniformLocation(id, "ambientIntensity"),
                             glGetUniformLocation(id, "diffuseIntensity"),
                             glGetUniformLocation(id, "specularIntensity"),
                             glGetUniformLocation(id, "specularShinyness"),
                             glGetUniformLocation(id, "renderingType"),
                             glGetUniformLocation(id, "objectType")};
}

void renderInstancedFrame(const InstancedRenderer& r, const RunResources& run, const FrameView& view) {
    const MeshHandles& meshes = run.meshes;
    const TextureHandles& textures = run.textures;
    const Mat4& identity = run.frameConstants.identityModel;
    const Camera& cam = view.camera;
    const SceneSettings& settings = view.settings;
    // Set every frame because the mode persists in GL; it holds for the marker's draw as well.
    glPolygonMode(GL_FRONT_AND_BACK, settings.wireframeKeyHeld ? GL_LINE : GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(r.programId);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.textureId1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures.textureId2);

    // The target is one front vector ahead of the position, so moving the camera does not turn it.
    const Mat4 viewMatrix = lookAt(cam.position, cam.position + cam.front, cam.up);
    const Mat4 projection = horizontalPerspective(cam.zoom, view.aspect, zNear, zFar);
    // GL_TRUE has GL transpose on upload, as the matrices are stored row by row and GL reads
    // columns first.
    glUniformMatrix4fv(r.viewLocation, 1, GL_TRUE, viewMatrix.elements);
    glUniformMatrix4fv(r.projectionLocation, 1, GL_TRUE, projection.elements);
    glUniform3f(r.objectColorLocation, objectColor.x, objectColor.y, objectColor.z);
    // Only the first light is used, and its colour feeds both the ambient and the light uniform.
    const Light& light = settings.lights[0];
    glUniform3f(r.ambientLightColorLocation, light.color.x, light.color.y, light.color.z);
    glUniform3f(r.lightColorLocation, light.color.x, light.color.y, light.color.z);
    glUniform3f(r.lightPosLocation, light.position.x, light.position.y, light.position.z);
    glUniform3f(r.viewPosLocation, cam.position.x, cam.position.y, cam.position.z);
    const LightingParams& lighting = settings.lighting;
    glUniform1f(r.ambientIntensityLocation, lighting.ambientIntensity);
    glUniform1f(r.diffuseIntensityLocation, lighting.diffuseIntensity);
    glUniform1f(r.specularIntensityLocation, lighting.specularIntensity);
    glUniform1f(r.specularShinynessLocation, lighting.specularShinyness);
    glUniform1i(r.renderingTypeLocation, lighting.renderingType);
    // Set back to 1 each frame, since a marker draw leaves the uniform at 0.
    glUniform1i(r.objectTypeLocation, 1);

    // One clock reading for all ten: the quick way has no reason for more.
    const float t = static_cast<float>(view.clock());
    static_assert(sizeof(Mat4) == 16 * sizeof(float), "the ten matrices go up as one array of floats");
    Mat4 models[objectCount];
    for (unsigned int i = 0; i < objectCount; ++i) {
        models[i] = objectModel(identity, i, t);
    }
    // The pointer to the first matrix stands for the whole array: ten matrices of 16 floats, 160
    // in a row.
    glUniformMatrix4fv(r.modelsLocation, objectCount, GL_TRUE, models[0].elements);
    const bool cubes = settings.cubeMeshSelected != 0;
    glBindVertexArray(cubes ? meshes.cubeVAO : meshes.quadVAO);
    // A cube is 6 faces of 2 triangles, 36 indices; a quad is 2 triangles, 6 indices.
    glDrawElementsInstanced(GL_TRIANGLES, cubes ? 36 : 6, GL_UNSIGNED_INT, nullptr, objectCount);

    // Type 3 draws no marker, type 4 does.
    if (lighting.renderingType > 3) {
        glUniform1i(r.objectTypeLocation, 0);
        // Overwrites only the first matrix of the array, which is enough because a single instance
        // has index 0.
        glUniformMatrix4fv(r.modelsLocation, 1, GL_TRUE, applyTranslation(light.position, identity).elements);
        // The marker is a cube even when the objects are quads, so the mesh is bound again.
        glBindVertexArray(meshes.cubeVAO);
        glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, 1);
    }
}
