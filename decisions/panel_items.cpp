//  panel_items.cpp
//  The table of the panel's items, the rows made from it, and the table as
//  the page reads it.
#include "decisions/panel_items.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decisions/limits.h"
#include "decisions/panel.h"
#include "scene/lighting_model.h"
#include "scene/probe_arrows.h"
#include "scene/ray_hit.h"
#include "scene/rendering_types.h"

namespace {

PanelValue one(float value) {
    return {value, 0.0f, 0.0f};
}

[[gnu::format(printf, 1, 2)]] PanelText printed(const char* format, ...) {
    PanelText text{};
    va_list values;
    va_start(values, format);
    std::vsnprintf(text.text, sizeof text.text, format, values);
    va_end(values);
    return text;
}

bool always(const AppState& /*app*/) {
    return true;
}

// --- What the choices offer, each numbered once --------------------------------

const char* renderingTypeName(int type) {
    return noteForRenderingType(type).name;
}

const char* formulaOf(int type) {
    return noteForRenderingType(type).formula;
}

const char* termViewName(int view) {
    return noteForTermView(static_cast<TermView>(view)).name;
}

const char* termViewWhat(int view) {
    return noteForTermView(static_cast<TermView>(view)).what;
}

const char* shadingOf(int shading) {
    return shadingName(static_cast<Shading>(shading));
}

const char* polygonsOf(int outlines) {
    return outlines != 0 ? "outlines" : "filled";
}

// The objects' mesh as one choice: the quads and the cubes, then each
// surface in the order of SurfaceChoice.
constexpr int quadsOption = 0;
constexpr int cubesOption = 1;
constexpr int modelOption = 1 + static_cast<int>(SurfaceChoice::Model);

int meshOptionOf(const SceneSettings& scene) {
    if (scene.surface == SurfaceChoice::QuadsOrCubes) {
        return scene.cubeMeshSelected != 0 ? cubesOption : quadsOption;
    }
    return 1 + static_cast<int>(scene.surface);
}

const char* meshName(int option) {
    switch (option) {
        case quadsOption:
            return "quads";
        case cubesOption:
            return "cubes";
        default:
            return surfaceName(static_cast<SurfaceChoice>(option - 1));
    }
}

void chooseMesh(AppState& app, int option, std::ostream& out) {
    if (option == quadsOption || option == cubesOption) {
        panelChooseMesh(app.interaction, option, out);
    } else {
        panelChooseSurface(app.interaction, static_cast<SurfaceChoice>(option - 1), app.model.revision != 0, out);
    }
}

Shading shadingOfOption(float option) {
    return option != 0.0f ? Shading::Vertex : Shading::Pixel;
}

const char* colorSpaceOf(int space) {
    return colorSpaceName(static_cast<ColorSpace>(space));
}

const char* colorSpaceWhat(int space) {
    return static_cast<ColorSpace>(space) == ColorSpace::Linear
               ? "decoded from sRGB, lit in linear light, encoded for the screen"
               : "the stored values lit as they are";
}

ColorSpace colorSpaceOfOption(float option) {
    return option != 0.0f ? ColorSpace::Linear : ColorSpace::Stored;
}

// --- The probe's read-outs, shown once there is a probe ---------------------------

bool hasProbe(const AppState& app, int /*index*/) {
    return app.probe.has_value();
}

bool probedAnObject(const AppState& app, int /*index*/) {
    return app.probe && app.probe->hit.target == ProbeTarget::Object;
}

PanelText probedPlace(const AppState& app, int /*index*/) {
    const ProbeResult& probe = *app.probe;
    if (probe.hit.target != ProbeTarget::Object) {
        return printed("pixel %d,%d: %s", probe.pixel.x, probe.pixel.y,
                       probe.hit.target == ProbeTarget::Background ? "the background" : "the light's marker");
    }
    const Vec3 at = probe.hit.position;
    return printed("pixel %d,%d: object %u at (%.3f, %.3f, %.3f), type %d", probe.pixel.x, probe.pixel.y,
                   probe.hit.object, static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                   probe.renderingType);
}

PanelText probedCosines(const AppState& app, int /*index*/) {
    const ProbeResult& probe = *app.probe;
    const char* highlight = usesHalfVector(probe.renderingType) ? "n.h" : "r.v";
    return printed("n.l = %.4f, %s = %.4f, max(%s, 0)^s = %.4f", static_cast<double>(probe.terms.normalDotLight),
                   highlight, static_cast<double>(probe.terms.highlightCosine), highlight,
                   static_cast<double>(probe.terms.highlight));
}

// The probe's term rows in the space the pixel was lit in: in linear light
// the linear values, their sum and the clamped sum, and then its encoding.
bool probedInLinearLight(const AppState& app, int index) {
    return probedAnObject(app, index) && app.probe->linearLight.has_value();
}

Vec3 probedTerm(const ProbeResult& probe, Vec3 LightingTerms::*stored, Vec3 PointLighting::*linear) {
    return probe.linearLight ? *probe.linearLight.*linear : probe.terms.*stored;
}

Vec3 colorOfBytes(ColorBytes bytes) {
    return {bytes.red / 255.0f, bytes.green / 255.0f, bytes.blue / 255.0f};
}

// The arrows' legend: one row for each arrow, shown where the type draws it.
bool showsProbedArrow(const AppState& app, int arrow) {
    return probedAnObject(app, arrow) && showsArrow(app.probe->renderingType, probeArrowNotes[arrow].arrow);
}

PanelText arrowLegend(const AppState& /*app*/, int arrow) {
    return printed("%s  %s", probeArrowNotes[arrow].name, probeArrowNotes[arrow].what);
}

// --- The table ---------------------------------------------------------------------

using Kind = PanelItemKind;

// The sliders of numbers show two decimals and step by the last of them.
constexpr float hundredth = 0.01f;
constexpr const char* twoDecimals = "%.2f";

// clang-format off
const PanelItem items[] = {
{.kind = Kind::Section, .id = "type", .label = "Rendering type (R)", .opensAtStart = always},
{.kind = Kind::Choice, .id = "type.renderingType", .label = "rendering type",
 .min = 1, .max = renderingTypeCount, .step = 1, .valueName = renderingTypeName, .look = ChoiceLook::List,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.renderingType); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseRenderingType(app.interaction, static_cast<int>(v.x), out); }},
{.kind = Kind::ReadOut, .id = "type.formula", .label = "what it computes", .valueName = formulaOf, .keptLines = 2,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.renderingType); }},

