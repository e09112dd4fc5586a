//  noop_gl.cpp
//  The no-op GL table. The loader asks for each entry point by name; the
//  three it calls while loading get answers that let it finish, every other
//  one gets the same empty function.
#include "bench/noop_gl.h"

#include <cstring>

#include "gl/gl.h"

namespace {

// Called through pointers of every GL signature. On this ABI a function that
// ignores its arguments and returns nothing is safe to call that way; a
// caller that expects a value gets whatever is in the return register, which
// per-frame code never looks at (uniform locations go straight back to GL).
void doNothing() {}

const GLubyte* noopGetString(GLenum) {
    return reinterpret_cast<const GLubyte*>("3.3 no-op");
}

void noopGetIntegerv(GLenum, GLint* data) {
    *data = 1;  // one extension, so the loader's extension scan succeeds
}

const GLubyte* noopGetStringi(GLenum, GLuint) {
    return reinterpret_cast<const GLubyte*>("GL_none");
}

GLADapiproc noopProcAddress(const char* name) {
    if (std::strcmp(name, "glGetString") == 0) {
        return reinterpret_cast<GLADapiproc>(noopGetString);
    }
    if (std::strcmp(name, "glGetIntegerv") == 0) {
        return reinterpret_cast<GLADapiproc>(noopGetIntegerv);
    }
    if (std::strcmp(name, "glGetStringi") == 0) {
        return reinterpret_cast<GLADapiproc>(noopGetStringi);
    }
    return doNothing;
}

}  // namespace

void loadNoopGL() {
    gladLoadGL(noopProcAddress);
}
