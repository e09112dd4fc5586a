//  panel_items.cpp
//  The table of the panel's items, the rows made from it, and the table as
//  the page reads it.
#include "decisions/panel_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "decisions/limits.h"
#include "decisions/panel.h"
#include "decisions/probe_reading.h"
#include "scene/lighting_model.h"
#include "scene/probe_arrows.h"
#include "scene/ray_hit.h"
#include "scene/rendering_types.h"

namespace {

// Wraps a single number for rows that have just one; it travels in x. Whole numbers and flags
// convert on the way in, so true becomes 1 and false 0.
PanelValue one(float value) {
    return {value, 0.0f, 0.0f};
}

// Formats into a text of fixed size that is returned by value, so no caller has to keep a buffer
// alive. A result that is too long is cut and still ends in a null character. The attribute lets
// the compiler check the arguments against the format. Text made at run time goes in through "%s",
// so that a percent sign in it is not read as a format.
[[gnu::format(printf, 1, 2)]] PanelText printed(const char* format, ...) {
    PanelText text{};
    va_list values;
    va_start(values, format);
    std::vsnprintf(text.text, sizeof text.text, format, values);
    va_end(values);
    return text;
}

// Stands where the table wants a function of the program's state, for a section that is open
// whatever that state is.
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

// Takes a plain int, as the table's valueName does for any choice, and turns it back into the
// enum. The same pattern serves the other names here.
const char* termViewName(int view) {
    return noteForTermView(static_cast<TermView>(view)).name;
}

const char* termViewWhat(int view) {
    return noteForTermView(static_cast<TermView>(view)).what;
}

const char* shadingOf(int shading) {
    return shadingName(static_cast<Shading>(shading));
}

// Names a flag that was read as a number: 0 is filled, anything else outlines.
const char* polygonsOf(int outlines) {
    return outlines != 0 ? "outlines" : "filled";
}

// The objects' mesh as one choice: the quads and the cubes, then each
// surface in the order of SurfaceChoice.
constexpr int quadsOption = 0;
// Options 0 and 1 are also the two values of cubeMeshSelected, which is why chooseMesh can hand
// the option on unchanged.
constexpr int cubesOption = 1;
// A surface's option is its enum value plus 1. This holds together while the first real surface
// has the value 1, giving option 2, the next after the cubes. The model's option also ends the
// scene.mesh choice, so a surface added after Model in the enum would fall outside it.
constexpr int modelOption = 1 + static_cast<int>(SurfaceChoice::Model);

// The surface is asked first, because cubeMeshSelected keeps its value while a round surface or
// the model is shown and says nothing about the picture then.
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
            // Undoes the plus 1 of meshOptionOf: option 2 is the surface with the value 1.
            return surfaceName(static_cast<SurfaceChoice>(option - 1));
    }
}

// Sends one choice to two decisions: the first two options set the mesh, the others the surface. A
// model revision of 0 counts as no model loaded, and panelChooseSurface then refuses the model.
void chooseMesh(AppState& app, int option, std::ostream& out) {
    if (option == quadsOption || option == cubesOption) {
        panelChooseMesh(app.interaction, option, out);
    } else {
        panelChooseSurface(app.interaction, static_cast<SurfaceChoice>(option - 1), app.model.revision != 0, out);
    }
}

// The way back from the number that the shading rows read by casting the enum. The two directions
// agree as long as Pixel is 0 and Vertex is 1.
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

// Pairs with the cast in the colour space rows in the same way: Stored has to be 0 and Linear 1.
ColorSpace colorSpaceOfOption(float option) {
    return option != 0.0f ? ColorSpace::Linear : ColorSpace::Stored;
}

// --- The probe's read-outs, shown once there is a probe ---------------------------

bool hasProbe(const AppState& app, int /*index*/) {
    // The index is unused but belongs to the signature that the table's shown functions share.
    return app.probe.has_value();
}

// Guards the rows that read the probed object. Their read and text functions use app.probe without
// testing it, so they may be called just while a test like this one has let the row be shown.
bool probedAnObject(const AppState& app, int /*index*/) {
    return app.probe && app.probe->hit.target == ProbeTarget::Object;
}

// Needs a probe to be there; hasProbe is its row's test. A hit on the background or on the light's
// marker gets the short line, with no object or position.
PanelText probedPlace(const AppState& app, int /*index*/) {
    const ProbeResult& probe = *app.probe;
    if (probe.hit.target != ProbeTarget::Object) {
        return printed("pixel %d,%d: %s", probe.pixel.x, probe.pixel.y,
                       probe.hit.target == ProbeTarget::Background ? "the background" : "the light's marker");
    }
    const Vec3 at = probe.hit.position;
    // The type and the shading come from the settings kept in the probe, not from the scene, so
    // the line describes the light the probe was worked out with.
    return printed("pixel %d,%d: object %u at (%.3f, %.3f, %.3f), type %d, lit per %s", probe.pixel.x, probe.pixel.y,
                   probe.hit.object, static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                   probe.settings.lighting.renderingType, shadingName(probe.settings.shading));
}

// The reading of the probed object point, as the rows below show it.
ProbeReading probedReading(const AppState& app) {
    // Worked out afresh at every call and kept nowhere, so it cannot lag behind the probe. The
    // price is that a row asking for its count and then its text has the whole reading made twice.
    return readingOf(*app.probe);
}

PanelText probedWhat(const AppState& app, int /*index*/) {
    return printed("%s", probedReading(app).what.text);
}

bool showsFactor(const AppState& app, int factor) {
    // The table holds as many factor rows as a reading has room for, and this cuts them to the
    // ones in use: with three factors, indices 0 to 2 show. The object test comes first, since the
    // reading needs a probe.
    return probedAnObject(app, factor) && static_cast<std::size_t>(factor) < probedReading(app).factorCount;
}

