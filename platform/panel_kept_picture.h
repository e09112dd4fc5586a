//  panel_kept_picture.h
//  The desktop panel's picture kept in a texture (gl/panel_layer.h) while
//  nothing of the panel reaches outside its box: drawn again only when its
//  draw lists change, laid in front of the scene every frame, and, with no
//  event for a few frames, standing for the panel without it being laid out
//  at all. A panel with a popup or a tooltip is drawn over the frame instead.
#pragma once

#include <optional>

#include "decisions/panel.h"
#include "gl/frame_renderer.h"
#include "gl/panel_layer.h"

struct ImDrawData;

// The kept picture while it still is the panel's: it was kept in the last
// frame laid out, and no event came for the frames a change takes to settle.
std::optional<FrontPicture> settledPanelPicture(int framesSinceEvent, const std::optional<PanelLayerGpu>& layer);

// The panel is laid out again, or closed: until a picture is kept again,
// the panel is drawn over the frame.
void letGoOfPanelPicture();

// Keeps this frame's picture when all of it lies within box (the panel's
// window, in window pixels), drawing it into the layer (made on first use)
// only when it differs from the last one kept; nullopt when it is to be
// drawn over the frame.
std::optional<FrontPicture> keepPanelPicture(ImDrawData& data, PanelBox box, std::optional<PanelLayerGpu>& layer);

// Whether this frame's panel is laid in front as a kept picture.
bool panelPictureKept();

// Deletes the layer's GPU objects, if it was made, and forgets its picture.
void deletePanelPicture(std::optional<PanelLayerGpu>& layer);
