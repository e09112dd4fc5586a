//  gl_test_context.cpp
#include "tests/gl_test_context.h"

#include <iostream>
#include <sstream>

#include <GLFW/glfw3.h>

#ifdef CANDLEWORK_SANITIZE
extern "C" void keepGlDriverLoaded(void);
#endif

GLFWwindow* GLTest::window = nullptr;

void GLTest::SetUpTestSuite() {
#ifdef CANDLEWORK_SANITIZE
    keepGlDriverLoaded();
#endif
    ASSERT_TRUE(glfwInit()) << "no display: run the GL tests under Xvfb";
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    window = glfwCreateWindow(800, 600, "GLTest", nullptr, nullptr);
    ASSERT_NE(window, nullptr) << "no OpenGL 3.3 core context";
    glfwMakeContextCurrent(window);
    ASSERT_NE(gladLoadGL(glfwGetProcAddress), 0);
}

void GLTest::TearDownTestSuite() {
    if (window != nullptr) {
        glfwDestroyWindow(window);
        window = nullptr;
    }
    glfwTerminate();
}

void GLTest::SetUp() {
    ASSERT_NE(window, nullptr);
    // Each test starts from a clean error state so that its own checks of
    // glGetError see only what it caused.
    while (glGetError() != GL_NO_ERROR) {
    }
}

std::string captureStdout(const std::function<void()>& fn) {
    std::ostringstream captured;
    std::streambuf* original = std::cout.rdbuf(captured.rdbuf());
    fn();
    std::cout.rdbuf(original);
    return captured.str();
}

Pixel readPixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}
