//  glsl_for_webgl2_test.cpp
//  The desktop shader text turned into GLSL ES 3.00 for WebGL 2, and the
//  prelude the loader puts after the version line: what moves, what stays,
//  and that every build of the shipped pair, lighting functions and all,
//  then passes the reference compiler as desktop and as ES shaders.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/lighting_shader.h"
#include "gl/shader_program.h"

namespace {

namespace fs = std::filesystem;

const std::string esHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n#line 1\n";

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(GlslForWebGL2Test, VersionLineMovesToTheTopWithPrecisionsAndTheLineNumbersKept) {
    const std::string desktop =
        "// a banner\n\n#version 330 core\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";
    EXPECT_EQ(glslForWebGL2(desktop),
              esHeader + "// a banner\n\n\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n");
}

TEST(GlslForWebGL2Test, VersionOnTheFirstLineLeavesThatLineEmpty) {
    EXPECT_EQ(glslForWebGL2("#version 330 core\nvoid main() {}\n"), esHeader + "\nvoid main() {}\n");
}

TEST(GlslForWebGL2Test, WindowsLineEndsAreKept) {
    EXPECT_EQ(glslForWebGL2("// x\r\n#version 330 core\r\nvoid main() {}\r\n"),
              esHeader + "// x\r\n\r\nvoid main() {}\r\n");
}

TEST(GlslForWebGL2Test, VersionAsTheLastLineWithoutLineEnd) {
    EXPECT_EQ(glslForWebGL2("// only a version\n#version 330 core"), esHeader + "// only a version\n");
}

TEST(GlslForWebGL2Test, OnlyTheFirstVersionLineIsReplaced) {
    EXPECT_EQ(glslForWebGL2("#version 330 core\n#version 330 core\n"), esHeader + "\n#version 330 core\n");
}

TEST(GlslForWebGL2Test, TextWithoutTheDesktopVersionLineComesBackUnchanged) {
    for (const std::string text :
         {"", "void main() {}\n", "#version 300 es\nvoid main() {}\n", "#version 330\nvoid main() {}\n",
          "  #version 330 core\n", "#version 330 core // commented\n", "// #version 330 core\n"}) {
        EXPECT_EQ(glslForWebGL2(text), text) << text;
    }
}

// The shipped files, line for line: four header lines, the version line
// blanked, and every other line where it was.
TEST(GlslForWebGL2Test, ShippedShadersChangeOnlyInTheirVersionLine) {
    for (const char* name : {"Candlework_Basic_Lighting_shader.vs", "Candlework_Basic_Lighting_shader.fs"}) {
        const std::vector<std::string> desktop = linesOf(readFile(fs::path(CANDLEWORK_DATA_DIR) / name));
        const std::vector<std::string> web = linesOf(glslForWebGL2(readFile(fs::path(CANDLEWORK_DATA_DIR) / name)));
        ASSERT_EQ(web.size(), desktop.size() + 4) << name;
        EXPECT_EQ(std::vector<std::string>(web.begin(), web.begin() + 4), linesOf(esHeader)) << name;
        int versionLines = 0;
        for (std::size_t i = 0; i < desktop.size(); ++i) {
            if (desktop[i] == "#version 330 core") {
                ++versionLines;
                EXPECT_EQ(web[i + 4], "") << name;
            } else {
                EXPECT_EQ(web[i + 4], desktop[i]) << name << " line " << i + 1;
            }
        }
        EXPECT_EQ(versionLines, 1) << name;
    }
}

// glslangValidator judges a file by its own #version line, so the turned
// text must pass as ES 3.00, where a fragment shader without a float
// precision, or a version line below the first, is an error. Every build of
// the pair must pass, as desktop GLSL and as ES, with the lighting functions
// put in as the program puts them: the files as they are, and with each set
// of their optional sections defined.
TEST(GlslForWebGL2Test, ShippedShadersPassTheReferenceCompilerInEveryBuildAsDesktopGlslAndAsEs) {
    if (std::string(CANDLEWORK_GLSLANG_VALIDATOR).empty()) {
        GTEST_SKIP() << "glslangValidator is not installed (Debian package glslang-tools)";
    }
    const fs::path dir = fs::temp_directory_path() / "glsl_for_webgl2_test";
    fs::create_directories(dir);
    struct Build {
        fs::path file;
        const char* stage;
        ShaderPrelude prelude;
    };
    std::vector<Build> builds;
    for (unsigned sections = 0; sections < lightingSectionSets; ++sections) {
        builds.push_back(
            {fs::path(CANDLEWORK_DATA_DIR) / "Candlework_Basic_Lighting_shader.vs", "vert", lightingPrelude(sections)});
        builds.push_back(
            {fs::path(CANDLEWORK_DATA_DIR) / "Candlework_Basic_Lighting_shader.fs", "frag", lightingPrelude(sections)});
    }
    // The builds for several lights also sum none, or some with spots among them.
    for (const ShaderPrelude& prelude : {lightingPrelude(severalLightsSection, 0, 0),
                                         lightingPrelude(severalLightsSection | surfaceLightingSection, 3, 1)}) {
        builds.push_back({fs::path(CANDLEWORK_DATA_DIR) / "Candlework_Basic_Lighting_shader.vs", "vert", prelude});
        builds.push_back({fs::path(CANDLEWORK_DATA_DIR) / "Candlework_Basic_Lighting_shader.fs", "frag", prelude});
    }
    // The probe's arrows' pair is the program's own, built into it.
    builds.push_back({fs::path(CANDLEWORK_OWN_SHADERS_DIR) / "probe_marks.vs", "vert", {}});
    builds.push_back({fs::path(CANDLEWORK_OWN_SHADERS_DIR) / "probe_marks.fs", "frag", {}});
    builds.push_back({fs::path(CANDLEWORK_OWN_SHADERS_DIR) / "light_guides.vs", "vert", {}});
    builds.push_back({fs::path(CANDLEWORK_OWN_SHADERS_DIR) / "light_guides.fs", "frag", {}});
    for (const Build& build : builds) {
        for (const bool es : {false, true}) {
            std::string label = build.file.filename().string();
            for (const char* define : build.prelude.defines) {
                std::string named = define;
                std::replace(named.begin(), named.end(), ' ', '_');  // LIGHT_COUNT 3, a file name's part
                label += "." + named;
            }
            SCOPED_TRACE(label + (es ? " as ES" : ""));
            std::string text = readFile(build.file);
            text = glslWithPrelude(text, build.prelude);
            text = es ? glslForWebGL2(text) : text;
            const fs::path file = dir / (label + ".glsl");
            const fs::path log = dir / (label + ".log");
            std::ofstream(file, std::ios::binary) << text;
            const std::string command = std::string(CANDLEWORK_GLSLANG_VALIDATOR) + " -S " + build.stage + " " +
                                        file.string() + " > " + log.string() + " 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << readFile(log);
            const std::string report = readFile(log);
            EXPECT_EQ(report.find("WARNING"), std::string::npos) << report;
            EXPECT_EQ(report.find("ERROR"), std::string::npos) << report;
        }
    }
    fs::remove_all(dir);
}

TEST(GlslWithPreludeTest, TheMacrosAndTheFunctionsFollowTheVersionLineAndTheLineNumbersStay) {
    const ShaderPrelude smooth{.defines = {"SMOOTH"}, .functions = {}};
    const ShaderPrelude two{.defines = {"SMOOTH", "VIEWS"}, .functions = {}};
    const ShaderPrelude functions{.defines = {}, .functions = "float f() { return 1.0; }\n"};
    const ShaderPrelude both{.defines = {"SMOOTH"}, .functions = "float f()\n{\n    return 1.0;\n}"};
    struct Case {
        const char* what;
        std::string source;
        ShaderPrelude prelude;
        std::string expected;
    };
    const Case cases[] = {
        {"a macro after a version line below a banner", "// a banner\n#version 330 core\nvoid main() {}\n", smooth,
         "// a banner\n#version 330 core\n#define SMOOTH 1\n#line 3\nvoid main() {}\n"},
        {"two macros, Windows line ends", "#version 330 core\r\nvoid main() {}\r\n", two,
         "#version 330 core\r\n#define SMOOTH 1\n#define VIEWS 1\n#line 2\nvoid main() {}\r\n"},
        {"the functions", "// a banner\n#version 330 core\nvoid main() {}\n", functions,
         "// a banner\n#version 330 core\nfloat f() { return 1.0; }\n#line 3\nvoid main() {}\n"},
        // Functions that do not end their last line get a line end of their own.
        {"the macros, then the functions", "#version 330 core\nvoid main() {}\n", both,
         "#version 330 core\n#define SMOOTH 1\nfloat f()\n{\n    return 1.0;\n}\n#line 2\nvoid main() {}\n"},
        {"a version line with blanks around its '#'", "  # version 330 core\nvoid main() {}\n", functions,
         "  # version 330 core\nfloat f() { return 1.0; }\n#line 2\nvoid main() {}\n"},
        // Without a version line the text is GLSL 1.10: the macros come first,
        // the file's first line is line 1, and the functions stay out.
        {"macros without a version line", "void main() {}\n", both, "#define SMOOTH 1\n#line 1\nvoid main() {}\n"},
        {"functions without a version line", "void main() {}\n", functions, "void main() {}\n"},
        // A file that could not be read is an empty source, and stays one.
        {"an empty source", "", functions, ""},
        {"a version line in a comment is none", "// #version 330 core\nvoid main() {}\n", functions,
         "// #version 330 core\nvoid main() {}\n"},
        {"an empty prelude", "#version 330 core\nvoid main() {}\n", ShaderPrelude{},
         "#version 330 core\nvoid main() {}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glslWithPrelude(c.source, c.prelude), c.expected) << c.what;
    }
}

// A compile error in a file with the prelude put in names the file's own
// line, whatever the prelude holds.
TEST(GlslWithPreludeTest, TheReferenceCompilerReportsTheFilesLineNumbers) {
    if (std::string(CANDLEWORK_GLSLANG_VALIDATOR).empty()) {
        GTEST_SKIP() << "glslangValidator is not installed (Debian package glslang-tools)";
    }
    const fs::path dir = fs::temp_directory_path() / "glsl_with_prelude_test";
    fs::create_directories(dir);
    const fs::path file = dir / "broken.frag";
    const fs::path log = dir / "broken.log";
    for (const ShaderPrelude& prelude : {ShaderPrelude{.defines = {"SMOOTH"}, .functions = {}}, lightingPrelude(0),
                                         lightingPrelude(surfaceLightingSection | termViewsSection)}) {
        SCOPED_TRACE(std::to_string(prelude.defines.size()) + " macros, " + std::to_string(prelude.functions.size()) +
                     " bytes of functions");
        std::ofstream(file, std::ios::binary) << glslWithPrelude(
            "// line 1\n#version 330 core\nout vec4 c;\nvoid main() {\n  c = undefinedName;\n}\n", prelude);
        const std::string command =
            std::string(CANDLEWORK_GLSLANG_VALIDATOR) + " -S frag " + file.string() + " > " + log.string() + " 2>&1";
        EXPECT_NE(std::system(command.c_str()), 0);
        const std::string report = readFile(log);
        EXPECT_NE(report.find(":5: 'undefinedName'"), std::string::npos) << report;
        EXPECT_EQ(report.find("ERROR: 0:1"), std::string::npos) << report;
    }
    fs::remove_all(dir);
}

}  // namespace