{.kind = Kind::Section, .id = "light", .label = "Light", .opensAtStart = always},
{.kind = Kind::Slider, .id = "light.ambient", .label = "ka ambient",
 .min = intensityMin, .max = intensityMax, .step = hundredth, .format = twoDecimals,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.ambientIntensity); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetAmbientIntensity(app.interaction, v.x, out); }},
{.kind = Kind::Slider, .id = "light.diffuse", .label = "kd diffuse",
 .min = intensityMin, .max = intensityMax, .step = hundredth, .format = twoDecimals,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.diffuseIntensity); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetDiffuseIntensity(app.interaction, v.x, out); }},
{.kind = Kind::Slider, .id = "light.specular", .label = "ks specular",
 .min = intensityMin, .max = intensityMax, .step = hundredth, .format = twoDecimals,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.specularIntensity); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetSpecularIntensity(app.interaction, v.x, out); }},
// The exponent moves the slider; the slider shows the shininess itself.
{.kind = Kind::WholeSlider, .id = "light.shininess", .label = "s shininess",
 .min = shinyLogMin, .max = shinyLogMax, .step = 1,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.specularShiny_log)); },
 .text = [](const AppState& app, int) {
     return printed("%g", static_cast<double>(app.interaction.scene.lighting.specularShinyness)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetShinyLog(app.interaction, static_cast<int>(v.x), out); }},
{.kind = Kind::ThreeSliders, .id = "light.position", .label = "position",
 .min = -lightPositionLimit, .max = lightPositionLimit, .step = hundredth, .format = twoDecimals,
 .read = [](const AppState& app, int) { return app.interaction.scene.light.position; },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { panelSetLightPosition(app.interaction, v, out); }},
{.kind = Kind::Colour, .id = "light.colour", .label = "colour", .min = 0, .max = 1,
 .read = [](const AppState& app, int) { return app.interaction.scene.light.color; },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { panelSetLightColor(app.interaction, v, out); }},