PanelText probedFactor(const AppState& app, int factor) {
    // The index is not checked again here; showsFactor has kept it below the count.
    return printed("%s", probedReading(app).factors[static_cast<std::size_t>(factor)].text);
}

bool showsAddend(const AppState& app, int addend) {
    return probedAnObject(app, addend) && static_cast<std::size_t>(addend) < probedReading(app).addendCount;
}

PanelText addendLabel(const AppState& app, int addend) {
    // Replaces the fixed "a term" of the table, since which term stands at an index depends on the
    // probe.
    return printed("%s", probedReading(app).addends[static_cast<std::size_t>(addend)].label.text);
}

// A sum where there are terms to add up, and its clamp where there is a
// sum or one term alone.
bool showsSum(const AppState& app, int index) {
    // With a single addend the sum would just repeat it.
    return probedAnObject(app, index) && probedReading(app).addendCount > 1;
}

bool showsClamped(const AppState& app, int index) {
    if (!probedAnObject(app, index)) {
        return false;
    }
    const ProbeReading reading = probedReading(app);
    // A view of one term has nothing to add up, yet its value can still be clamped, so the clamped
    // row shows there without a sum row above it.
    return reading.addendCount > 1 || reading.shows == ProbeShows::OneTerm;
}

bool showsPerPixel(const AppState& app, int index) {
    // Compares with lighting per pixel, which tells something new only where the point was lit per
    // vertex.
    return probedAnObject(app, index) && probedReading(app).perVertex;
}

// The probe's rows in the space the pixel was lit in: in linear light the
// linear values, their sum and the clamped sum, and then its encoding.
bool probedInLinearLight(const AppState& app, int index) {
    return probedAnObject(app, index) && probedReading(app).linear;
}

// Brings stored bytes to the 0 to 1 scale of the computed terms, so the on-screen row can be
// printed by the same code as the others: 255 becomes 1 and 51 becomes 0.2. Dividing by a float
// keeps the fraction that a whole-number division would lose.
Vec3 colorOfBytes(ColorBytes bytes) {
    return {bytes.red / 255.0f, bytes.green / 255.0f, bytes.blue / 255.0f};
}

// The arrows' legend: one row for each arrow, shown where the type draws it.
bool showsProbedArrow(const AppState& app, int arrow) {
    // The type is the one the probe was made with, so the legend follows the probe even if the
    // scene has moved on to another type.
    return probedAnObject(app, arrow) &&
           showsArrow(app.probe->settings.lighting.renderingType, probeArrowNotes[arrow].arrow);
}

PanelText arrowLegend(const AppState& app, int arrow) {
    // With several lights marked, one general description would not fit the arrows, so this arrow
    // gets a line of its own. app.probe is tested before it is dereferenced.
    if (probeArrowNotes[arrow].arrow == ProbeArrow::ToLight && app.probe && marksEachLightsArrow(*app.probe)) {
        return printed("%s  towards each light that reaches it, in the light's colour", probeArrowNotes[arrow].name);
    }
    return printed("%s  %s", probeArrowNotes[arrow].name, probeArrowNotes[arrow].what);
}

// --- The lights, a block of rows for each -----------------------------------------

const Light& lightAt(const AppState& app, int index) {
    // Takes an index from 0, as the rows count, while the panel's decisions take a light number
    // from 1. That is why the table's apply functions pass i + 1.
    return app.interaction.scene.lights[static_cast<std::size_t>(index)];
}

// A light's kind as one choice: off, then each kind in the order of LightKind.
constexpr int lightOffOption = 0;
// The last option of the choice, so Spot has to stay the last kind in the enum or later ones could
// not be chosen.
constexpr int lastKindOption = 1 + static_cast<int>(LightKind::Spot);

const char* lightKindOption(int option) {
    return option == lightOffOption ? "off" : lightKindName(static_cast<LightKind>(option - 1));
}

float kindOptionOf(const Light& light) {
    // A light that is off reads as 0 even though it still holds a kind, so the choice shows "off"
    // and not the kind it had.
    return light.on ? static_cast<float>(1 + static_cast<int>(light.kind)) : 0.0f;
}

// The reverse of kindOptionOf: option 0 becomes no kind, which panelChooseLightKind takes as
// turning the light off, and option 1 becomes the kind with the value 0.
std::optional<LightKind> kindOfOption(float option) {
    const int chosen = static_cast<int>(option);
    return chosen == lightOffOption ? std::nullopt : std::optional(static_cast<LightKind>(chosen - 1));
}

// The lights that are on show their rows; of those that are off, the first
// shows its kind alone, to be turned on.
bool lightKindShown(const AppState& app, int index) {
    const LightSlots& lights = app.interaction.scene.lights;
    // With lights 1 and 3 on, the kinds of lights 1, 2 and 3 show: two that are on and the first
    // that is off. With all of them on, the search ends past the last slot, and that position
    // equals no row's index.
    const auto firstOff = std::find_if(lights.begin(), lights.end(), [](const Light& light) { return !light.on; });
    return lightAt(app, index).on || firstOff - lights.begin() == index;
}

// Directional lights are left out because they have a direction but no place, and so no distance
// for a falloff either.
bool positioned(const Light& light) {
    return light.on && light.kind != LightKind::Directional;
}

// Light 1's place and colour are the Light section's rows.
bool otherPositioned(const AppState& app, int index) {
    // Index 0 is light 1.
    return index > 0 && positioned(lightAt(app, index));
}

bool otherOn(const AppState& app, int index) {
    return index > 0 && lightAt(app, index).on;
}

