//  noop_gl.h
//  A GL that does nothing: every entry point of the loader's table pointed at
//  a function that returns at once, so the program's own per-frame work can
//  be timed and its allocations counted without the driver.
#pragma once

// Points every GL entry point at a no-op. Until the real table is loaded
// again (gladLoadGL(glfwGetProcAddress)), nothing reaches the driver.
void loadNoopGL();
