//  pictures.h
//  Pictures of the window: the frame just drawn, read before the buffer
//  swap at the framebuffer's size, saved for --screenshot and for F12. The
//  same body serves the desktop and the browser, whose GLFW reports the
//  framebuffer's size alike.
#pragma once

#include <iosfwd>
#include <string>

struct GLFWwindow;

// Saves the frame just drawn to path as a PNG file; with multisampled (the
// window was asked for samples), its samples resolved as the window shows
// them. Returns why it failed, or an empty string.
std::string saveFramePicture(GLFWwindow* window, bool multisampled, const std::string& path);

// F12: saves the frame just drawn as the next numbered picture in the working
// directory and writes "Screenshot, <path>" to out, or why it failed to err.
void saveNumberedFramePicture(GLFWwindow* window, bool multisampled, std::ostream& out, std::ostream& err);
