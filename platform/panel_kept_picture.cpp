//  panel_kept_picture.cpp
//  The desktop panel's picture kept in a texture, and when it may stand for
//  the panel.
#include "platform/panel_kept_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "decisions/clocks.h"
#include "gl/panel_layer.h"

namespace {

// Process-wide, as the panel's library is. The layer's GPU objects are the
// run's (RunResources::panelLayer); this is what is known of their picture.
struct KeptPicture {
    bool current = false;  // the layer holds the last picture it was asked to
    // The box of the framebuffer the picture covers, while it is kept.
    std::optional<FramebufferBox> box;
    // The picture as last drawn into the layer, as the bytes of its draw
    // lists, to tell whether a frame's is the same.
    std::vector<unsigned char> drawLists;
} kept;

// Whether everything this frame's panel draws lies inside its own box: no
// popup, no tooltip over the scene. (The smoothing of the window's border
// reaches a pixel beyond it, and is left out.)
bool drawnWithinBox(const ImDrawData& data, PanelBox box) {
    constexpr float border = 1.5f;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        for (const ImDrawVert& vertex : data.CmdLists[list]->VtxBuffer) {
            if (vertex.pos.x < box.x0 - border || vertex.pos.y < box.y0 - border || vertex.pos.x > box.x1 + border ||
                vertex.pos.y > box.y1 + border) {
                return false;
            }
        }
    }
    return true;
}

// Whether this frame's draw lists are the ones last drawn into the layer;
// when not, they are remembered. Compared in place, with no copy while the
// picture stays the same.
bool sameDrawListsAsKept(const ImDrawData& data) {
    std::vector<unsigned char>& keptLists = kept.drawLists;
    std::size_t at = 0;
    bool same = true;
    const auto take = [&](const void* bytes, std::size_t count) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        if (same && at + count <= keptLists.size() && std::memcmp(keptLists.data() + at, first, count) == 0) {
            at += count;
            return;
        }
        if (same) {
            keptLists.resize(at);
            same = false;
        }
        keptLists.insert(keptLists.end(), first, first + count);
        at += count;
    };
    take(&data.DisplaySize, sizeof data.DisplaySize);
    take(&data.FramebufferScale, sizeof data.FramebufferScale);
    for (int index = 0; index < data.CmdListsCount; ++index) {
        const ImDrawList& list = *data.CmdLists[index];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            take(&command.ClipRect, sizeof command.ClipRect);
            take(&command.TextureId, sizeof command.TextureId);
            take(&command.VtxOffset, sizeof command.VtxOffset);
            take(&command.IdxOffset, sizeof command.IdxOffset);
            take(&command.ElemCount, sizeof command.ElemCount);
        }
        take(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        take(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    }
    if (same && at != keptLists.size()) {
        keptLists.resize(at);
        same = false;
    }
    return same;
}

FramebufferBox framebufferBoxOf(PanelBox box, ImVec2 framebufferScale, float framebufferHeight) {
    // Inside the panel's box to the whole pixel, so that no pixel of the
    // scene is left uncovered at its edges.
    const int x0 = static_cast<int>(std::ceil(box.x0 * framebufferScale.x));
    const int x1 = static_cast<int>(std::floor(box.x1 * framebufferScale.x));
    const int top = static_cast<int>(std::ceil(box.y0 * framebufferScale.y));
    const int bottom = static_cast<int>(std::floor(box.y1 * framebufferScale.y));
    return {.x = x0,
            .y = static_cast<int>(framebufferHeight) - bottom,
            .width = std::max(0, x1 - x0),
            .height = std::max(0, bottom - top)};
}

}  // namespace

std::optional<FrontPicture> settledPanelPicture(int framesSinceEvent, const std::optional<PanelLayerGpu>& layer) {
    // Whatever the panel shows changes only through an event (a key, the
    // mouse, the wheel, a resize, a dropped file), and the library settles a
    // change within a few frames.
    if (!layer || !kept.current || !kept.box || framesSinceEvent < framesToSettle) {
        return std::nullopt;
    }
    return frontPictureOf(*layer, *kept.box);
}

void letGoOfPanelPicture() {
    kept.box.reset();
}

std::optional<FrontPicture> keepPanelPicture(ImDrawData& data, PanelBox box, std::optional<PanelLayerGpu>& layerGpu) {
    if (!drawnWithinBox(data, box)) {
        kept.current = false;
        return std::nullopt;
    }
    if (!layerGpu) {
        layerGpu = createPanelLayerGpu();
    }
    PanelLayerGpu& layer = *layerGpu;
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // The same draw lists lay the panel's window in the same place, so the
    // box drawn with them is the box kept.
    const FramebufferBox framebufferBox = framebufferBoxOf(box, data.FramebufferScale, static_cast<float>(height));
    if (!kept.current || !sameDrawListsAsKept(data) || layer.width != width || layer.height != height) {
        beginPanelLayer(layer, width, height);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        endPanelLayer(layer, framebufferBox);
        kept.current = true;
    }
    kept.box = framebufferBox;
    return frontPictureOf(layer, framebufferBox);
}

bool panelPictureKept() {
    return kept.box.has_value();
}

void deletePanelPicture(std::optional<PanelLayerGpu>& layer) {
    if (layer) {
        deletePanelLayerGpu(*layer);
        layer.reset();
    }
    kept = KeptPicture{};
}
