//  pictures.cpp
#include "platform/pictures.h"

#include <ostream>

#include <GLFW/glfw3.h>

#include "decisions/numbered_screenshot.h"
#include "gl/png_file.h"
#include "gl/screenshot.h"
#include "scene/printable.h"

namespace {

RgbImage readWindow(GLFWwindow* window, bool multisampled) {
    int width = 0;
    int height = 0;
    // The size is in pixels, which on a high-density display can exceed the window's size in
    // screen coordinates.
    glfwGetFramebufferSize(window, &width, &height);
    return multisampled ? readResolvedFramebuffer(width, height) : readFramebuffer(width, height);
}

}  // namespace

std::string saveFramePicture(GLFWwindow* window, bool multisampled, const std::string& path) {
    return writePng(path, readWindow(window, multisampled));
}

void saveNumberedFramePicture(GLFWwindow* window, bool multisampled, std::ostream& out, std::ostream& err) {
    // Read once, before the path is known: the callback writes these same pixels to whichever path
    // saveNumberedScreenshot passes it.
    const RgbImage picture = readWindow(window, multisampled);
    const SavedScreenshot saved =
        saveNumberedScreenshot(".", [&picture](const std::string& path) { return writePng(path, picture); });
    // An empty error is the mark of success, as in saveFramePicture's result; the path is printed
    // only then.
    if (saved.error.empty()) {
        out << "Screenshot, " << printable(saved.path) << std::endl;
    } else {
        err << "Screenshot failed: " << saved.error << std::endl;
    }
}
