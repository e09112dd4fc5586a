//  numbered_screenshot_test.cpp
//  The F12 pictures: which number comes next, and that saving never
//  replaces a file that is already there.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/numbered_screenshot.h"
#include "gl/png_file.h"
#include "tests/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// One pixel of three bytes, for red, green and blue, is the least that counts as a picture with
// pixels. The save tests check names, errors and file sizes, so what it shows does not matter.
const RgbImage redPixel{.width = 1, .height = 1, .pixels = {255, 0, 0}};

// Saves as the program does: the picture written as a PNG file.
PictureWriter pngOf(const RgbImage& image) {
    // The picture is captured by value, because the writer outlives this function and may be
    // called after the caller's picture is gone. A reference would tie it to the argument, which
    // is a temporary in the failed-save test.
    return [image](const std::string& path) { return writePng(path, image); };
}

// Tests the numbering alone, on lists of names with no folder behind them.
TEST(NumberedScreenshotTest, TheNextNumberFollowsTheHighestPicture) {
    struct Case {
        std::vector<std::string> names;
        int next;
    };
    // Numbers are compared as numbers, not as text: 12 and 9 give 13, though "9" sorts after "12".
    // The order of the list does not matter, leading zeros are allowed (007 gives 8), and gaps
    // stay open (1 and 3 give 4, not 2). 2147483647 is the largest 32-bit int, so adding 1 would
    // overflow; it is passed over and the 5 beside it gives 6.
    const std::vector<Case> cases = {
        {{}, 1},
        {{"notes.txt", "candlework_basic_lighting.png"}, 1},
        {{"candlework_basic_lighting-1.png"}, 2},
        {{"candlework_basic_lighting-3.png", "candlework_basic_lighting-1.png"}, 4},
        {{"candlework_basic_lighting-007.png"}, 8},
        {{"candlework_basic_lighting-12.png", "candlework_basic_lighting-9.png"}, 13},
        // Names that only look like ours count for nothing.
        {{"candlework_basic_lighting-0.png", "candlework_basic_lighting--4.png", "candlework_basic_lighting-+4.png",
          "candlework_basic_lighting-4.jpg", "candlework_basic_lighting-4a.png", "candlework_basic_lighting-.png",
          "candlework_basic_lighting-4.png.bak", "old-candlework_basic_lighting-4.png",
          "candlework_basic_lighting-99999999999999999999.png"},
         1},
        // The last number has no next one.
        {{"candlework_basic_lighting-2147483647.png", "candlework_basic_lighting-5.png"}, 6},
    };
    for (const Case& c : cases) {
        // front() on an empty vector is undefined, so the case without names gets its own label.
        SCOPED_TRACE(c.names.empty() ? "(none)" : c.names.front());
        EXPECT_EQ(nextScreenshotNumber(c.names), c.next);
    }
    // The literal pins the form of the name. The save tests below build their expected paths with
    // this same function and would not notice a change in it.
    EXPECT_EQ(numberedScreenshotName(3), "candlework_basic_lighting-3.png");
}

class NumberedScreenshotSaveTest : public ScratchDirectoryTest {
protected:
    std::string pathOf(int number) const {
        return (dir / numberedScreenshotName(number)).string();
    }
};

TEST_F(NumberedScreenshotSaveTest, EachSaveTakesTheNextNumber) {
    // Each pass depends on the file the pass before it left: the first finds no picture and takes
    // 1, the second finds 1 and takes 2.
    for (int number = 1; number <= 3; ++number) {
        const SavedScreenshot saved = saveNumberedScreenshot(dir.string(), pngOf(redPixel));
        EXPECT_EQ(saved.error, "");
        EXPECT_EQ(saved.path, pathOf(number));
        EXPECT_GT(fs::file_size(saved.path), 0u);
    }
}

TEST_F(NumberedScreenshotSaveTest, ThePathNamesTheFolderPlainly) {
    // The folder is passed with a trailing "/." while the expected path is built from the bare
    // folder, so the save has to tidy the folder's name before it reports the path.
    const SavedScreenshot saved = saveNumberedScreenshot((dir / ".").string(), pngOf(redPixel));
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.path, pathOf(1));
}