bool aimed(const AppState& app, int index) {
    // Holds for directional lights and spots; a point light shines the same way in all directions.
    return lightAt(app, index).on && lightAt(app, index).kind != LightKind::Point;
}

bool positionedWith(const AppState& app, int index, FalloffChoice falloff) {
    // Keeps the rows of the two adjustable falloffs apart: the range list shows under Range and
    // the c, l and q sliders under Own, never both.
    return positioned(lightAt(app, index)) && lightAt(app, index).falloff == falloff;
}

bool aSpot(const AppState& app, int index) {
    return lightAt(app, index).on && lightAt(app, index).kind == LightKind::Spot;
}

bool fades(const AppState& app, int index) {
    // Asks the values that the lighting works with, not the falloff choice, so the plot appears
    // exactly where a light that is on is said to fade.
    return lightValues(lightAt(app, index)).fades && lightAt(app, index).on;
}

const char* falloffName(int option) {
    switch (static_cast<FalloffChoice>(option)) {
        case FalloffChoice::Range:
            return "range";
        case FalloffChoice::Own:
            return "own";
        case FalloffChoice::None:
            // Leaves the switch for the shared return below, which also serves a number that is no
            // FalloffChoice.
            break;
    }
    return "none";
}

// The names are made once and kept for the rest of the run. The caller gets a bare pointer into
// them, which would dangle if the strings were made anew in each call.
const char* rangeName(int row) {
    static const auto names = [] {
        std::array<std::string, falloffRangeCount> named;
        for (int at = 0; at < falloffRangeCount; ++at) {
            named[static_cast<std::size_t>(at)] = std::to_string(falloffRanges[at].range);
        }
        return named;
    }();
    // Limits the row before it is used as an index, so a number outside the table names the
    // nearest range.
    return names[static_cast<std::size_t>(std::clamp(row, 0, falloffRangeCount - 1))].c_str();
}

// A slider changes one term, but panelSetOwnFalloff takes all three, so the other two are carried
// over from the light. Term 0 is c, 1 is l, and anything else is q. It works on a copy; the light
// itself changes later, when the decision stores the terms.
FalloffTerms ownTermsWith(const Light& light, int term, float value) {
    FalloffTerms terms = light.ownFalloff;
    (term == 0 ? terms.constant : term == 1 ? terms.linear : terms.quadratic) = value;
    return terms;
}

// The falloff's plot reaches as far as the falloff does (down to 1/256),
// but no farther than the farthest object from the light.
float plotReach(const Light& light) {
    float farthest = 0.0f;
    for (const Vec3& place : objectPositions) {
        const Vec3 offset = place - light.position;
        // The distance to an object's centre plus its bounding radius, which reaches the far side
        // of the object. A centre 3 and 4 units away on two axes counts as 5 plus that radius.
        farthest = std::max(farthest, std::sqrt(dot(offset, offset)) + objectBoundingRadius);
    }
    // A falloff without a reach gets the farthest object instead, so the plot always has an end.
    return std::min(falloffReach(light).value_or(farthest), farthest);
}

// Packs three things into one value: x is the probed point's distance from the light, y the
// falloff factor there, and z how far the plot runs. A y of -1 means there is no probed object
// point and so no dot to draw; falloffPlotText relies on that sign.
PanelValue falloffPlotPoint(const AppState& app, int index) {
    const Light& light = lightAt(app, index);
    const float reach = plotReach(light);
    if (!app.probe || app.probe->hit.target != ProbeTarget::Object) {
        return {0.0f, -1.0f, reach};
    }
    const Vec3 offset = light.position - app.probe->hit.position;
    return {std::sqrt(dot(offset, offset)), falloffFactor(lightValues(light), app.probe->hit.position), reach};
}

PanelText falloffPlotText(const AppState& app, int index) {
    const FalloffTerms f = lightValues(lightAt(app, index)).falloff;
    const PanelValue at = falloffPlotPoint(app, index);
    // Terms of 1, 0.1 and 0.01 over a reach of 12 read "1 / (1 + 0.1 d + 0.01 d^2), d from 0 to
    // 12.0". The end of the curve is taken from the z of the plot's point, so the text and the
    // drawing agree.
    const PanelText curve =
        printed("1 / (%g + %g d + %g d^2), d from 0 to %.1f", static_cast<double>(f.constant),
                static_cast<double>(f.linear), static_cast<double>(f.quadratic), static_cast<double>(at.z));
    if (at.y < 0.0f) {
        return printed("%s; probe a point for its dot", curve.text);
    }
    return printed("%s; at the probed point d = %.2f: %.3f", curve.text, static_cast<double>(at.x),
                   static_cast<double>(at.y));
}

// --- The probe, light by light ------------------------------------------------------

bool probedLightReaches(const AppState& app, int index) {
    // The tests run from left to right: an object has to be probed before the probe is read. With
    // a single light these rows stay hidden.
    return probedAnObject(app, index) && app.probe->severalLights &&
           app.probe->lights.lights[static_cast<std::size_t>(index)].reaches;
}

// A light's share as the reading gives it: in linear light, its linear terms.
const LightTerms& probedLight(const AppState& app, int index) {
    const bool linear = app.probe->linearLight && probedReading(app).linear;
    // Both sides of the choice are objects inside the probe, so what is returned is a reference to
    // one of them and no copy. It is good for as long as the probe is. linearLight is tested for a
    // value before it is opened.
    return (linear ? *app.probe->linearLight : app.probe->lights).lights[static_cast<std::size_t>(index)];
}

