//  shader_program_gl_test.cpp
//  ShaderProgram against real shader files and a real OpenGL context: what it
//  prints for each kind of failure and what program object it leaves, with
//  and without the lighting functions the program puts into the pair.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/lighting_shader.h"
#include "gl/panel_layer.h"
#include "gl/probe_marks.h"
#include "gl/shader_program.h"
#include "tests/gl_test_context.h"

namespace {

namespace fs = std::filesystem;

// Each test puts a vertex and a fragment source into a scratch directory, or names a path where
// nothing was written, and lets build construct a ShaderProgram from the two paths. It then
// compares the captured output, and mostly also the program object queried through OpenGL, with
// the expected result. Order matters in the output: the tests expect the file error first, then
// the compile errors, then the link error.
const char* const validVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 model;
void main() { gl_Position = model * vec4(aPos, 1.0); }
)";

const char* const validFragment = R"(#version 330 core
out vec4 FragColor;
void main() { FragColor = vec4(1.0, 0.5, 0.25, 1.0); }
)";

// Matched character for character, trailing space included, so a change of wording in the printed
// messages has to be made here too.
const std::string fileErrorLine = "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ: ";
// The stage, VERTEX or FRAGMENT, and a newline follow directly. With "VERTEX\n" the whole header
// is 41 + 7 = 48 characters.
const std::string compileHeader = "ERROR::SHADER_COMPILATION_ERROR of type: ";
const std::string linkHeader = "ERROR::PROGRAM_LINKING_ERROR of type: ";
const std::string ruleLine = " -- --------------------------------------------------- -- ";

class ShaderProgramGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The running test's name is part of the path, so two tests of this suite never share a
        // directory.
        dir =
            fs::temp_directory_path() /
            ("shader_program_gl_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since absent relies on finding no file
        // under its name. A directory that doesn't exist is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
    }

    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Binary mode keeps the newlines as given, and a second write
        // to the same name replaces the first.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::string absent(const std::string& name) {
        return (dir / name).string();
    }

    // Builds the program, returning what it printed; what it wrote on the
    // error stream is kept in errors.
    std::string build(const std::string& vertexPath, const std::string& fragmentPath, GLuint* programId = nullptr,
                      const ShaderPrelude& prelude = {}) {
        std::string printed;
        errors = captureStderr([&] {
            printed = captureStdout([&] {
                ShaderProgram program(vertexPath.c_str(), fragmentPath.c_str(), prelude);
                if (programId != nullptr) {
                    *programId = program.programId;
                }
            });
        });
        return printed;
    }

    fs::path dir;
    std::string errors;
};

GLint linkStatus(GLuint program) {
    // Neither GL_TRUE nor GL_FALSE: if the query fails on a bad id and writes nothing, both
    // comparisons fail.
    GLint status = -1;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status;
}

std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    // Stepping on by one character also counts overlapping matches: "aa" is found twice in "aaa".
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++n;
    }
    return n;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text
    // isn't scanned.
    return text.rfind(prefix, 0) == 0;
}

