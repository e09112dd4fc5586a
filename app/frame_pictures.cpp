//  frame_pictures.cpp
#include "app/frame_pictures.h"

#include <ostream>

#include <GLFW/glfw3.h>

#include "app/numbered_screenshot.h"
#include "render/png_file.h"
#include "render/screenshot.h"

namespace {

// Reads the window's framebuffer into an image and saves it, either to a given path with the
// result string returned, or under a numbered name with the outcome written to a stream.
RgbImage readWindow(GLFWwindow* window) {
    int width = 0;
    int height = 0;
    // Asks for pixels, since the window's own size is in screen coordinates and can differ on
    // scaled displays.
    glfwGetFramebufferSize(window, &width, &height);
    return readFramebuffer(width, height);
}

}  // namespace

std::string saveFramePicture(GLFWwindow* window, const std::string& path) {
    return writePng(path, readWindow(window));
}

void saveNumberedFramePicture(GLFWwindow* window, std::ostream& out, std::ostream& err) {
    const SavedScreenshot saved = saveNumberedScreenshot(".", readWindow(window));
    if (saved.error.empty()) {
        out << "Screenshot, " << saved.path << std::endl;
    } else {
        err << "Screenshot failed: " << saved.error << std::endl;
    }
}
