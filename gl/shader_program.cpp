//  shader_program.cpp
//  Shader files to a linked program object, with console diagnostics.
#include "gl/shader_program.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

// Turns two shader files into a linked GL program in stages: read both texts, splice the prelude
// in behind each version line, in the browser rewrite that line for GLSL ES, then compile, link
// and print whatever failed. The text stages are free functions that pass strings and touch no GL;
// the constructor runs them in order and needs a current context. A failure in one stage does not
// stop the next, so one unreadable file can produce several messages.
ShaderSources readShaderSources(const char* vertexPath, const char* fragmentPath) {
    ShaderSources sources;
    std::ifstream vertexFile;
    std::ifstream fragmentFile;
    // Set before opening, so that a failed open throws into the handler below.
    vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    // The file the step under way works on, for the error stream's line.
    const char* reading = vertexPath;
    // Cleared so that the handler cannot report a value left by some earlier call.
    errno = 0;
    try {
        vertexFile.open(vertexPath);
        reading = fragmentPath;
        fragmentFile.open(fragmentPath);
        // Copying the stream buffers leaves the file streams' states alone, so
        // an empty file reads as an empty source rather than as a failure.
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        // Closing can throw too, so the name goes back to the vertex file first.
        reading = vertexPath;
        vertexFile.close();
        reading = fragmentPath;
        fragmentFile.close();
        // Filled only after both files are read and closed, so a throw at any earlier step leaves
        // both texts empty.
        sources.vertex = vertexStream.str();
        sources.fragment = fragmentStream.str();
    } catch (const std::ifstream::failure& failure) {
        // The system's reason, as the failed open or close left it.
        const int reason = errno;
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: " << failure.what() << std::endl;
        std::cerr << "Shader file \"" << reading << "\" not read" << (reason != 0 ? ": " : "")
                  << (reason != 0 ? std::strerror(reason) : "") << std::endl;
    }
    return sources;
}

std::string glslForWebGL2(const std::string& desktopSource) {
    const std::string_view desktopVersion = "#version 330 core";
    std::size_t lineStart = 0;
    while (lineStart < desktopSource.size()) {
        std::size_t lineEnd = desktopSource.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = desktopSource.size();
        }
        std::string_view line(desktopSource.data() + lineStart, lineEnd - lineStart);
        // A CRLF file leaves the carriage return on the line; it is trimmed for the comparison
        // only and stays in the returned text.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line == desktopVersion) {
            return "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n" +
                   desktopSource.substr(0, lineStart) + desktopSource.substr(lineStart + line.size());
        }
        lineStart = lineEnd + 1;
    }
    return desktopSource;
}

namespace {

// A preprocessor line "#version ...", with blanks allowed before and after the '#'.
bool isVersionLine(std::string_view line) {
    // Trims the function's own view, so the caller's text is untouched: "  # version 330" becomes
    // "# version 330", then "version 330" once the '#' and the second run of blanks are gone.
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
    };
    skipBlanks();
    if (!line.starts_with('#')) {
        return false;
    }
    line.remove_prefix(1);
    skipBlanks();
    return line.starts_with("version");
}

}  // namespace

std::string glslWithPrelude(const std::string& source, const ShaderPrelude& prelude) {
    if (prelude.defines.empty() && prelude.functions.empty()) {
        return source;
    }
    std::string defines;
    for (const char* name : prelude.defines) {
        const std::string define(name);
        // "FOO" gives "#define FOO 1", while "COUNT 4" has a space and gives "#define COUNT 4".
        defines += "#define " + define + (define.find(' ') == std::string::npos ? " 1\n" : "\n");
    }
    std::size_t lineStart = 0;
    int lineNumber = 1;
    while (lineStart < source.size()) {
        const std::size_t lineEnd = source.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            break;
        }
        if (isVersionLine(std::string_view(source.data() + lineStart, lineEnd - lineStart))) {
            std::string functions(prelude.functions);
            // Without a final line break the #line directive would land on the last function's
            // line, where a directive is not allowed.
            if (!functions.empty() && functions.back() != '\n') {
                functions += '\n';
            }
            return source.substr(0, lineEnd + 1) + defines + functions + "#line " + std::to_string(lineNumber + 1) +
                   "\n" + source.substr(lineEnd + 1);
        }
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    if (defines.empty()) {
        return source;
    }
    return defines + "#line 1\n" + source;
}

ShaderProgram::ShaderProgram(const char* vertexPath, const char* fragmentPath, const ShaderPrelude& prelude)
    : ShaderProgram(readShaderSources(vertexPath, fragmentPath), prelude) {}

ShaderProgram::ShaderProgram(ShaderSources sources, const ShaderPrelude& prelude) {
    // The prelude goes in before the browser rewrite. The other way round, its functions would
    // stand ahead of the precision lines, and a fragment shader in GLSL ES has no default float
    // precision.
    sources.vertex = glslWithPrelude(sources.vertex, prelude);
    sources.fragment = glslWithPrelude(sources.fragment, prelude);
#ifdef __EMSCRIPTEN__
    // The browser compiles GLSL ES; the files are written for the desktop.
    sources.vertex = glslForWebGL2(sources.vertex);
    sources.fragment = glslForWebGL2(sources.fragment);
#endif
    const char* vertexSource = sources.vertex.c_str();
    const char* fragmentSource = sources.fragment.c_str();

    GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
    // A null length array makes GL read up to the terminating zero; it copies the text during the
    // call.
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

    // Still attached, the shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void ShaderProgram::reportBuildErrors(GLuint objectId, std::string stageLabel) {
    // Start from "failed, empty log" so that a query the driver refuses never
    // leaves either value unread-but-used.
    GLint status = 0;
    char infoLog[1024] = {};
    if (stageLabel == "PROGRAM") {
        glGetProgramiv(objectId, GL_LINK_STATUS, &status);
        if (status != 0) {
            return;
        }
        // The size includes the terminating zero, so a log longer than 1023 characters is cut.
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
