//  gl.h
//  The one way into OpenGL: the generated 3.3 core loader on the desktop, and
//  in the browser the OpenGL ES 3.0 header, whose calls WebGL 2 carries out.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <glad/gl.h>
#endif
