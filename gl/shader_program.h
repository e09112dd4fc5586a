//  shader_program.h
//  Reads a vertex and a fragment shader file, compiles and links them into one
//  program, and reports every problem on standard output without stopping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gl/gl.h"

// Both files' text, or both empty when either could not be read.
struct ShaderSources {
    std::string vertex;
    std::string fragment;
};

// The file step of building a program, free of OpenGL: reads the vertex file,
// then the fragment file, each whole; on a stream failure prints the
// FILE_NOT_SUCCESSFULLY_READ line and returns both sources empty. That line
// names no file, so one on the error stream says which could not be read:
//   Shader file "PATH" not read: REASON
ShaderSources readShaderSources(const char* vertexPath, const char* fragmentPath);

// The same shader for WebGL 2, whose GLSL is ES 3.00: the desktop line
// "#version 330 core" is blanked where it stands, "#version 300 es" opens the
// text (ES wants it on the first line) with the float and int precisions ES
// asks for, and a #line directive keeps the compiler's line numbers those of
// the file. A text without that version line comes back unchanged.
std::string glslForWebGL2(const std::string& desktopSource);

// What the loader puts right after a stage's version line, ahead of the
// file's own text: a build's macros and a text of functions the file may call.
struct ShaderPrelude {
    std::vector<const char*> defines;  // each as "#define NAME 1", or "NAME VALUE" as "#define NAME VALUE"
    std::string_view functions;        // GLSL that declares functions only
};

// The same shader with the prelude put in: the macros, then the functions,
// right after the version line, and a #line directive that keeps the
// compiler's line numbers those of the file. A text without a version line
// takes the macros first and not the functions: it is GLSL 1.10, which they
// are not written for (and an empty source stays empty). With an empty
// prelude the text comes back unchanged.
std::string glslWithPrelude(const std::string& source, const ShaderPrelude& prelude);

class ShaderProgram {
public:
    // Always leaves programId naming a program object, linked or not; file,
    // compile and link problems are printed, never thrown. Both stages are
    // compiled with the prelude put in (see glslWithPrelude).
    ShaderProgram(const char* vertexPath, const char* fragmentPath, const ShaderPrelude& prelude = {});
    // The same from texts in hand: the program's own shaders, built into it
    // (gl/shaders/).
    explicit ShaderProgram(ShaderSources sources, const ShaderPrelude& prelude = {});

    GLuint programId = 0;

private:
    // Prints the info log of a shader ("VERTEX", "FRAGMENT") or of the
    // program ("PROGRAM") when its compile or link status is 0.
    void reportBuildErrors(GLuint objectId, std::string stageLabel);
};