PanelText probedLightFactors(const AppState& app, int index) {
    const LightTerms& light = probedLight(app, index);
    // Types that use the half vector compare it with the normal; the others compare the reflected
    // ray with the view. The label follows the probe's type so that it names the cosine really
    // used.
    const char* highlight = usesHalfVector(app.probe->settings.lighting.renderingType) ? "n.h" : "r.v";
    PanelText text = printed("light %d: n.l = %.3f, %s = %.3f", index + 1, static_cast<double>(light.normalDotLight),
                             highlight, static_cast<double>(light.highlightCosine));
    // Adds one more factor to the end of the line. A fading spot may read "light 2: n.l = 0.800,
    // r.v = 0.500, falloff 0.250, spot 1.000", while a light without these factors stops after the
    // two cosines.
    const auto add = [&text](const char* name, float factor) {
        const PanelText before = text;
        text = printed("%s, %s %.3f", before.text, name, static_cast<double>(factor));
    };
    if (light.fades) {
        add("falloff", light.falloff);
    }
    if (light.kind == LightKind::Spot) {
        add("spot", light.spot);
    }
    return text;
}

// --- The lights view's legend ----------------------------------------------------------

bool lightCountShown(const AppState& app, int count) {
    const LightSlots& lights = app.interaction.scene.lights;
    // The row's index is a number of lights, starting at 0. With two lights on, the rows for 0, 1
    // and 2 lights show, as no point can be reached by more. In the other views the colours mean
    // nothing, so the legend is hidden.
    return app.interaction.scene.shownTerm == TermView::Lights &&
           count <= std::count_if(lights.begin(), lights.end(), [](const Light& light) { return light.on; });
}

// --- The table ---------------------------------------------------------------------

using Kind = PanelItemKind;

// The sliders of numbers show two decimals and step by the last of them.
constexpr float hundredth = 0.01f;
// Goes with a step of a hundredth, so that a move by one step can be seen in the number.
constexpr const char* twoDecimals = "%.2f";
// A falloff's l and q step finer; a cone's angles by half a degree.
constexpr float thousandth = 0.001f;
// Shown with one decimal in the cone rows, which is enough for halves.
constexpr float halfDegree = 0.5f;

// clang-format off
const PanelItem items[] = {
{.kind = Kind::Section, .id = "type", .label = "Rendering type (R)", .opensAtStart = always},
{.kind = Kind::Choice, .id = "type.renderingType", .label = "rendering type",
 .min = 1, .max = renderingTypeCount, .step = 1, .valueName = renderingTypeName, .look = ChoiceLook::List,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.renderingType); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     // The cast drops nothing: applyPanelRow has already rounded a choice's value to a whole
     // number and limited it to the row's options.
     panelChooseRenderingType(app.interaction, static_cast<int>(v.x), out); }},
{.kind = Kind::ReadOut, .id = "type.formula", .label = "what it computes", .valueName = formulaOf, .keptLines = 2,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.renderingType); }},

// Folded when the run starts with a probe, so that the probe's numbers show.
{.kind = Kind::Section, .id = "light", .label = "Light",
 .opensAtStart = [](const AppState& app) { return !app.startInteraction.probeAsked; }},
{.kind = Kind::Slider, .id = "light.ambient", .label = "ka ambient",
 .min = intensityMin, .max = intensityMax, .step = hundredth, .format = twoDecimals,
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lighting.ambientIntensity); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     // A plain slider's value arrives as it was given, since applyPanelRow limits just the
     // whole-number kinds. The limit is set in the decision called here, and that goes for the
     // other sliders as well.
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
     // read gives the exponent, which places the slider, and text gives the number to show: at
     // exponent 5 the slider stands at 5 and shows 32.
     return printed("%g", static_cast<double>(app.interaction.scene.lighting.specularShinyness)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetShinyLog(app.interaction, static_cast<int>(v.x), out); }},
{.kind = Kind::ThreeSliders, .id = "light.position", .label = "position",
 .min = -lightPositionLimit, .max = lightPositionLimit, .step = hundredth, .format = twoDecimals,
 .read = [](const AppState& app, int) { return app.interaction.scene.lights[0].position; },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { panelSetLightPosition(app.interaction, v, out); }},
{.kind = Kind::Colour, .id = "light.colour", .label = "colour", .min = 0, .max = 1,
 .read = [](const AppState& app, int) { return app.interaction.scene.lights[0].color; },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { panelSetLightColor(app.interaction, v, out); }},

