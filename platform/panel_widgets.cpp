//  panel_widgets.cpp
//  The panel's widgets with Dear ImGui: one loop over the rows of the
//  panel's table, each row drawn by its kind and each change made through it.
#include "platform/panel_widgets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <imgui.h>

#include "decisions/controls.h"
#include "decisions/panel_items.h"
#include "scene/lighting_model.h"

namespace {

// Typed-in values are not offered: every change is a drag, a click or a key.
constexpr ImGuiSliderFlags sliderFlags = ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput;

ImVec4 swatchOf(Vec3 color) {
    const Vec3 c = clampColor(color);
    return {c.x, c.y, c.z, 1.0f};
}

PanelValue optionValue(int option) {
    return {static_cast<float>(option), 0.0f, 0.0f};
}

// Text wrapped to the room left on its line at spaces only, never inside
// a word: the library would also break after a full stop or a comma, which
// splits a number such as 0.142 across two lines.
void textWrappedAtSpaces(const char* text) {
    const float room = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
    std::string line;
    std::string word;
    bool firstLine = true;
    const auto endLine = [&]() {
        ImGui::TextUnformatted(line.c_str());
        line.clear();
        firstLine = false;
    };
    const auto addWord = [&]() {
        if (word.empty()) {
            return;
        }
        const std::string longer = line.empty() ? word : line + " " + word;
        const float widthNow = firstLine ? room : ImGui::GetContentRegionMax().x - ImGui::GetStyle().WindowPadding.x;
        if (!line.empty() && ImGui::CalcTextSize(longer.c_str()).x > widthNow) {
            endLine();
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == ' ') {
            addWord();
        } else {
            word += *at;
        }
    }
    addWord();
    endLine();
}

// The library's slider draws its handle as a block over the middle of the
// frame, where the value's digits are. Here the block is left clear and a
// bar along the frame's foot shows how far the value reaches, under the
// digits and never over them.
void pushClearHandle() {
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
}

void popClearHandle() {
    ImGui::PopStyleColor(2);
}

void markHowFarAlongTheFoot(float value, float min, float max) {
    const ImVec2 from = ImGui::GetItemRectMin();
    const ImVec2 to = ImGui::GetItemRectMax();
    const float share = max > min ? std::clamp((value - min) / (max - min), 0.0f, 1.0f) : 0.0f;
    const float bar = std::max(2.0f, std::round(ImGui::GetFontSize() * 0.18f));
    const float reach = from.x + (to.x - from.x) * share;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 color = ImGui::GetColorU32(ImGui::IsItemActive() ? ImGuiCol_SliderGrabActive : ImGuiCol_SliderGrab);
    draw->AddRectFilled(ImVec2(from.x, to.y - bar), ImVec2(reach, to.y), color);
    // The value's own place: a notch as wide as the bar is high, a little taller.
    draw->AddRectFilled(ImVec2(std::max(from.x, reach - bar), to.y - 2.0f * bar),
                        ImVec2(std::min(to.x, reach + bar), to.y), color);
}

// A widget's label after it, as the library places one: the widget itself
// is drawn without, so that its rectangle is its frame alone.
void labelBeside(const char* label) {
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::TextUnformatted(label);
}

// The three sliders of a row, each with its foot's bar, and the row's label.
bool drawThreeSliders(const char* label, float parts[3], const PanelItem& item) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float whole = ImGui::CalcItemWidth();
    const float each = std::max(1.0f, std::floor((whole - 2.0f * style.ItemInnerSpacing.x) / 3.0f));
    bool changed = false;
    for (int part = 0; part < 3; ++part) {
        ImGui::PushID(part);
        if (part > 0) {
            ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        }
        ImGui::SetNextItemWidth(part < 2 ? each : whole - 2.0f * (each + style.ItemInnerSpacing.x));
        pushClearHandle();
        changed = ImGui::SliderFloat("##part", &parts[part], item.min, item.max, item.format, sliderFlags) || changed;
        popClearHandle();
        markHowFarAlongTheFoot(parts[part], item.min, item.max);
        ImGui::PopID();
    }
    labelBeside(label);
    return changed;
}

// A choice as a drop-down list as wide as the panel: the option chosen this
// frame, if another than the current one.
std::optional<PanelValue> drawList(const PanelRow& row, const AppState& app, int current) {
    const PanelItem& item = *row.item;
    std::optional<PanelValue> chosen;
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::BeginCombo("##list", item.valueName(current))) {
        for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
            if (panelOptionOffered(row, app, option) && ImGui::Selectable(item.valueName(option), option == current) &&
                option != current) {
                chosen = optionValue(option);
            }
        }
        ImGui::EndCombo();
    }
    return chosen;
}

