//  shader_program.cpp
//  Shader files to a linked program object, with console diagnostics.
#include "render/shader_program.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Turns a vertex and a fragment shader file into a linked program, printing each failure to
// standard output. The constructor reads both files, compiles each stage, then links, checking the
// status after every build step. No failure stops the sequence or reaches the caller, so a bad
// file also shows up as later build errors. The constructor needs a current OpenGL context.
ShaderSources readShaderSources(const char* vertexPath, const char* fragmentPath) {
    ShaderSources sources;
    std::ifstream vertexFile;
    std::ifstream fragmentFile;
    // Set before opening, so that a file that cannot be opened throws into the one catch below.
    vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try {
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        // Copying the stream buffers leaves the file streams' states alone, so
        // an empty file reads as an empty source rather than as a failure.
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        vertexFile.close();
        fragmentFile.close();
        // Assigned only once both files are read: if the fragment file is missing, the vertex
        // source stays empty too.
        sources.vertex = vertexStream.str();
        sources.fragment = fragmentStream.str();
    } catch (const std::ifstream::failure& failure) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: " << failure.what() << std::endl;
    }
    return sources;
}

ShaderProgram::ShaderProgram(const char* vertexPath, const char* fragmentPath) {
    const ShaderSources sources = readShaderSources(vertexPath, fragmentPath);
    // These pointers borrow from sources, which must outlive the glShaderSource calls; GL copies
    // the text there.
    const char* vertexSource = sources.vertex.c_str();
    const char* fragmentSource = sources.fragment.c_str();

    GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    glShaderSource(vertexShader, 1, &vertexSource, nullptr);
    glCompileShader(vertexShader);
    reportBuildErrors(vertexShader, "VERTEX");

    GLuint fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(fragmentShader, 1, &fragmentSource, nullptr);
    glCompileShader(fragmentShader);
    reportBuildErrors(fragmentShader, "FRAGMENT");

    programId = glCreateProgram();
    glAttachShader(programId, vertexShader);
    glAttachShader(programId, fragmentShader);
    glLinkProgram(programId);
    reportBuildErrors(programId, "PROGRAM");

    // An attached shader is only marked for deletion here and goes when the program does.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void ShaderProgram::reportBuildErrors(GLuint objectId, std::string stageLabel) {
    // Start from "failed, empty log" so that a query the driver refuses never
    // leaves either value unread-but-used.
    GLint status = 0;
    char infoLog[1024] = {};
    // Programs and shaders have separate queries, so the label must match the kind of object; any
    // label but "PROGRAM" is queried as a shader.
    if (stageLabel == "PROGRAM") {
        glGetProgramiv(objectId, GL_LINK_STATUS, &status);
        if (status != 0) {
            return;
        }
        // A longer log is cut to 1023 characters and a terminating null.
        glGetProgramInfoLog(objectId, sizeof infoLog, nullptr, infoLog);
        std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: ";
    } else {
        glGetShaderiv(objectId, GL_COMPILE_STATUS, &status);
        if (status != 0) {
            return;
        }
        glGetShaderInfoLog(objectId, sizeof infoLog, nullptr, infoLog);
        std::cout << "ERROR::SHADER_COMPILATION_ERROR of type: ";
    }
    std::cout << stageLabel << "\n"
              << infoLog << "\n -- --------------------------------------------------- -- " << std::endl;
}
