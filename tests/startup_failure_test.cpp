//  startup_failure_test.cpp
//  The error-stream lines of the start-up failures: one line each, with the
//  window library's reason and what the program needs.
#include <string>

#include <gtest/gtest.h>

#include "decisions/startup_failure.h"

namespace {

// Checks the line startupFailureLine makes from a kind of failure and a reason: the program's
// name, what failed, the reason in brackets, then what is needed. The first two tests compare the
// whole text, so new wording has to be entered here too; the others pass an empty reason and check
// parts of the line.
TEST(StartupFailureTest, NoWindowLibraryAsksForADisplay) {
    EXPECT_EQ(startupFailureLine(StartupFailure::WindowLibrary, "X11: Failed to open display :9"),
              "Candlework_Basic_Lighting: cannot start the window library (X11: Failed to open display :9). "
              "It needs a graphical display: run it on a desktop, or set DISPLAY to a running X server.");
}

TEST(StartupFailureTest, NoWindowNamesTheContextTheProgramNeeds) {
    EXPECT_EQ(startupFailureLine(StartupFailure::Window, "GLX: Failed to create context: GLXBadFBConfig"),
              "Candlework_Basic_Lighting: cannot open its window (GLX: Failed to create context: GLXBadFBConfig). "
              "It needs an OpenGL 3.3 core-profile context: use a graphics driver that provides one, "
              "or Mesa's software renderer (llvmpipe).");
}

TEST(StartupFailureTest, ALoaderFailureNamesTheContextToo) {
    const std::string line = startupFailureLine(StartupFailure::Loader, "");
    // Position 0 means the line starts with this text, and the full stop directly after
    // "functions" shows that an empty reason leaves no gap.
    EXPECT_EQ(line.find("Candlework_Basic_Lighting: cannot load the OpenGL functions. "), 0u) << line;
    EXPECT_NE(line.find("an OpenGL 3.3 core-profile context"), std::string::npos) << line;
}

TEST(StartupFailureTest, AMissingReasonLeavesNoEmptyBrackets) {
    // The kinds are listed by hand, so a new one is covered only once it is added here.
    for (const StartupFailure failure :
         {StartupFailure::WindowLibrary, StartupFailure::Window, StartupFailure::Loader}) {
        const std::string line = startupFailureLine(failure, "");
        EXPECT_EQ(line.find("()"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.back(), '.') << line;
    }
}

}  // namespace