// A choice as its label and radio buttons, in the rows the item asks for.
std::optional<PanelValue> drawRadios(const PanelRow& row, const AppState& app, int current) {
    const PanelItem& item = *row.item;
    const RadioRows rows = item.radioRows;
    const bool labelled = !row.label.empty();
    if (labelled) {
        ImGui::TextUnformatted(row.label.c_str());
    }
    std::optional<PanelValue> chosen;
    int placed = 0;
    for (int option = static_cast<int>(item.min); option <= static_cast<int>(item.max); ++option) {
        if (!panelOptionOffered(row, app, option)) {
            continue;
        }
        const bool sameRow =
            placed < rows.besideLabel ? labelled || placed > 0 : (placed - rows.besideLabel) % rows.perRow != 0;
        if (sameRow) {
            ImGui::SameLine();
        }
        if (ImGui::RadioButton(item.valueName(option), option == current) && option != current) {
            chosen = optionValue(option);
        }
        ++placed;
    }
    return chosen;
}

// The colour terms of a probe share one table, begun at the first of them
// shown and ended at the first other row.
struct TermTable {
    bool begun = false;
    bool open = false;  // the library lays it out
};

bool showsTerm(const PanelItem& item) {
    return item.kind == PanelItemKind::ReadOut && item.shows == ReadOutLook::Term;
}

// Begins the table before a term's row, and ends it before any other row
// and after the last.
void placeTermTable(TermTable& table, bool termRow) {
    if (termRow && !table.begun) {
        table.begun = true;
        table.open = ImGui::BeginTable("terms", 3, ImGuiTableFlags_SizingFixedFit);
    } else if (!termRow && table.begun) {
        if (table.open) {
            ImGui::EndTable();
        }
        table = {};
    }
}

// One colour term: the value as 0 to 255 a channel, as the console line has
// it, and a swatch; hovered, the value as the shader has it.
void drawTermRow(const TermTable& table, const PanelText& label, PanelValue value, const PanelText& bytes) {
    if (!table.open) {
        return;
    }
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(label.text);
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(bytes.text);
    ImGui::TableNextColumn();
    const float swatch = ImGui::GetFrameHeight();
    ImGui::ColorButton("##swatch", swatchOf(value), ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop,
                       ImVec2(swatch, 0.0f));
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s %.4f %.4f %.4f", label.text, static_cast<double>(value.x), static_cast<double>(value.y),
                          static_cast<double>(value.z));
    }
}

// A falloff 1 / (c + l d + q d^2) over the distances 0 to the point's z, with
// the point's dot on it, and the text under it.
void drawFalloffPlot(const PanelRow& row, const AppState& app, const PanelText& text) {
    constexpr int samples = 64;
    const PanelValue terms = readPanelRow(row, app);
    const PanelValue point = readPanelRowPoint(row, app);
    const auto falloffAt = [&terms](float d) { return 1.0f / (terms.x + terms.y * d + terms.z * d * d); };
    float curve[samples];
    for (int at = 0; at < samples; ++at) {
        curve[at] = falloffAt(point.z * static_cast<float>(at) / (samples - 1));
    }
    const float top = std::max(1.0f, falloffAt(0.0f));
    ImGui::TextUnformatted(row.label.c_str());
    ImGui::PlotLines("##plot", curve, samples, 0, nullptr, 0.0f, top, ImVec2(-1.0f, 3.0f * ImGui::GetFrameHeight()));
    if (point.y >= 0.0f && point.z > 0.0f) {
        const ImVec2 low = ImGui::GetItemRectMin();
        const ImVec2 high = ImGui::GetItemRectMax();
        const float x = low.x + (high.x - low.x) * std::min(point.x / point.z, 1.0f);
        const float y = high.y - (high.y - low.y) * std::min(point.y / top, 1.0f);
        ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(x, y), 0.3f * ImGui::GetFontSize(),
                                                    IM_COL32(255, 255, 255, 255));
    }
    ImGui::TextWrapped("%s", text.text);
}

void drawReadOut(const TermTable& table, const PanelRow& row, const AppState& app) {
    const PanelItem& item = *row.item;
    const PanelText text = panelRowText(row, app);
    switch (item.shows) {
        case ReadOutLook::Line:
            if (item.keptLines > 0) {
                ImGui::BeginChild("kept", ImVec2(0.0f, item.keptLines * ImGui::GetTextLineHeightWithSpacing()));
                textWrappedAtSpaces(text.text);
                ImGui::EndChild();
            } else {
                textWrappedAtSpaces(text.text);
            }
            break;
        case ReadOutLook::Value:
            textWrappedAtSpaces((row.label + " " + text.text).c_str());
            break;
        case ReadOutLook::Term:
            drawTermRow(table, panelRowLabel(row, app), readPanelRow(row, app), text);
            break;
        case ReadOutLook::Legend: {
            const float swatch = ImGui::GetTextLineHeight();
            ImGui::ColorButton("##swatch", swatchOf(readPanelRow(row, app)),
                               ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoDragDrop, ImVec2(swatch, swatch));
            ImGui::SameLine();
            textWrappedAtSpaces(text.text);
            break;
        }
        case ReadOutLook::Plot:
            drawFalloffPlot(row, app, text);
            break;
    }
}

