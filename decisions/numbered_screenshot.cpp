//  numbered_screenshot.cpp
//  Choosing and claiming the next numbered picture file.
#include "decisions/numbered_screenshot.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "scene/printable.h"

namespace {

namespace fs = std::filesystem;

// Saves pictures under rising numbers without replacing a file. saveNumberedScreenshot lists the
// folder and takes one more than the highest number found, then saveScreenshotFrom claims that
// name by creating the file and lets the caller's writer fill it. The listing only suggests where
// to start; the exclusive creation decides, so a name taken in between costs one more attempt.
constexpr std::string_view namePrefix = "candlework_basic_lighting-";
constexpr std::string_view nameSuffix = ".png";
// How many taken numbers in a row a save steps over before it gives up.
constexpr int claimAttempts = 1000;

// The N of a numbered picture's name, or 0 for any other name.
int screenshotNumber(std::string_view name) {
    // The length test comes first: it keeps the cuts below within the name and demands at least
    // one character between prefix and suffix.
    if (name.size() <= namePrefix.size() + nameSuffix.size() || name.substr(0, namePrefix.size()) != namePrefix ||
        name.substr(name.size() - nameSuffix.size()) != nameSuffix) {
        return 0;
    }
    const std::string_view digits = name.substr(namePrefix.size(), name.size() - namePrefix.size() - nameSuffix.size());
    int number = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole middle part must be a number of at least 1. "12a" stops early, "0" and "-5" are
    // too low, and a number too large for an int reports an error.
    if (error != std::errc() || stop != digits.data() + digits.size() || number < 1) {
        return 0;
    }
    return number;
}

}  // namespace

std::string numberedScreenshotName(int number) {
    return std::string(namePrefix) + std::to_string(number) + std::string(nameSuffix);
}

int nextScreenshotNumber(const std::vector<std::string>& fileNames) {
    int highest = 0;
    for (const std::string& name : fileNames) {
        const int number = screenshotNumber(name);
        // The very last number has no next one; such a name is stepped over.
        if (number > highest && number < std::numeric_limits<int>::max()) {
            highest = number;
        }
    }
    // Gaps are not filled: numbers 3 and 7 give 8. The maximum was left out above, so this
    // addition cannot overflow.
    return highest + 1;
}

SavedScreenshot saveNumberedScreenshot(const std::string& directory, const PictureWriter& write) {
    std::error_code listError;
    std::vector<std::string> names;
    // The error_code overloads report failure without throwing; an error ends the loop and is told
    // apart from a normal end just after it.
    for (fs::directory_iterator entry(directory, listError), end; !listError && entry != end;
         entry.increment(listError)) {
        names.push_back(entry->path().filename().string());
    }
    if (listError) {
        return {"", "cannot list " + printable(directory) + ": " + listError.message()};
    }
    return saveScreenshotFrom(directory, nextScreenshotNumber(names), write);
}

SavedScreenshot saveScreenshotFrom(const std::string& directory, int firstNumber, const PictureWriter& write) {
    std::error_code pathError;
    const fs::path folder = fs::absolute(directory, pathError).lexically_normal();
    if (pathError) {
        return {"", "cannot find " + printable(directory) + ": " + pathError.message()};
    }

    int number = firstNumber;
    for (int attempt = 0; attempt < claimAttempts && number < std::numeric_limits<int>::max(); ++attempt, ++number) {
        const std::string path = (folder / numberedScreenshotName(number)).string();
        // "x": create the file, or fail if the name is taken.
        std::FILE* claimed = std::fopen(path.c_str(), "wbx");
        if (claimed == nullptr) {
            // errno is copied at once, before another library call can change it.
            const int error = errno;
            // Only a taken name is worth another number; any other failure ends the save with its
            // reason.
            if (error == EEXIST) {
                continue;
            }
            return {"", "cannot write " + printable(path) + ": " + std::strerror(error)};
        }
        // The empty file stays behind to hold the name while the writer opens it by path.
        std::fclose(claimed);
        const std::string error = write(path);
        if (!error.empty()) {
            // The claim is given up again, so a failed write does not leave an empty or partial
            // picture.
            std::remove(path.c_str());
            return {"", error};
        }
        return {path, ""};
    }
    return {"", "cannot find a free picture number in " + printable(directory)};
}
