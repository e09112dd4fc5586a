//  gl_test_context.h
//  Test support for code that needs OpenGL: the program's window, hidden, with
//  its current 3.3 core context, made once per test suite, or the whole
//  program started in it; and a way to capture what the code under test
//  writes to standard output or the error stream.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "gl/run_resources.h"

struct GLFWwindow;

// Base fixture of every test that draws or reads GPU state. Its tests are
// named *GLTest so they can be run or skipped as a group.
class GLTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    static GLFWwindow* window;
};

// The fixture of tests of what the program draws: the program started as it
// starts (startProgram), in the hidden window, with its run data from the
// build's run directory, and shut down as it shuts down.
class ProgramGLTest : public GLTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    static RunResources* run;
};

// Runs fn with std::cout, or std::cerr, redirected and returns what it wrote.
std::string captureStdout(const std::function<void()>& fn);
std::string captureStderr(const std::function<void()>& fn);

// Reads one RGBA pixel of the default framebuffer's back buffer.
struct Pixel {
    int r;
    int g;
    int b;
    int a;
};
Pixel readPixel(int x, int y);

// The program's clear colour as 8-bit channels, as the window shows it.
Pixel clearColorPixel();