// Light 1 and up to seven more, each of a kind, with its falloff and cone.
// Open from the start when the run starts with other lights.
{.kind = Kind::Section, .id = "lights", .label = "Lights",
 .opensAtStart = [](const AppState& app) { return !oneLightWithoutFalloff(app.startInteraction.scene.lights); }},
{.kind = Kind::CheckBox, .id = "lights.guides", .label = "guides (G)",
 .read = [](const AppState& app, int) { return one(app.interaction.scene.lightGuidesShown); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetLightGuides(app.interaction, v.x != 0.0f, out); }},
{.kind = Kind::CheckBox, .id = "lights.ambientOfLightOne", .label = "ambient in light 1's colour",
 .read = [](const AppState& app, int) { return one(!app.interaction.scene.ambientColor); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     // The box is ticked while there is no colour of its own. Unticking it starts the own colour
     // from light 1's present one, so the colour picker that then appears begins at a familiar
     // value and not at black.
     panelSetAmbientColor(app.interaction,
                          v.x != 0.0f ? std::nullopt : std::optional(app.interaction.scene.lights[0].color), out); }},
{.kind = Kind::Colour, .id = "lights.ambientColour", .label = "ambient colour", .min = 0, .max = 1,
 .shown = [](const AppState& app, int) { return app.interaction.scene.ambientColor.has_value(); },
 .read = [](const AppState& app, int) {
     return ambientLightColor(app.interaction.scene.lights, app.interaction.scene.ambientColor); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { panelSetAmbientColor(app.interaction, v, out); }},
{.kind = Kind::Choice, .id = "lights.{i}.kind", .label = "light {n}", .min = lightOffOption, .max = lastKindOption,
 .step = 1, .valueName = lightKindOption, .radioRows = {.besideLabel = 2, .perRow = 2}, .repeat = lightSlotCount,
 .block = 12, .shown = lightKindShown,
 .read = [](const AppState& app, int i) { return one(kindOptionOf(lightAt(app, i))); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // This item leads the block of a light: block counts it and the eleven after it, down to the
     // falloff plot. A row added to or taken from the block needs that number changed too, or the
     // wrong rows are repeated. Just this first item carries the repeat.
     panelChooseLightKind(app.interaction, i + 1, kindOfOption(v.x), out); }},
{.kind = Kind::ThreeSliders, .id = "lights.{i}.position", .label = "position",
 .min = -lightPositionLimit, .max = lightPositionLimit, .step = hundredth, .format = twoDecimals,
 .shown = otherPositioned,
 .read = [](const AppState& app, int i) { return lightAt(app, i).position; },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // otherPositioned hides this row for light 1, whose place already has its row in the Light
     // section.
     panelSetLightPositionOf(app.interaction, i + 1, v, out); }},
{.kind = Kind::ThreeSliders, .id = "lights.{i}.direction", .label = "direction",
 .min = -lightDirectionLimit, .max = lightDirectionLimit, .step = hundredth, .format = twoDecimals, .shown = aimed,
 .read = [](const AppState& app, int i) { return lightAt(app, i).direction; },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // A direction of all 0 is refused by the decision, so the sliders then go back to the
     // direction that read returns.
     panelSetLightDirection(app.interaction, i + 1, v, out); }},
{.kind = Kind::Colour, .id = "lights.{i}.colour", .label = "colour", .min = 0, .max = 1, .shown = otherOn,
 .read = [](const AppState& app, int i) { return lightAt(app, i).color; },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     panelSetLightColorOf(app.interaction, i + 1, v, out); }},
{.kind = Kind::Choice, .id = "lights.{i}.falloff", .label = "falloff", .min = 0,
 .max = static_cast<float>(FalloffChoice::Own), .step = 1, .valueName = falloffName,
 .shown = [](const AppState& app, int i) { return positioned(lightAt(app, i)); },
 .read = [](const AppState& app, int i) { return one(static_cast<float>(lightAt(app, i).falloff)); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // The choice ends at Own, so Own has to remain the last value of the enum for the whole list
     // to be reachable.
     panelChooseFalloff(app.interaction, i + 1, static_cast<FalloffChoice>(v.x), out); }},
{.kind = Kind::Choice, .id = "lights.{i}.range", .label = "range", .min = 0, .max = falloffRangeCount - 1, .step = 1,
 .valueName = rangeName, .look = ChoiceLook::List,
 .shown = [](const AppState& app, int i) { return positionedWith(app, i, FalloffChoice::Range); },
 .read = [](const AppState& app, int i) { return one(static_cast<float>(lightAt(app, i).rangeRow)); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // Sets the falloff to Range as well, which it already is whenever this row can be seen.
     panelChooseFalloffRange(app.interaction, i + 1, static_cast<int>(v.x), out); }},
{.kind = Kind::Slider, .id = "lights.{i}.falloffC", .label = "c", .min = ownFalloffConstantMin,
 .max = ownFalloffTermMax, .step = ownFalloffConstantMin, .format = twoDecimals,
 .shown = [](const AppState& app, int i) { return positionedWith(app, i, FalloffChoice::Own); },
 .read = [](const AppState& app, int i) { return one(lightAt(app, i).ownFalloff.constant); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // The number in the middle picks the term: 0 for c here, 1 and 2 in the next two rows. The
     // light is read at the moment of the change, so the terms that are not moved keep their
     // latest values.
     panelSetOwnFalloff(app.interaction, i + 1, ownTermsWith(lightAt(app, i), 0, v.x), out); }},
{.kind = Kind::Slider, .id = "lights.{i}.falloffL", .label = "l d", .min = 0, .max = ownFalloffTermMax,
 .step = thousandth, .format = "%.3f",
 .shown = [](const AppState& app, int i) { return positionedWith(app, i, FalloffChoice::Own); },
 .read = [](const AppState& app, int i) { return one(lightAt(app, i).ownFalloff.linear); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     panelSetOwnFalloff(app.interaction, i + 1, ownTermsWith(lightAt(app, i), 1, v.x), out); }},
{.kind = Kind::Slider, .id = "lights.{i}.falloffQ", .label = "q d^2", .min = 0, .max = ownFalloffTermMax,
 .step = thousandth, .format = "%.4f",
 .shown = [](const AppState& app, int i) { return positionedWith(app, i, FalloffChoice::Own); },
 .read = [](const AppState& app, int i) { return one(lightAt(app, i).ownFalloff.quadratic); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     panelSetOwnFalloff(app.interaction, i + 1, ownTermsWith(lightAt(app, i), 2, v.x), out); }},
{.kind = Kind::Slider, .id = "lights.{i}.innerCone", .label = "inner cone", .min = 0, .max = coneDegreesMax,
 .step = halfDegree, .format = "%.1f°", .shown = aSpot,
 .read = [](const AppState& app, int i) { return one(lightAt(app, i).innerConeDegrees); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     // May raise the outer angle too; its row shows that at the next read, because rows keep no
     // values of their own.
     panelSetSpotInnerCone(app.interaction, i + 1, v.x, out); }},
{.kind = Kind::Slider, .id = "lights.{i}.outerCone", .label = "outer cone", .min = 0, .max = coneDegreesMax,
 .step = halfDegree, .format = "%.1f°", .shown = aSpot,
 .read = [](const AppState& app, int i) { return one(lightAt(app, i).outerConeDegrees); },
 .apply = [](AppState& app, int i, PanelValue v, std::ostream& out) {
     panelSetSpotOuterCone(app.interaction, i + 1, v.x, out); }},
{.kind = Kind::ReadOut, .id = "lights.{i}.plot", .label = "light {n} falloff over distance", .shows = ReadOutLook::Plot,
 .shown = fades,
 .read = [](const AppState& app, int i) {
     // The plot is fed by three functions: read gives the curve's terms, point gives the dot and
     // the length of the axis, and text says the same in words.
     const FalloffTerms f = lightValues(lightAt(app, i)).falloff;
     return PanelValue{f.constant, f.linear, f.quadratic}; },
 .text = falloffPlotText, .point = falloffPlotPoint},

