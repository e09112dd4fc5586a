//  gl.h
//  The one way into OpenGL: the generated 3.3 core loader on the desktop, and
//  in the browser the OpenGL ES 3.0 header, whose calls WebGL 2 carries out.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

// WebGL has no polygon mode. polygon_mode_web.cpp gives glPolygonMode its
// desktop meaning: in GL_LINE mode every triangle that glDrawElements draws
// is drawn as the loop of its three edges, the lines the desktop shows.
constexpr GLenum GL_LINE = 0x1B01;
constexpr GLenum GL_FILL = 0x1B02;
void glPolygonMode(GLenum face, GLenum mode);
void drawElementsInPolygonMode(GLenum mode, GLsizei count, GLenum type, const void* indices);
#define glDrawElements drawElementsInPolygonMode
#else
#include <glad/gl.h>
#endif