{.kind = Kind::Section, .id = "scene", .label = "Scene"},
{.kind = Kind::Choice, .id = "scene.mesh", .label = "objects", .min = quadsOption, .max = modelOption, .step = 1,
 .valueName = meshName, .radioRows = {.besideLabel = 2, .perRow = 3},
 .offered = [](const AppState& app, int option) { return option != modelOption || app.model.revision != 0; },
 .read = [](const AppState& app, int) { return one(meshOptionOf(app.interaction.scene)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { chooseMesh(app, static_cast<int>(v.x), out); }},
{.kind = Kind::Choice, .id = "scene.shading", .label = "lit per", .min = 0, .max = 1, .step = 1, .valueName = shadingOf,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.shading)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseShading(app.interaction, shadingOfOption(v.x), out); }},
{.kind = Kind::Choice, .id = "scene.colorSpace", .label = "lit in (C)", .min = 0, .max = 1, .step = 1,
 .valueName = colorSpaceOf, .optionNote = colorSpaceWhat,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.colorSpace)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseColorSpace(app.interaction, colorSpaceOfOption(v.x), out); }},
{.kind = Kind::CheckBox, .id = "scene.pause", .label = "pause (Space)",
 .read = [](const AppState& app, int) { return one(app.pauseClock.paused); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetPaused(app.pauseClock, v.x != 0.0f, app.spinClock(), out); }},
{.kind = Kind::Button, .id = "scene.reset", .label = "reset", .besidePrevious = true,
 .apply = [](AppState& app, int, PanelValue, std::ostream& out) {
     panelReset(app.interaction, app.startInteraction, app.camera, out); }},
{.kind = Kind::CheckBox, .id = "scene.compare", .label = "compare: right half in",
 .read = [](const AppState& app, int) { return one(app.panel.compare); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetCompare(app.panel, v.x != 0.0f, app.interaction.scene.lighting.renderingType, out); }},
{.kind = Kind::Choice, .id = "scene.compareType", .label = "the right half's rendering type",
 .min = 1, .max = renderingTypeCount, .step = 1, .valueName = renderingTypeName, .look = ChoiceLook::List,
 .shown = [](const AppState& app, int) { return app.panel.compare; },
 .read = [](const AppState& app, int) { return one(app.panel.compareType); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseCompareType(app.panel, static_cast<int>(v.x), out); }},
{.kind = Kind::Choice, .id = "scene.compareShading", .label = "lit per", .min = 0, .max = 1, .step = 1,
 .valueName = shadingOf,
 .shown = [](const AppState& app, int) { return app.panel.compare; },
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.panel.compareShading)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseCompareShading(app.panel, shadingOfOption(v.x), out); }},
{.kind = Kind::Choice, .id = "scene.compareColorSpace", .label = "lit in", .min = 0, .max = 1, .step = 1,
 .valueName = colorSpaceOf, .optionNote = colorSpaceWhat,
 .shown = [](const AppState& app, int) { return app.panel.compare; },
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.panel.compareColorSpace)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseCompareColorSpace(app.panel, colorSpaceOfOption(v.x), out); }},