{.kind = Kind::Section, .id = "scene", .label = "Scene"},
{.kind = Kind::Choice, .id = "scene.mesh", .label = "objects", .min = quadsOption, .max = modelOption, .step = 1,
 .valueName = meshName, .radioRows = {.besideLabel = 2, .perRow = 3},
 .offered = [](const AppState& app, int option) { return option != modelOption || app.model.revision != 0; },
 .read = [](const AppState& app, int) { return one(meshOptionOf(app.interaction.scene)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) { chooseMesh(app, static_cast<int>(v.x), out); }},
// The sphere's and the torus's segments around: coarse, the per-vertex
// highlight smears across the facets; fine, it comes back.
{.kind = Kind::WholeSlider, .id = "scene.detail", .label = "detail", .min = surfaceDetailMin,
 .max = surfaceDetailMax, .step = 1,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.surfaceDetail)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelSetSurfaceDetail(app.interaction, static_cast<int>(v.x), out); }},
{.kind = Kind::Choice, .id = "scene.shading", .label = "lit per", .min = 0, .max = 1, .step = 1, .valueName = shadingOf,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.shading)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     // Goes through shadingOfOption, the inverse of the cast in read just above.
     panelChooseShading(app.interaction, shadingOfOption(v.x), out); }},
{.kind = Kind::Choice, .id = "scene.colorSpace", .label = "lit in (C)", .min = 0, .max = 1, .step = 1,
 .valueName = colorSpaceOf, .optionNote = colorSpaceWhat,
 .read = [](const AppState& app, int) { return one(static_cast<float>(app.interaction.scene.colorSpace)); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     panelChooseColorSpace(app.interaction, colorSpaceOfOption(v.x), out); }},
{.kind = Kind::CheckBox, .id = "scene.pause", .label = "pause (Space)",
 .read = [](const AppState& app, int) { return one(app.pauseClock.paused); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     // The check box says which state is wanted, not that it should flip, so applying the same
     // value twice does no harm. The time comes from the spin clock.
     panelSetPaused(app.pauseClock, v.x != 0.0f, app.spinClock(), out); }},
{.kind = Kind::Button, .id = "scene.reset", .label = "reset", .besidePrevious = true,
 .apply = [](AppState& app, int, PanelValue, std::ostream& out) {
     // A button has no value to read and ignores the one it is given. It hands over the state kept
     // from the start of the run, which the reset copies from and leaves unchanged.
     panelReset(app.interaction, app.startInteraction, app.camera, out); }},
{.kind = Kind::CheckBox, .id = "scene.compare", .label = "compare: right half in",
 .read = [](const AppState& app, int) { return one(app.panel.compare); },
 .apply = [](AppState& app, int, PanelValue v, std::ostream& out) {
     // The main view's type goes along so that the right half can be moved off it when compare
     // mode starts.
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
     // The right half's settings live in the panel's state, apart from the scene, so changing them
     // leaves the main view alone.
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
     // The choice offers the first userTermViewCount views, so the views a user may pick have to
     // come first in the enum.
     panelChooseTermView(app.interaction, static_cast<TermView>(v.x), out); }},
{.kind = Kind::ReadOut, .id = "why.lightCount.{i}", .label = "", .shows = ReadOutLook::Legend,
 .repeat = lightSlotCount + 1, .shown = lightCountShown,
 .read = [](const AppState&, int count) { return lightCountColors[count]; },
 .text = [](const AppState&, int count) { return printed("%d light%s", count, count == 1 ? "" : "s"); }},
{.kind = Kind::ReadOut, .id = "probe.hint", .label = "how to probe",
 .shown = [](const AppState& app, int) { return !app.probe; },
 .text = [](const AppState& app, int) {
     constexpr const char* how = "With the cursor free (Tab), click a point of the picture to see why it has its colour.";
     // When a probe was dropped because the window shrank past its pixel, the hint first says so;
     // otherwise the rows would vanish without a reason.
     if (app.probeLost) {
         return printed("The last probe, at pixel %d,%d, was cleared: the window no longer reaches it. %s",
                        app.probeLost->x, app.probeLost->y, how);
     }
     return printed("%s", how); }},
{.kind = Kind::ReadOut, .id = "probe.place", .label = "the point", .shown = hasProbe, .text = probedPlace},
{.kind = Kind::ReadOut, .id = "probe.what", .label = "what it shows", .shown = probedAnObject, .text = probedWhat},
{.kind = Kind::ReadOut, .id = "probe.linearLight", .label = "in linear light", .shown = probedInLinearLight,
 .text = [](const AppState&, int) {
     return printed("In linear light: each term, the sum and the clamped sum are linear values, 0 to 1; encoded is "
                    "what the screen stores."); }},
{.kind = Kind::ReadOut, .id = "probe.factor.{i}", .label = "a factor", .repeat = static_cast<int>(probeFactorCapacity),
 .shown = showsFactor, .text = probedFactor},
