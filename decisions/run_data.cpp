//  run_data.cpp
//  The run-data search: the places in order, and the test for the shader pair.
#include "decisions/run_data.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "decisions/startup_failure.h"
#include "scene/printable.h"

namespace fs = std::filesystem;

namespace {

// Builds an ordered list of candidate directories and takes the first that holds both shader
// files. findRunDataFromHere supplies the process's own directories to findRunData, which tests
// each distinct place with hasShaderPair. The chosen directory is what runDataPath joins file
// names to, and the list of places is what runDataNotFoundLine prints. The error-code overloads
// make a place that cannot be examined count as lacking the pair, with no exception thrown.
bool hasShaderPair(const fs::path& directory) {
    std::error_code error;
    return fs::is_regular_file(directory / vertexShaderName, error) &&
           fs::is_regular_file(directory / fragmentShaderName, error);
}

}  // namespace

RunDataSearch findRunData(const std::string& requestedDirectory, const std::string& workingDirectory,
                          const std::string& executableDirectory) {
    std::vector<fs::path> places;
    if (!requestedDirectory.empty()) {
        // An absolute requestedDirectory replaces workingDirectory in this join, while a relative
        // one is appended: /home/u and data give /home/u/data.
        places.push_back(fs::path(workingDirectory) / requestedDirectory);
    }
    places.push_back(workingDirectory);
    if (!executableDirectory.empty()) {
        places.push_back(executableDirectory);
        places.push_back(fs::path(executableDirectory) / installedDataFromBin);
    }

    RunDataSearch search{.directory = "", .found = false, .searched = {}};
    for (const fs::path& place : places) {
        // Normalising works on the text alone, so /opt/app/bin/../share becomes /opt/app/share,
        // and repeats are found by comparing these names.
        const std::string name = place.lexically_normal().string();
        if (std::find(search.searched.begin(), search.searched.end(), name) != search.searched.end()) {
            continue;
        }
        search.searched.push_back(name);
        if (hasShaderPair(place)) {
            search.directory = name;
            search.found = true;
            return search;
        }
    }
    // front() has an element here: the working directory is pushed unconditionally, and the first
    // place cannot be a repeat.
    search.directory = search.searched.front();
    return search;
}

RunDataSearch findRunDataFromHere(const std::string& requestedDirectory) {
    std::error_code workingDirectoryError;
    const fs::path workingDirectory = fs::current_path(workingDirectoryError);
    std::error_code executableError;
    const fs::path executable = fs::read_symlink("/proc/self/exe", executableError);
    return findRunData(requestedDirectory, workingDirectoryError ? std::string(".") : workingDirectory.string(),
                       executableError ? std::string() : executable.parent_path().string());
}

std::string runDataPath(const std::string& directory, const char* relativeName) {
    return (fs::path(directory) / relativeName).string();
}

std::string runDataNotFoundLine(const RunDataSearch& search) {
    std::string line = failureLinePrefix;
    line += "cannot find its run data (";
    line += vertexShaderName;
    line += " and ";
    line += fragmentShaderName;
    line += ", with resources/ beside them); looked in:";
    for (std::size_t i = 0; i < search.searched.size(); ++i) {
        line += i == 0 ? " " : ", ";
        line += printable(search.searched[i]);
    }
    line += ". Start it from the directory that holds them, or install it.";
    return line;
}