// Open from the start when the run starts with a probe.
{.kind = Kind::Section, .id = "why", .label = "Why this colour",
 .opensAtStart = [](const AppState& app) { return app.probe.has_value(); }},
{.kind = Kind::Choice, .id = "why.show", .label = "show (V)", .min = 0, .max = userTermViewCount - 1, .step = 1,
 .valueName = termViewName, .optionNote = termViewWhat, .radioRows = {.besideLabel = 0, .perRow = 3},
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.shownTerm)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseTermView(app.interaction, static_cast<TermView>(v.x), out); }},
{.kind = Kind::ReadOut, .id = "probe.hint", .label = "how to probe",
 .shown = [](const AppState& app, int) { return !app.probe; },
 .text = [](const AppState&, int) {
     return printed("With the cursor free (Tab), click a point of the picture to see why it has its colour."); }},
{.kind = Kind::ReadOut, .id = "probe.place", .label = "the point", .shown = hasProbe, .text = probedPlace},
{.kind = Kind::ReadOut, .id = "probe.cosines", .label = "the cosines", .shown = probedAnObject, .text = probedCosines},
{.kind = Kind::ReadOut, .id = "probe.linearLight", .label = "in linear light", .shown = probedInLinearLight,
 .text = [](const AppState&, int) {
     return printed("In linear light: each term, the sum and the clamped sum are linear values, 0 to 1; encoded is "
                    "what the screen stores."); }},
{.kind = Kind::ReadOut, .id = "probe.ambient", .label = "ambient", .shows = ReadOutLook::Term, .shown = probedAnObject,
 .read = [](const AppState& app, int) {
     return probedTerm(*app.probe, &LightingTerms::ambient, &PointLighting::ambient); }},
{.kind = Kind::ReadOut, .id = "probe.diffuse", .label = "+ diffuse", .shows = ReadOutLook::Term, .shown = probedAnObject,
 .read = [](const AppState& app, int) {
     return probedTerm(*app.probe, &LightingTerms::diffuse, &PointLighting::diffuse); }},
{.kind = Kind::ReadOut, .id = "probe.specular", .label = "+ specular", .shows = ReadOutLook::Term,
 .shown = probedAnObject, .read = [](const AppState& app, int) {
     return probedTerm(*app.probe, &LightingTerms::specular, &PointLighting::specular); }},
{.kind = Kind::ReadOut, .id = "probe.sum", .label = "= sum", .shows = ReadOutLook::Term, .shown = probedAnObject,
 .read = [](const AppState& app, int) {
     return probedTerm(*app.probe, &LightingTerms::sum, &PointLighting::sum); }},
{.kind = Kind::ReadOut, .id = "probe.clamped", .label = "clamped", .shows = ReadOutLook::Term, .shown = probedAnObject,
 .read = [](const AppState& app, int) {
     return probedTerm(*app.probe, &LightingTerms::color, &PointLighting::color); }},
{.kind = Kind::ReadOut, .id = "probe.encoded", .label = "encoded", .shows = ReadOutLook::Term,
 .shown = probedInLinearLight, .read = [](const AppState& app, int) { return app.probe->linearLight->shown; }},
{.kind = Kind::ReadOut, .id = "probe.onScreen", .label = "on screen", .shows = ReadOutLook::Term, .shown = hasProbe,
 .read = [](const AppState& app, int) { return colorOfBytes(app.probe->onScreen); }},
{.kind = Kind::ReadOut, .id = "probe.arrow.{i}", .label = "", .shows = ReadOutLook::Legend,
 .repeat = static_cast<int>(probeArrowCount), .shown = showsProbedArrow,
 .read = [](const AppState&, int arrow) { return probeArrowNotes[arrow].color; }, .text = arrowLegend},

// The values a frame is drawn with, beside the picture on the page.
{.kind = Kind::Section, .id = "now", .label = "Now", .pageOnly = true},
{.kind = Kind::ReadOut, .id = "now.renderingType", .label = "Rendering type", .valueName = renderingTypeName,
 .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.renderingType); }},
{.kind = Kind::ReadOut, .id = "now.ambient", .label = "Ambient intensity", .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.ambientIntensity); }},
{.kind = Kind::ReadOut, .id = "now.diffuse", .label = "Diffuse intensity", .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.diffuseIntensity); }},
{.kind = Kind::ReadOut, .id = "now.specular", .label = "Specular intensity", .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.specularIntensity); }},
{.kind = Kind::ReadOut, .id = "now.shininess", .label = "Shininess", .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.specularShinyness); }},
{.kind = Kind::ReadOut, .id = "now.mesh", .label = "Objects", .valueName = meshName, .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(meshOptionOf(app.interaction.scene)); }},
{.kind = Kind::ReadOut, .id = "now.shading", .label = "Lit per", .valueName = shadingOf, .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.shading)); }},
{.kind = Kind::ReadOut, .id = "now.colorSpace", .label = "Colour space", .valueName = colorSpaceOf,
 .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.colorSpace)); }},
{.kind = Kind::ReadOut, .id = "now.outlines", .label = "Polygons", .valueName = polygonsOf,
 .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.wireframeKeyHeld); }},
{.kind = Kind::ReadOut, .id = "now.fieldOfView", .label = "Field of view", .format = "%g°", .shows = ReadOutLook::Value,
 .read = [](const AppState& app, int) { return one(app.camera.zoom); }},
};
// clang-format on