// What adds up to the sum: each term, or each corner's colour by its weight.
{.kind = Kind::ReadOut, .id = "probe.term.{i}", .label = "a term", .shows = ReadOutLook::Term,
 .repeat = static_cast<int>(probeAddendCapacity), .shown = showsAddend,
 .read = [](const AppState& app, int addend) {
     // showsAddend keeps the index below the number of addends in use, so there is no check here.
     return probedReading(app).addends[static_cast<std::size_t>(addend)].value; },
 .labelNow = addendLabel},
{.kind = Kind::ReadOut, .id = "probe.sum", .label = "= sum", .shows = ReadOutLook::Term, .shown = showsSum,
 .read = [](const AppState& app, int) { return probedReading(app).sum; }},
{.kind = Kind::ReadOut, .id = "probe.clamped", .label = "clamped", .shows = ReadOutLook::Term, .shown = showsClamped,
 .read = [](const AppState& app, int) { return probedReading(app).clamped; }},
{.kind = Kind::ReadOut, .id = "probe.encoded", .label = "encoded", .shows = ReadOutLook::Term,
 .shown = probedInLinearLight, .read = [](const AppState& app, int) { return probedReading(app).computed; }},
{.kind = Kind::ReadOut, .id = "probe.perPixel", .label = "per pixel gives", .shows = ReadOutLook::Term,
 .shown = showsPerPixel, .read = [](const AppState& app, int) { return probedReading(app).perPixel; }},
{.kind = Kind::ReadOut, .id = "probe.onScreen", .label = "on screen", .shows = ReadOutLook::Term, .shown = hasProbe,
 .read = [](const AppState& app, int) { return colorOfBytes(app.probe->onScreen); }},
// With several lights, each light that reaches the point: its cosines and
// factors, and its two terms.
{.kind = Kind::ReadOut, .id = "probe.light.{i}", .label = "light {n}", .repeat = lightSlotCount, .block = 3,
 .shown = probedLightReaches, .text = probedLightFactors},
{.kind = Kind::ReadOut, .id = "probe.light.{i}.diffuse", .label = "light {n} diffuse", .shows = ReadOutLook::Term,
 .shown = probedLightReaches, .read = [](const AppState& app, int i) { return probedLight(app, i).diffuse; }},
{.kind = Kind::ReadOut, .id = "probe.light.{i}.specular", .label = "light {n} specular", .shows = ReadOutLook::Term,
 .shown = probedLightReaches, .read = [](const AppState& app, int i) { return probedLight(app, i).specular; }},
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

// The id or the label of a repeated row at an index: "{i}" replaced by it,
// "{n}" by the index plus 1.
std::string atIndex(const char* text, int index) {
    // Row 1 of "lights.{i}.kind" gets the id "lights.1.kind", and its label "light {n}" becomes
    // "light 2". A text without marks comes back unchanged, which is how rows that are not
    // repeated pass through with index 0. Each mark is replaced once, so a text may hold one of
    // each.
    std::string at = text;
    for (const auto& [mark, value] : {std::pair{"{i}", index}, std::pair{"{n}", index + 1}}) {
        const std::size_t found = at.find(mark);
        if (found != std::string::npos) {
            // Both marks are three characters long, which is the length taken out here.
            at.replace(found, 3, std::to_string(value));
        }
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
            // Room for the backslash, the u, four hex digits and the closing null, with one byte
            // to spare.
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
    // Tries one digit more each time until the text reads back as the same float; nine significant
    // digits are enough for any finite float, so the loop ends with an exact text. 256 fails as
    // 3e+02 and 2.6e+02 and succeeds as 256, while 10 succeeds at once as 1e+01, which is valid
    // JSON. The number has to be finite, as JSON has no way to write the others.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(number));
        if (std::strtof(text, nullptr) == number) {
            break;
        }
    }
    json += text;
}

// These names are what the reader of the JSON tells the kinds apart by, so changing one changes
// that format. The switch has no default, which lets a compiler point out a kind added to the enum
// and not named here.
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
        case ReadOutLook::Plot:
            return "plot";
    }
    return "";
}

// The three sliders' parts, in the order of their values.
constexpr const char* threeSliderParts[] = {"x", "y", "z"};

// Writes what stays fixed about a row: its names, its section, and its options or limits. Current
// values, the row's visibility and the options on offer depend on the program's state and are not
// part of it. Fields after the section depend on the kind.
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
    // Written just when true; a reader has to take a missing field as false.
    if (item.besidePrevious) {
        json += ",\"besidePrevious\":true";
    }
    switch (item.kind) {
        case Kind::Choice:
            json += ",\"look\":";
            appendJsonString(json, item.look == ChoiceLook::List ? "list" : "radios");
            json += ",\"options\":[";
            // Lists the options from min to max, including any that are not on offer at the
            // moment. Both ends belong to the choice, and valueName is called without a test, so a
            // Choice in the table must have one.
            for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
                // The first option is the one equal to min, not 0: the rendering types start at 1.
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
                    // Compares the pointers, not the letters, to find the first part, which needs
                    // no comma in front.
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
        // These kinds have nothing further to describe; they are listed so that the switch covers
        // the whole enum.
        case Kind::Colour:
        case Kind::CheckBox:
        case Kind::Button:
            break;
    }
    json += '}';
}

}  // namespace

// The span looks at the table itself, which lasts as long as the program, so it may be kept.
std::span<const PanelItem> panelItems() {
    return items;
}

