//  gl_test_context.cpp
#include "tests/gl_test_context.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <GLFW/glfw3.h>

#include "platform/window.h"
#include "scene/scene.h"

#ifdef CANDLEWORK_SANITIZE
extern "C" void keepGlDriverLoaded(void);
#endif

GLFWwindow* GLTest::window = nullptr;

void GLTest::SetUpTestSuite() {
#ifdef CANDLEWORK_SANITIZE
    keepGlDriverLoaded();
#endif
    // The program's own window and context, hidden.
    window =
        openWindow({.width = programWindow.width, .height = programWindow.height, .title = "GLTest", .visible = false});
    if (window == nullptr) {
        // Without a context every OpenGL call would jump through a null
        // entry point: the test stops here, failed, with one line saying why.
        const char* display = std::getenv("DISPLAY");
        std::printf(
            "No window with an OpenGL 3.3 core context on DISPLAY=%s: the GL tests need an X server "
            "(run them under Xvfb, as scripts/test.sh does)\n",
            display != nullptr ? display : "(unset)");
        std::fflush(stdout);
        std::exit(1);
    }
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

namespace {

std::string capture(std::ostream& stream, const std::function<void()>& fn) {
    std::ostringstream captured;
    std::streambuf* original = stream.rdbuf(captured.rdbuf());
    fn();
    stream.rdbuf(original);
    return captured.str();
}

}  // namespace

std::string captureStdout(const std::function<void()>& fn) {
    return capture(std::cout, fn);
}

std::string captureStderr(const std::function<void()>& fn) {
    return capture(std::cerr, fn);
}

Pixel readPixel(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

Pixel clearColorPixel() {
    // The driver rounds to the nearest 8-bit value, ties to even: 0.3 gives 76.
    const auto byte = [](float channel) { return static_cast<int>(std::lrint(channel * 255.0f)); };
    return {byte(clearColor.red), byte(clearColor.green), byte(clearColor.blue), byte(clearColor.alpha)};
}
