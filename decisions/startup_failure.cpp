//  startup_failure.cpp
//  The start-up failure lines.
#include "decisions/startup_failure.h"

#include "scene/printable.h"

namespace {

// Joins the shared prefix, the step that failed, the library's reason in brackets and the remedy
// into one line. The two failures that concern OpenGL share this ending.
constexpr const char* needsOpenGl =
    ". It needs an OpenGL 3.3 core-profile context: use a graphics driver that provides one, "
    "or Mesa's software renderer (llvmpipe).";

}  // namespace

std::string startupFailureLine(StartupFailure failure, const std::string& libraryReason) {
    const std::string reason = libraryReason.empty() ? "" : " (" + printable(libraryReason) + ")";
    switch (failure) {
        case StartupFailure::WindowLibrary:
            // The brackets join the literal to the std::string first; without them two char
            // pointers would be added, which does not compile.
            return failureLinePrefix + ("cannot start the window library" + reason) +
                   ". It needs a graphical display: run it on a desktop, or set DISPLAY to a running X server.";
        case StartupFailure::Window:
            return failureLinePrefix + ("cannot open its window" + reason) + needsOpenGl;
        case StartupFailure::Loader:
            return failureLinePrefix + ("cannot load the OpenGL functions" + reason) + needsOpenGl;
    }
    return {};
}