TEST_F(NumberedScreenshotSaveTest, AnExistingPictureIsNeverReplaced) {
    { std::ofstream(pathOf(4)) << "someone else's picture"; }
    // The stream above closed at the end of its own block, so its text is in the file before the
    // save starts. Picture 4 is the only one there, so the save takes 5 and leaves 1 to 3 unused.
    const SavedScreenshot saved = saveNumberedScreenshot(dir.string(), pngOf(redPixel));
    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.path, pathOf(5));
    std::ifstream kept(pathOf(4));
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "someone else's picture");
    EXPECT_FALSE(fs::exists(pathOf(1)));
}

// The names listed are a moment old when the save claims one: a name taken
// since, by someone else's file or by a link to nowhere, is stepped over and
// left as it is, never written through.
TEST_F(NumberedScreenshotSaveTest, ANameTakenSinceTheListingIsSteppedOver) {
    // A way of occupying a name: take puts something at the path it is given.
    struct Case {
        const char* takenBy;
        std::function<void(const std::string&)> take;
    };
    // Nothing creates this file. If a save wrote through the dangling link, it would appear here,
    // which the check after the loop looks for.
    const fs::path target = dir / "elsewhere.png";
    const std::vector<Case> cases = {
        {"a file", [](const std::string& path) { std::ofstream(path) << "someone else's picture"; }},
        {"a dangling link", [&target](const std::string& path) { fs::create_symlink(target, path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.takenBy);
        for (int number = 1; number <= 3; ++number) {
            c.take(pathOf(number));
        }
        // Starting at 1 by hand stands for a listing made before 1 to 3 were taken. The save has
        // to find each of them occupied and go on to 4; a fresh listing would hide that path.
        const SavedScreenshot saved = saveScreenshotFrom(dir.string(), 1, pngOf(redPixel));
        EXPECT_EQ(saved.error, "");
        EXPECT_EQ(saved.path, pathOf(4));
        for (int number = 1; number <= 3; ++number) {
            // is_symlink looks at the link itself. A check with exists would follow it and report
            // a dangling link as absent.
            if (fs::is_symlink(pathOf(number))) {
                EXPECT_EQ(fs::read_symlink(pathOf(number)), target) << number;
            } else {
                std::string text;
                std::getline(std::ifstream(pathOf(number)), text);
                EXPECT_EQ(text, "someone else's picture") << number;
            }
        }
        EXPECT_FALSE(fs::exists(target));
        // The next case takes the same numbers 1 to 3, and create_symlink throws if the name
        // exists, so the folder is emptied between cases.
        fs::remove_all(dir);
        fs::create_directory(dir);
    }
}

TEST_F(NumberedScreenshotSaveTest, AFailedSaveSaysWhyAndLeavesNoFile) {
    // A picture of 0 by 0 makes the writer fail after a number has been chosen, so the error names
    // picture 1. The folder must be empty afterwards: neither a partial file nor a claimed name
    // may remain, or the next save would skip a number.
    const SavedScreenshot saved =
        saveNumberedScreenshot(dir.string(), pngOf(RgbImage{.width = 0, .height = 0, .pixels = {}}));
    EXPECT_EQ(saved.path, "");
    EXPECT_EQ(saved.error, "cannot write " + pathOf(1) + ": the picture has no pixels");
    EXPECT_TRUE(fs::is_empty(dir));

    const std::string missing = (dir / "gone").string();
    // A folder that cannot be listed fails before there is a number, so the error names the folder
    // and not a picture. The ending is the system's own text for a missing path.
    const SavedScreenshot unlisted = saveNumberedScreenshot(missing, pngOf(redPixel));
    EXPECT_EQ(unlisted.path, "");
    EXPECT_EQ(unlisted.error, "cannot list " + missing + ": No such file or directory");
}

}  // namespace
