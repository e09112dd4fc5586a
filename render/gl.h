//  gl.h
//  The one way into OpenGL: the generated 3.3 core loader.
#pragma once

#include <glad/gl.h>
