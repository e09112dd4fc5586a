//  framebuffer_srgb.cpp
//  The desktop's framebuffer encoding: GL_FRAMEBUFFER_SRGB, on a framebuffer
//  whose colour encoding is sRGB.
#include "gl/framebuffer_srgb.h"

#include "gl/gl.h"

bool framebufferEncodesSrgb() {
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &encoding);
    return encoding == GL_SRGB;
}

void setFramebufferSrgb(bool on) {
    if (on) {
        glEnable(GL_FRAMEBUFFER_SRGB);
    } else {
        glDisable(GL_FRAMEBUFFER_SRGB);
    }
}