// Unrolls the table into rows. A block is repeated as a whole: the rows of index 0 come first,
// then those of index 1, so a light's rows stay together. Twelve items repeated for eight lights
// give 96 rows. The rows point at the items they were made from, so those must outlive them.
std::vector<PanelRow> panelRowsOf(std::span<const PanelItem> items) {
    std::vector<PanelRow> rows;
    std::size_t section = 0;
    // Moves on by whole blocks at the end of the body, which is why the loop header has no step.
    for (std::size_t first = 0; first < items.size();) {
        const PanelItem& head = items[first];
        // At least 1, or first would never advance, and no more than the items that are left, so
        // that a block count too large cannot read past the end.
        const std::size_t block = std::min(static_cast<std::size_t>(std::max(head.block, 1)), items.size() - first);
        // The repeat count is taken from the block's first item; one set on a later item of the
        // block has no effect.
        for (int index = 0; index < head.repeat; ++index) {
            for (std::size_t at = first; at < first + block; ++at) {
                const PanelItem& item = items[at];
                if (item.kind == Kind::Section) {
                    // Taken before the row is added, so it is the index the section's own row is
                    // about to get. A section therefore belongs to itself, and the rows after it
                    // point back to it until the next one.
                    section = rows.size();
                }
                rows.push_back({.item = &item,
                                .index = index,
                                .id = atIndex(item.id, index),
                                .label = atIndex(item.label, index),
                                .section = section});
            }
        }
        first += block;
    }
    return rows;
}

const std::vector<PanelRow>& panelRows() {
    // Made at the first call and shared afterwards, so pointers to its rows stay good for the rest
    // of the run.
    static const std::vector<PanelRow> rows = panelRowsOf(items);
    return rows;
}

// Compares the ids after their marks are filled in, so it finds "lights.1.kind" and not
// "lights.{i}.kind". An unknown id gives a null pointer. The result points into the rows passed in
// and lasts no longer than they do.
const PanelRow* findPanelRow(std::span<const PanelRow> rows, std::string_view id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const PanelRow& row) { return row.id == id; });
    return found != rows.end() ? &*found : nullptr;
}

// Rows without a read function, such as sections and buttons, give zeros. It does not look at
// whether the row is shown, so the caller has to ask panelRowShown first for the rows that need a
// probe.
PanelValue readPanelRow(const PanelRow& row, const AppState& app) {
    return row.item->read != nullptr ? row.item->read(app, row.index) : PanelValue{};
}

PanelValue readPanelRowPoint(const PanelRow& row, const AppState& app) {
    return row.item->point != nullptr ? row.item->point(app, row.index) : PanelValue{};
}

bool panelRowShown(const PanelRow& row, const AppState& app) {
    // A row without a test is shown whatever the state.
    return row.item->shown == nullptr || row.item->shown(app, row.index);
}

bool panelOptionOffered(const PanelRow& row, const AppState& app, int option) {
    // The test gets the option, not the row's index. Applying a value does not come through here,
    // so a decision that must refuse an option has to check for itself, as panelChooseSurface does
    // with the model.
    return row.item->offered == nullptr || row.item->offered(app, option);
}

// Goes from the most particular source to the most general: the item's own text, then the name of
// its value, then a colour term as three whole numbers, then three formatted parts, and last the
// single number in the item's format. The order counts, since a row with its own text may have a
// read function meant for something else, as the shininess does.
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
        const ColorBytes bytes = unclampedBytes(value);
        // A width of three for each number keeps the columns of the term rows in line, so that
        // they can be added up by eye.
        return printed("%3d %3d %3d", bytes.red, bytes.green, bytes.blue);
    }
    if (item.kind == Kind::ThreeSliders || item.kind == Kind::Colour) {
        PanelText text{};
        std::size_t at = 0;
        for (const float part : {value.x, value.y, value.z}) {
            // Writes the space over the closing null, and just where a place for a new null is
            // left after it. A position of (1, -2.5, 0) with two decimals becomes "1.00 -2.50
            // 0.00".
            if (at > 0 && at < sizeof text.text - 1) {
                text.text[at++] = ' ';
            }
            const PanelText shown = printed(item.format, static_cast<double>(part));
            std::snprintf(text.text + at, sizeof text.text - at, "%s", shown.text);
            // Measured from the text itself, because snprintf returns the length it would have
            // needed, and after a cut that would put the next part outside the array.
            at = std::strlen(text.text);
        }
        return text;
    }
    return printed(item.format, static_cast<double>(value.x));
}

PanelText panelRowLabel(const PanelRow& row, const AppState& app) {
    // A label that depends on the state wins over the one filled in when the rows were made.
    if (row.item->labelNow != nullptr) {
        return row.item->labelNow(app, row.index);
    }
    return printed("%s", row.label.c_str());
}

// The one way from a row's value to a decision. It evens out values of the kinds that stand for
// whole numbers or flags; sliders, directions and colours go on as given, to be limited by the
// decision. Rows without an apply function, like the read-outs, ignore the value.
void applyPanelRow(const PanelRow& row, AppState& app, PanelValue value, std::ostream& out) {
    const PanelItem& item = *row.item;
    if (item.apply == nullptr) {
        return;
    }
    switch (item.kind) {
        case Kind::Choice:
        case Kind::WholeSlider:
            // Rounds before limiting: on a choice from 1 to 7, a value of 2.6 becomes 3 and 9
            // becomes 7. The apply functions may then cast to int without losing a fraction.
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

// The rows have to be a complete list as panelRowsOf returns it, since a row's section is an index
// into that list; in a part of it the index would lead to another row. No rows give an empty
// array.
std::string panelRowsJson(std::span<const PanelRow> rows) {
    std::string json = "[";
    for (const PanelRow& row : rows) {
        // The first row is known by its address, so the comma goes in front of the others and none
        // is left over at the end.
        if (&row != rows.data()) {
            json += ',';
        }
        appendRowJson(json, row, rows[row.section]);
    }
    json += ']';
    return json;
}