TEST_F(ShaderProgramGLTest, ValidPairPrintsNothingAndLinks) {
    GLuint programId = 0;
    EXPECT_EQ(build(write("a.vs", validVertex), write("a.fs", validFragment), &programId), "");
    EXPECT_EQ(errors, "");
    EXPECT_NE(programId, 0u);
    EXPECT_TRUE(glIsProgram(programId));
    EXPECT_EQ(linkStatus(programId), GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderProgramGLTest, ShipsAPairThatBuildsCleanlyInEveryBuild) {
    // The pair the program ships with, as the build placed it, with the
    // lighting functions and each set of its sections.
    const fs::path bin = CANDLEWORK_RUNTIME_DIR;
    for (unsigned sections = 0; sections < lightingSectionSets; ++sections) {
        SCOPED_TRACE("sections " + std::to_string(sections));
        GLuint programId = 0;
        EXPECT_EQ(build((bin / "Candlework_Basic_Lighting_shader.vs").string(),
                        (bin / "Candlework_Basic_Lighting_shader.fs").string(), &programId, lightingPrelude(sections)),
                  "");
        EXPECT_EQ(linkStatus(programId), GL_TRUE);
    }
}

// The lighting functions are put into every build of the pair, a pair of
// one's own too: one that calls none of them builds as it would without
// them, and the driver's log names the file's own lines.
TEST_F(ShaderProgramGLTest, APairOfOnesOwnBuildsWithTheLightingFunctionsAsWithout) {
    GLuint programId = 0;
    EXPECT_EQ(build(write("a.vs", validVertex), write("a.fs", validFragment), &programId, lightingPrelude(0)), "");
    EXPECT_EQ(linkStatus(programId), GL_TRUE);

    // An error on the file's third line, below a banner: the same lines as
    // from the file alone.
    const std::string broken = "// mine\n#version 330 core\nvoid main() { gl_Position = undeclaredThing; }\n";
    const std::string alone = build(write("v.vs", broken), write("f.fs", validFragment));
    // Mesa's log names the source string and the line: "0:3(29): error: ...".
    EXPECT_NE(alone.find(compileHeader + "VERTEX\n0:3("), std::string::npos) << alone;
    for (const unsigned sections : {0u, surfaceLightingSection | termViewsSection}) {
        SCOPED_TRACE("sections " + std::to_string(sections));
        EXPECT_EQ(build(write("v.vs", broken), write("f.fs", validFragment), nullptr, lightingPrelude(sections)),
                  alone);
    }
}

// Standard output names no file; the error stream names the one that failed,
// the first of the two when both are missing, as the pair is read in order.
TEST_F(ShaderProgramGLTest, MissingFilesPrintOneFileLineForThePairAndNameTheFileOnTheErrorStream) {
    struct Case {
        const char* name;
        bool vertexPresent;
        bool fragmentPresent;
        const char* named;
    };
    for (const Case& c :
         {Case{"vertex missing", false, true, "none.vs"}, Case{"fragment missing", true, false, "none.fs"},
          Case{"both missing", false, false, "none.vs"}}) {
        SCOPED_TRACE(c.name);
        const std::string vs = c.vertexPresent ? write("v.vs", validVertex) : absent("none.vs");
        const std::string fs = c.fragmentPresent ? write("f.fs", validFragment) : absent("none.fs");
        GLuint programId = 0;
        const std::string out = build(vs, fs, &programId);
        EXPECT_TRUE(startsWith(out, fileErrorLine)) << out;
        EXPECT_EQ(count(out, "FILE_NOT_SUCCESSFULLY_READ"), 1u) << out;
        EXPECT_EQ(errors, "Shader file \"" + absent(c.named) + "\" not read: No such file or directory\n");
        // Both sources stay empty whichever file failed, so neither stage
        // compiles from its file and the link fails in its turn.
        EXPECT_EQ(count(out, compileHeader + "VERTEX\n"), 1u) << out;
        EXPECT_EQ(count(out, compileHeader + "FRAGMENT\n"), 1u) << out;
        EXPECT_EQ(count(out, linkHeader + "PROGRAM\n"), 1u) << out;
        EXPECT_NE(programId, 0u);
        EXPECT_EQ(linkStatus(programId), GL_FALSE);
    }
}

TEST_F(ShaderProgramGLTest, EmptyFileIsNoFileError) {
    const std::string out = build(write("empty.vs", ""), write("f.fs", validFragment));
    EXPECT_EQ(count(out, "FILE_NOT_SUCCESSFULLY_READ"), 0u) << out;
    EXPECT_EQ(errors, "");
    // The empty source is the vertex stage's own problem.
    EXPECT_EQ(count(out, compileHeader + "FRAGMENT"), 0u) << out;
}

TEST_F(ShaderProgramGLTest, CompileFailurePrintsHeaderLogAndRule) {
    const std::string broken = "#version 330 core\nvoid main() { gl_Position = undeclaredThing; }\n";
    GLuint programId = 0;
    const std::string out = build(write("v.vs", broken), write("f.fs", validFragment), &programId);

    const std::string header = compileHeader + "VERTEX\n";
    // Stops the test here, because substr below throws if the output is shorter than the header.
    ASSERT_TRUE(startsWith(out, header)) << out;
    // The first match is the rule that closes the vertex block; the link error's block comes
    // later.
    const std::size_t ruleAt = out.find("\n" + ruleLine + "\n");
    ASSERT_NE(ruleAt, std::string::npos) << out;
    const std::string log = out.substr(header.size(), ruleAt - header.size());
    EXPECT_NE(log.find("undeclaredThing"), std::string::npos) << log;
    // The fragment stage compiled; the link is attempted and fails in its turn.
    EXPECT_EQ(count(out, compileHeader + "FRAGMENT"), 0u);
    // The 2 stands for the newlines on either side of the rule, so the link header must begin
    // right after the vertex block.
    EXPECT_EQ(out.substr(ruleAt + ruleLine.size() + 2, linkHeader.size()), linkHeader);
    EXPECT_TRUE(glIsProgram(programId));
}

TEST_F(ShaderProgramGLTest, LinkFailureKeepsTheCreatedProgram) {
    // Each stage compiles on its own, but the fragment stage has no main.
    const std::string fragment =
        "#version 330 core\nout vec4 FragColor;\n"
        "void paint() { FragColor = vec4(1.0); }\n";
    GLuint programId = 0;
    const std::string out = build(write("v.vs", validVertex), write("f.fs", fragment), &programId);

    const std::string header = linkHeader + "PROGRAM\n";
    ASSERT_TRUE(startsWith(out, header)) << out;
    // Strictly greater, so at least one character of log stands between the header and the closing
    // rule.
    EXPECT_TRUE(out.size() > header.size() + ruleLine.size() + 2);
    EXPECT_EQ(out.substr(out.size() - ruleLine.size() - 2), "\n" + ruleLine + "\n");
    EXPECT_NE(programId, 0u);
    EXPECT_TRUE(glIsProgram(programId));
    EXPECT_EQ(linkStatus(programId), GL_FALSE);
}

TEST_F(ShaderProgramGLTest, LongLogIsCutTo1023Characters) {
    std::string source = "#version 330 core\nvoid main() {\n";
    // The undeclared names alone overfill the limit once 42 of them are reported: 10 of 24
    // characters and 32 of 25 make 1040.
    for (int i = 0; i < 200; ++i) {
        source += "    float value" + std::to_string(i) + " = missingIdentifierNumber" + std::to_string(i) + ";\n";
    }
    source += "}\n";
    const std::string out = build(write("v.vs", source), write("f.fs", validFragment));
    const std::string header = compileHeader + "VERTEX\n";
    ASSERT_TRUE(startsWith(out, header)) << out.substr(0, 200);
    const std::size_t ruleAt = out.find("\n" + ruleLine + "\n", header.size());
    ASSERT_NE(ruleAt, std::string::npos);
    // With the 48-character header the rule's leading newline stands at 1071. A buffer of 1024
    // holds 1023 characters and the terminating null.
    EXPECT_EQ(ruleAt - header.size(), 1023u);
}

TEST_F(ShaderProgramGLTest, ShadersAreDeletedWhetherOrNotTheBuildWorked) {
    const std::string broken = "#version 330 core\nvoid main() { nonsense }\n";
    // The first source links and the second doesn't compile; both must leave the shaders in the
    // same state.
    for (const std::string& vertex : {std::string(validVertex), broken}) {
        GLuint programId = 0;
        build(write("v.vs", vertex), write("f.fs", validFragment), &programId);
        GLuint shaders[2] = {};
        GLsizei attached = 0;
        // A shader marked for deletion lives on while it is attached to a program, which is why
        // both can still be found here. Detaching them before deletion would make the count 0.
        glGetAttachedShaders(programId, 2, &attached, shaders);
        // With fewer than two attached, the unused slots would stay 0, which names no shader to
        // query.
        ASSERT_EQ(attached, 2);
        for (GLuint shader : shaders) {
            GLint deleteStatus = GL_FALSE;
            glGetShaderiv(shader, GL_DELETE_STATUS, &deleteStatus);
            EXPECT_EQ(deleteStatus, GL_TRUE);
        }
    }
}

// Texts in hand build as files do: silently when they are good, with the
// stage's compile message when not.
TEST_F(ShaderProgramGLTest, TextsInHandBuildAsTheirFilesWould) {
    const std::string broken = "#version 330 core\nvoid main() { gl_Position = undeclaredThing; }\n";
    for (const std::string& vertex : {std::string(validVertex), broken}) {
        SCOPED_TRACE(vertex);
        GLuint programId = 0;
        const std::string fromText = captureStdout(
            [&] { programId = ShaderProgram(ShaderSources{.vertex = vertex, .fragment = validFragment}).programId; });
        const GLint textStatus = linkStatus(programId);
        const std::string fromFiles = build(write("v.vs", vertex), write("f.fs", validFragment), &programId);
        EXPECT_EQ(textStatus, linkStatus(programId));
        EXPECT_EQ(startsWith(fromText, compileHeader + "VERTEX\n"), vertex == broken) << fromText;
        EXPECT_EQ(fromText.empty(), fromFiles.empty());
    }
}

// The probe's arrows and the panel's layer take no file from the run data:
// their pairs are built into the program, and build cleanly.
TEST_F(ShaderProgramGLTest, TheProgramsOwnShadersAreBuiltIntoItAndLink) {
    ProbeMarksGpu marks{};
    PanelLayerGpu layer{};
    const std::string printed = captureStdout([&] {
        marks = createProbeMarksGpu();
        layer = createPanelLayerGpu();
    });
    EXPECT_EQ(printed, "");
    EXPECT_EQ(linkStatus(marks.programId), GL_TRUE);
    EXPECT_EQ(linkStatus(layer.programId), GL_TRUE);
    deleteProbeMarksGpu(marks);
    deletePanelLayerGpu(layer);
}

}  // namespace
