//  man_page.cpp
//  Prints the program's manual page, in roff, from the same table of options
//  and table of controls as --help, so the page never drifts from them.
//  Run by the build; the package installs its output, compressed.
#include <iostream>
#include <string>

#include "decisions/controls.h"
#include "decisions/options.h"

namespace {

// Text for roff: a hyphen is written as the minus sign it stands for (so
// that an option copied from the page still works), a backslash escaped,
// and a line may not begin with a control character.
std::string roff(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// A sentence's first letter in capitals, as the page's paragraphs read.
std::string sentence(const std::string& text) {
    std::string out = text;
    if (!out.empty() && out.front() >= 'a' && out.front() <= 'z') {
        out.front() = static_cast<char>(out.front() - 'a' + 'A');
    }
    return out + ".";
}

}  // namespace

int main() {
    const std::string version = CANDLEWORK_VERSION;
    std::cout << ".TH CANDLEWORK_BASIC_LIGHTING 1 \"\" \"candlework_basic_lighting " << roff(version)
              << "\" \"User Commands\"\n"
              << ".SH NAME\n"
              << "candlework_basic_lighting \\- interactive OpenGL 3.3 lighting demonstration\n"
              << ".SH SYNOPSIS\n"
              << ".B candlework_basic_lighting\n"
              << "[\\fIOPTION\\fR]...\n"
              << ".SH DESCRIPTION\n"
              << "Ten textured objects spin in front of you; one light shines on them. Seven rendering types walk\n"
              << "from unlit vertex colours through ambient, diffuse and specular light to textured Phong shading.\n"
              << "The mouse and the arrow keys steer the camera, the scroll wheel tunes each term of the light, and\n"
              << "every lighting change prints one line on standard output. H opens a control panel.\n"
              << ".PP\n"
              << "Without options it opens its 800 by 600 window and runs until it is closed.\n"
              << ".SH OPTIONS\n"
              << "A value follows its option, or comes after \\(oq=\\(cq: \\fB\\-\\-type 7\\fR, "
              << "\\fB\\-\\-type=7\\fR. A repeated option keeps its last value; a lone \\fB\\-\\-\\fR ends the "
              << "options.\n";
    for (const OptionHelp& option : optionHelp()) {
        std::cout << ".TP\n\\fB" << roff(option.name) << "\\fR";
        if (!option.valueName.empty()) {
            std::cout << " \\fI" << roff(option.valueName) << "\\fR";
        }
        std::cout << "\n" << roff(sentence(option.help)) << "\n";
        if (!option.valueName.empty()) {
            std::cout << "\\fI" << roff(option.valueName) << "\\fR: " << roff(option.accepts) << ".\n";
        }
    }
    std::cout << ".SH CONTROLS\n";
    for (const Control& control : controls) {
        std::cout << ".TP\n.B " << roff(control.input) << "\n" << roff(sentence(control.does)) << "\n";
    }
    std::cout
        << ".SH FILES\n"
        << "The run data: the shader pair \\fICandlework_Basic_Lighting_shader.vs\\fR and\n"
        << "\\fICandlework_Basic_Lighting_shader.fs\\fR, with \\fIresources/\\fR and its two images beside them.\n"
        << "The program reads them from the first of these places that has both shader files: the folder\n"
        << "given with \\fB\\-\\-data\\fR, the working directory, the executable's directory, and\n"
        << "\\fI../share/candlework_basic_lighting\\fR from the executable's directory\n"
        << "(\\fI/usr/share/candlework_basic_lighting\\fR for \\fI/usr/bin/candlework_basic_lighting\\fR).\n"
        << ".PP\n"
        << "F12 saves \\fIcandlework_basic_lighting\\-N.png\\fR in the working directory, never replacing a file.\n"
        << ".SH EXIT STATUS\n"
        << ".TP\n.B 0\nThe window was closed, the frames asked for were drawn (and the picture saved), or "
           "\\fB\\-\\-help\\fR or \\fB\\-\\-version\\fR answered.\n"
        << ".TP\n.B 1\nThe picture asked for with \\fB\\-\\-screenshot\\fR could not be saved; standard error says "
           "why.\n"
        << ".TP\n.B 2\nThe command line was refused: standard error names the option and what it takes, then "
           "the usage.\n"
        << ".TP\n.B 255\nThe window library, the window or the OpenGL 3.3 core context could not be had; standard "
           "error says why.\n";
    return 0;
}
