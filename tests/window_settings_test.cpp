//  window_settings_test.cpp
//  The end-to-end harness keeps its own copy of the window's title, size and
//  clear colour (it is Python and cannot include decisions/window_place.h); this holds
//  that copy to the program's.
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "decisions/window_place.h"
#include "scene/scene.h"

namespace {

std::string harnessSource() {
    std::ifstream file(CANDLEWORK_HARNESS);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The text after `NAME = ` on its line in the harness, or "" when absent.
std::string harnessValue(const std::string& source, const std::string& name) {
    std::smatch match;
    const std::regex assignment("(^|\\n)" + name + " = ([^\\n#]*[^\\n# ])");
    return std::regex_search(source, match, assignment) ? match[2].str() : "";
}

std::string eightBitTriple(const ClearColor& color) {
    // As the driver stores it: the nearest 8-bit value, ties to even.
    const auto byte = [](float channel) { return std::to_string(std::lrint(channel * 255.0f)); };
    return "(" + byte(color.red) + ", " + byte(color.green) + ", " + byte(color.blue) + ")";
}

TEST(WindowSettingsTest, TheHarnessCopiesTheProgramsWindow) {
    const std::string source = harnessSource();
    ASSERT_FALSE(source.empty()) << CANDLEWORK_HARNESS;
    EXPECT_EQ(harnessValue(source, "TITLE"), "\"" + std::string(programWindow.title) + "\"");
    EXPECT_EQ(harnessValue(source, "WINDOW_SIZE"),
              "(" + std::to_string(programWindow.width) + ", " + std::to_string(programWindow.height) + ")");
    EXPECT_EQ(harnessValue(source, "CLEAR_COLOUR"), eightBitTriple(clearColor));
}

}  // namespace