// A row's widget: the value it was changed to this frame, if it was.
std::optional<PanelValue> drawRow(const TermTable& table, const PanelRow& row, const AppState& app) {
    const PanelItem& item = *row.item;
    const char* label = row.label.c_str();
    PanelValue value = readPanelRow(row, app);
    switch (item.kind) {
        case PanelItemKind::Choice:
            return item.look == ChoiceLook::List ? drawList(row, app, static_cast<int>(value.x))
                                                 : drawRadios(row, app, static_cast<int>(value.x));
        case PanelItemKind::Slider: {
            pushClearHandle();
            const bool changed = ImGui::SliderFloat("##slider", &value.x, item.min, item.max, item.format, sliderFlags);
            popClearHandle();
            markHowFarAlongTheFoot(value.x, item.min, item.max);
            labelBeside(label);
            return changed ? std::optional<PanelValue>(value) : std::nullopt;
        }
        case PanelItemKind::WholeSlider: {
            int whole = static_cast<int>(value.x);
            // The slider shows the row's text, not the number it moves.
            const PanelText shows = panelRowText(row, app);
            pushClearHandle();
            const bool changed = ImGui::SliderInt("##slider", &whole, static_cast<int>(item.min),
                                                  static_cast<int>(item.max), shows.text, sliderFlags);
            popClearHandle();
            markHowFarAlongTheFoot(static_cast<float>(whole), item.min, item.max);
            labelBeside(label);
            return changed ? std::optional<PanelValue>(optionValue(whole)) : std::nullopt;
        }
        case PanelItemKind::ThreeSliders: {
            float parts[3] = {value.x, value.y, value.z};
            if (drawThreeSliders(label, parts, item)) {
                return PanelValue{parts[0], parts[1], parts[2]};
            }
            return std::nullopt;
        }
        case PanelItemKind::Colour: {
            float channels[3] = {value.x, value.y, value.z};
            if (ImGui::ColorEdit3(label, channels, ImGuiColorEditFlags_NoInputs)) {
                return PanelValue{channels[0], channels[1], channels[2]};
            }
            return std::nullopt;
        }
        case PanelItemKind::CheckBox: {
            bool ticked = value.x != 0.0f;
            if (ImGui::Checkbox(label, &ticked)) {
                return optionValue(ticked ? 1 : 0);
            }
            return std::nullopt;
        }
        case PanelItemKind::Button:
            if (ImGui::Button(label)) {
                return PanelValue{};
            }
            return std::nullopt;
        case PanelItemKind::ReadOut:
            drawReadOut(table, row, app);
            return std::nullopt;
        case PanelItemKind::Section:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void drawPanelItems(AppState& app, std::ostream& out) {
    bool sectionOpen = false;
    TermTable terms;
    for (const PanelRow& row : panelRows()) {
        const PanelItem& item = *row.item;
        if (item.kind == PanelItemKind::Section) {
            placeTermTable(terms, false);
            const bool opens = item.opensAtStart != nullptr && item.opensAtStart(app);
            sectionOpen = !item.pageOnly &&
                          ImGui::CollapsingHeader(row.label.c_str(), opens ? ImGuiTreeNodeFlags_DefaultOpen : 0);
            continue;
        }
        if (!sectionOpen || !panelRowShown(row, app)) {
            continue;
        }
        placeTermTable(terms, showsTerm(item));
        ImGui::PushID(row.id.c_str());
        if (item.besidePrevious) {
            ImGui::SameLine();
        }
        const std::optional<PanelValue> changed = drawRow(terms, row, app);
        ImGui::PopID();
        if (changed) {
            const bool compared = app.panel.compare;
            applyPanelRow(row, app, *changed, out);
            // Compare mode moves the panel and makes it shorter: the row that
            // moved it, and the right half's rows after it, stay in view.
            if (app.panel.compare != compared) {
                ImGui::SetScrollHereY(0.25f);
            }
        }
    }
    placeTermTable(terms, false);
}

void drawControlsSection() {
    if (ImGui::CollapsingHeader("Controls") && ImGui::BeginTable("controls", 2, ImGuiTableFlags_SizingStretchProp)) {
        for (const Control& control : controls) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            textWrappedAtSpaces(control.input);
            ImGui::TableNextColumn();
            textWrappedAtSpaces(control.does);
        }
        ImGui::EndTable();
    }
}
