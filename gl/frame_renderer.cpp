//  frame_renderer.cpp
//  One frame's uniforms and draw calls. Every uniform location is looked up
//  by name each frame and every object is its own draw: the program keeps the
//  per-frame work plain enough to read against the shaders.
#include "gl/frame_renderer.h"

namespace {

void uploadMatrix(GLint location, const Mat4& matrix) {
    // Mat4 is row-major; the transpose flag hands the shader the same matrix.
    glUniformMatrix4fv(location, 1, GL_TRUE, matrix.elements);
}

void uploadVec3(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// The program a view is drawn with: the shader pair's own for the full
// colour, else the term views' program, built the first time it is needed.
GLuint programFor(const RunResources& run, TermView view) {
    if (view == TermView::All) {
        return run.shaderProgram.programId;
    }
    if (!run.termViewProgram) {
        run.termViewProgram.emplace(run.vertexShaderPath.c_str(), run.fragmentShaderPath.c_str(), "TERM_VIEWS");
        bindSamplerUnits(*run.termViewProgram);
    }
    return run.termViewProgram->programId;
}

}  // namespace

FrameConstants prepareFrameConstants() {
    return {.identityModel = makeIdentity()};
}

void renderFrame(const RunResources& run, const FrameView& view) {
    const GLuint programId = programFor(run, view.settings.shownTerm);
    const MeshHandles& meshes = run.meshes;
    const TextureHandles& textures = run.textures;
    const Camera& cam = view.camera;
    const SceneSettings& settings = view.settings;
    glPolygonMode(GL_FRONT_AND_BACK, settings.wireframeKeyHeld ? GL_LINE : GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
    uploadMatrix(viewLocation, viewMatrix);
    uploadMatrix(projectionLocation, projection);
    uploadVec3(objectColorLocation, objectColor);
    uploadVec3(ambientLightColorLocation, settings.light.color);
    uploadVec3(lightColorLocation, settings.light.color);
    uploadVec3(lightPosLocation, settings.light.position);
    uploadVec3(viewPosLocation, cam.position);
    glUniform1f(ambientIntensityLocation, lighting.ambientIntensity);
    glUniform1f(diffuseIntensityLocation, lighting.diffuseIntensity);
    glUniform1f(specularIntensityLocation, lighting.specularIntensity);
    glUniform1f(specularShinynessLocation, lighting.specularShinyness);

    glUniform1i(glGetUniformLocation(programId, "renderingType"), lighting.renderingType);
    const GLint objectTypeLocation = glGetUniformLocation(programId, "objectType");
    glUniform1i(objectTypeLocation, 1);
    if (settings.shownTerm != TermView::All && settings.shownTerm != run.shownTermSet) {
        glUniform1i(glGetUniformLocation(programId, "shownTerm"), static_cast<GLint>(settings.shownTerm));
        run.shownTermSet = settings.shownTerm;
    }

    const bool cubes = settings.cubeMeshSelected != 0;
    const GLsizei indexCount = cubes ? 36 : 6;
    glBindVertexArray(cubes ? meshes.cubeVAO : meshes.quadVAO);
    for (unsigned int i = 0; i < objectCount; ++i) {
        const float t = static_cast<float>(view.clock());
        uploadMatrix(modelLocation, objectModel(run.frameConstants.identityModel, i, t));
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    }

    if (lighting.renderingType > 3) {
        glUniform1i(objectTypeLocation, 0);
        glBindVertexArray(meshes.cubeVAO);
        uploadMatrix(modelLocation, applyTranslation(settings.light.position, run.frameConstants.identityModel));
        glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
    }
}

void renderComparedFrame(const RunResources& run, const FrameView& view, int rightRenderingType, int width,
                         int height) {
    const int half = width / 2;
    FrameView right = view;
    right.settings.lighting.renderingType = rightRenderingType;
    // The scissor limits each draw's clear as well as its pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, half, height);
    renderFrame(run, view);
    glScissor(half, 0, width - half, height);
    renderFrame(run, right);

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
