//  screenshot.h
//  A picture of what the current frame drew: the default framebuffer read
//  back before the swap, rows turned top first for a PNG file.
#pragma once

#include "gl/png_file.h"

// Reads the framebuffer's lower-left width by height pixels as 8-bit RGB.
// Call it after the frame is drawn and before the buffers are swapped: the
// back buffer holds the frame until then.
RgbImage readFramebuffer(int width, int height);

// The same for a multisampled default framebuffer: its samples are first
// resolved into a single-sample one of the same size, as the buffer swap
// resolves them for the window, so the picture is what the window shows
// (read directly, a driver may hand back other values at the edges). The
// framebuffer made for it is deleted again; framebuffer 0 is bound after.
RgbImage readResolvedFramebuffer(int width, int height);