// The id or the label of a repeated row at an index: "{i}" replaced by it.
std::string atIndex(const char* text, int index) {
    std::string at = text;
    const std::size_t found = at.find("{i}");
    if (found != std::string::npos) {
        at.replace(found, 3, std::to_string(index));
    }
    return at;
}

// --- JSON ----------------------------------------------------------------------

void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    json += '"';
}

// The shortest decimal that reads back as the same float: 0.1, not 0.100000001.
void appendJsonNumber(std::string& json, float number) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(number));
        if (std::strtof(text, nullptr) == number) {
            break;
        }
    }
    json += text;
}

const char* kindName(PanelItemKind kind) {
    switch (kind) {
        case Kind::Section:
            return "section";
        case Kind::Choice:
            return "choice";
        case Kind::Slider:
            return "slider";
        case Kind::WholeSlider:
            return "whole-slider";
        case Kind::ThreeSliders:
            return "three-sliders";
        case Kind::Colour:
            return "colour";
        case Kind::CheckBox:
            return "check-box";
        case Kind::Button:
            return "button";
        case Kind::ReadOut:
            return "read-out";
    }
    return "";
}

const char* readOutLookName(ReadOutLook look) {
    switch (look) {
        case ReadOutLook::Line:
            return "line";
        case ReadOutLook::Value:
            return "value";
        case ReadOutLook::Term:
            return "term";
        case ReadOutLook::Legend:
            return "legend";
    }
    return "";
}

// The three sliders' parts, in the order of their values.
constexpr const char* threeSliderParts[] = {"x", "y", "z"};

void appendRowJson(std::string& json, const PanelRow& row, const PanelRow& section) {
    const PanelItem& item = *row.item;
    json += "{\"id\":";
    appendJsonString(json, row.id);
    json += ",\"kind\":";
    appendJsonString(json, kindName(item.kind));
    json += ",\"label\":";
    appendJsonString(json, row.label);
    json += ",\"section\":";
    appendJsonString(json, section.id);
    if (item.besidePrevious) {
        json += ",\"besidePrevious\":true";
    }
    switch (item.kind) {
        case Kind::Choice:
            json += ",\"look\":";
            appendJsonString(json, item.look == ChoiceLook::List ? "list" : "radios");
            json += ",\"options\":[";
            for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
                json += option > static_cast<int>(item.min) ? ",{\"value\":" : "{\"value\":";
                json += std::to_string(option);
                json += ",\"name\":";
                appendJsonString(json, item.valueName(option));
                if (item.optionNote != nullptr) {
                    json += ",\"note\":";
                    appendJsonString(json, item.optionNote(option));
                }
                json += '}';
            }
            json += ']';
            break;
        case Kind::Slider:
        case Kind::WholeSlider:
        case Kind::ThreeSliders:
            json += ",\"min\":";
            appendJsonNumber(json, item.min);
            json += ",\"max\":";
            appendJsonNumber(json, item.max);
            json += ",\"step\":";
            appendJsonNumber(json, item.step);
            if (item.kind == Kind::ThreeSliders) {
                json += ",\"parts\":[";
                for (const char* part : threeSliderParts) {
                    if (part != threeSliderParts[0]) {
                        json += ',';
                    }
                    appendJsonString(json, part);
                }
                json += ']';
            }
            break;
        case Kind::ReadOut:
            json += ",\"shows\":";
            appendJsonString(json, readOutLookName(item.shows));
            json += ",\"keptLines\":";
            json += std::to_string(item.keptLines);
            break;
        case Kind::Section:
            json += ",\"pageOnly\":";
            json += item.pageOnly ? "true" : "false";
            break;
        case Kind::Colour:
        case Kind::CheckBox:
        case Kind::Button:
            break;
    }
    json += '}';
}

}  // namespace

