//  startup_failure.cpp
//  The start-up failure lines.
#include "app/startup_failure.h"

// Turns the kind of start-up failure into one complete sentence of text, without a line break,
// splicing in the library's reason when there is one.
std::string startupFailureLine(StartupFailure failure, const std::string& libraryReason) {
    // An empty reason leaves no stray brackets; a reason of "no display" becomes " (no display)",
    // the leading space included.
    const std::string reason = libraryReason.empty() ? "" : " (" + libraryReason + ")";
    switch (failure) {
        case StartupFailure::WindowLibrary:
            return "Candlework_Basic_Lighting: cannot start the window library" + reason +
                   ". It needs a graphical display: run it on a desktop, or set DISPLAY to a running X server.";
        case StartupFailure::Window:
            return "Candlework_Basic_Lighting: cannot open its window" + reason +
                   ". It needs an OpenGL 3.3 core-profile context: use a graphics driver that provides one, "
                   "or Mesa's software renderer (llvmpipe).";
        case StartupFailure::Loader:
            return "Candlework_Basic_Lighting: cannot load the OpenGL functions" + reason +
                   ". It needs an OpenGL 3.3 core-profile context: use a graphics driver that provides one, "
                   "or Mesa's software renderer (llvmpipe).";
    }
    // Reached only by a value that none of the three cases names; the result is then an empty
    // string.
    return {};
}
