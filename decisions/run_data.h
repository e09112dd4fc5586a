//  run_data.h
//  Where the program finds its run data (the shader pair and resources/):
//  the places it searches, in order, and the first of them that has the pair.
//  Plain file-system code; nothing here opens a file for reading.
#pragma once

#include <string>
#include <vector>

// The shader pair, by its names relative to the run-data directory.
inline constexpr const char* vertexShaderName = "Candlework_Basic_Lighting_shader.vs";
inline constexpr const char* fragmentShaderName = "Candlework_Basic_Lighting_shader.fs";

// Where the installed program keeps its run data, relative to the
// directory of the executable (prefix/bin to prefix/share/...).
inline constexpr const char* installedDataFromBin = "../share/candlework_basic_lighting";

struct RunDataSearch {
    // The directory the run data is read from: the first place that has the
    // shader pair, or, when none has it, the first place searched, so that
    // the files' own failure lines still come as they would there.
    std::string directory;
    bool found;
    // Every place looked at, in order, without repeats.
    std::vector<std::string> searched;
};

// Searches, in this order: requestedDirectory when it is not empty (relative
// to the working directory), the working directory, the executable's
// directory when it is known (not empty), and installedDataFromBin from
// there. A place has the run data when both shader files are regular files
// in it.
RunDataSearch findRunData(const std::string& requestedDirectory, const std::string& workingDirectory,
                          const std::string& executableDirectory);

// The same search from this process's working directory and executable
// (/proc/self/exe). A working directory whose path cannot be read (it was
// removed) is searched as "."; an executable that cannot be read is left out.
RunDataSearch findRunDataFromHere(const std::string& requestedDirectory);

// The path of a run-data file given by its relative name.
std::string runDataPath(const std::string& directory, const char* relativeName);

// The error-stream line for a search that found nothing: what is missing and
// every place searched.
std::string runDataNotFoundLine(const RunDataSearch& search);
