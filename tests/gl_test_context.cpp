//  gl_test_context.cpp
#include "tests/gl_test_context.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <GLFW/glfw3.h>

#include "entry/program.h"
#include "platform/window.h"
#include "scene/scene.h"

#ifdef CANDLEWORK_SANITIZE
extern "C" void keepGlDriverLoaded(void);
#endif

namespace {

// The program's own window, hidden.
constexpr WindowDesc testWindow{
    .width = programWindow.width, .height = programWindow.height, .title = "GLTest", .visible = false};

void beforeTheFirstWindow() {
#ifdef CANDLEWORK_SANITIZE
    keepGlDriverLoaded();
#endif
}

// Without a context every OpenGL call would jump through a null entry point:
// the test stops here, failed, with one line saying why.
void stopUnlessOpened(GLFWwindow* window) {
    if (window != nullptr) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    std::printf(
        "No window with an OpenGL 3.3 core context on DISPLAY=%s: the GL tests need an X server "
        "(run them under Xvfb, as scripts/test.sh does)\n",
        display != nullptr ? display : "(unset)");
    std::fflush(stdout);
    std::exit(1);
}

}  // namespace

GLFWwindow* GLTest::window = nullptr;
RunResources* ProgramGLTest::run = nullptr;

void GLTest::SetUpTestSuite() {
    beforeTheFirstWindow();
    window = openWindow(testWindow);
    stopUnlessOpened(window);
}

void GLTest::TearDownTestSuite() {
    if (window != nullptr) {
        glfwDestroyWindow(window);
        window = nullptr;
    }
    glfwTerminate();
}

void ProgramGLTest::SetUpTestSuite() {
    beforeTheFirstWindow();
    std::optional<StartedProgram> started;
    // Its run data is found, and nothing fails, so nothing but the version
    // line (printed with stdio) is printed.
    const std::string printed = captureStdout(
        [&] { started = startProgram({.window = testWindow, .vsync = false, .dataDir = CANDLEWORK_RUNTIME_DIR}); });
    stopUnlessOpened(started ? started->window : nullptr);
    window = started->window;
    run = new RunResources(std::move(started->run));
    ASSERT_EQ(printed, "");
}

void ProgramGLTest::TearDownTestSuite() {
    shutDown(*run);
    delete run;
    run = nullptr;
    window = nullptr;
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