std::span<const PanelItem> panelItems() {
    return items;
}

std::vector<PanelRow> panelRowsOf(std::span<const PanelItem> items) {
    std::vector<PanelRow> rows;
    std::size_t section = 0;
    for (const PanelItem& item : items) {
        for (int index = 0; index < item.repeat; ++index) {
            if (item.kind == Kind::Section) {
                section = rows.size();
            }
            rows.push_back({.item = &item,
                            .index = index,
                            .id = atIndex(item.id, index),
                            .label = atIndex(item.label, index),
                            .section = section});
        }
    }
    return rows;
}

const std::vector<PanelRow>& panelRows() {
    static const std::vector<PanelRow> rows = panelRowsOf(items);
    return rows;
}

const PanelRow* findPanelRow(std::span<const PanelRow> rows, std::string_view id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const PanelRow& row) { return row.id == id; });
    return found != rows.end() ? &*found : nullptr;
}

PanelValue readPanelRow(const PanelRow& row, const AppState& app) {
    return row.item->read != nullptr ? row.item->read(app, row.index) : PanelValue{};
}

bool panelRowShown(const PanelRow& row, const AppState& app) {
    return row.item->shown == nullptr || row.item->shown(app, row.index);
}

bool panelOptionOffered(const PanelRow& row, const AppState& app, int option) {
    return row.item->offered == nullptr || row.item->offered(app, option);
}

PanelText panelRowText(const PanelRow& row, const AppState& app) {
    const PanelItem& item = *row.item;
    if (item.text != nullptr) {
        return item.text(app, row.index);
    }
    if (item.read == nullptr) {
        return {};
    }
    const PanelValue value = item.read(app, row.index);
    if (item.valueName != nullptr) {
        return printed("%s", item.valueName(static_cast<int>(value.x)));
    }
    if (item.kind == Kind::ReadOut && item.shows == ReadOutLook::Term) {
        const ColorBytes bytes = colorBytes(value);
        return printed("%3d %3d %3d", bytes.red, bytes.green, bytes.blue);
    }
    if (item.kind == Kind::ThreeSliders || item.kind == Kind::Colour) {
        PanelText text{};
        std::size_t at = 0;
        for (const float part : {value.x, value.y, value.z}) {
            if (at > 0 && at < sizeof text.text - 1) {
                text.text[at++] = ' ';
            }
            const PanelText shown = printed(item.format, static_cast<double>(part));
            std::snprintf(text.text + at, sizeof text.text - at, "%s", shown.text);
            at = std::strlen(text.text);
        }
        return text;
    }
    return printed(item.format, static_cast<double>(value.x));
}

void applyPanelRow(const PanelRow& row, AppState& app, PanelValue value, std::ostream& out) {
    const PanelItem& item = *row.item;
    if (item.apply == nullptr) {
        return;
    }
    switch (item.kind) {
        case Kind::Choice:
        case Kind::WholeSlider:
            value.x = std::clamp(std::round(value.x), item.min, item.max);
            break;
        case Kind::CheckBox:
            value.x = value.x != 0.0f ? 1.0f : 0.0f;
            break;
        default:
            break;
    }
    item.apply(app, row.index, value, out);
}

std::string panelRowsJson(std::span<const PanelRow> rows) {
    std::string json = "[";
    for (const PanelRow& row : rows) {
        if (&row != rows.data()) {
            json += ',';
        }
        appendRowJson(json, row, rows[row.section]);
    }
    json += ']';
    return json;
}
