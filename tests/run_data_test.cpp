//  run_data_test.cpp
//  The run-data search in real temporary directories: the order of the
//  places, what counts as having the run data, and the line for a search
//  that found nothing.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decisions/run_data.h"
#include "tests/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Builds a small directory tree for each test, puts shader files in some of its places, and checks
// which place findRunData picks and which it lists as searched. The search stops at the first
// place that holds both files, so the searched list also shows the order in which places were
// tried. Most tests pass the working and executable directories as arguments; the last one uses
// the process's own and changes its current directory for a moment.
class RunDataTest : public ScratchDirectoryTest {
protected:
    void SetUp() override {
        // The base class goes first, because the loop below builds on dir.
        ScratchDirectoryTest::SetUp();
        // All these directories exist but start without shader files, so a place is passed over
        // for what it lacks and not because it is missing.
        for (const char* sub : {"work", "given", "prefix/bin", "prefix/share/candlework_basic_lighting"}) {
            fs::create_directories(dir / sub);
        }
    }

    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before a search looks for it.
    void touch(const fs::path& path) {
        std::ofstream(path) << "// shader\n";
    }
    // The directory has to exist already, since opening an ofstream creates a file but no parent
    // directories.
    void stagePair(const std::string& sub) {
        touch(dir / sub / vertexShaderName);
        touch(dir / sub / fragmentShaderName);
    }
    // Results are compared as text, so the expected paths are put in normal form, which works on
    // the path's spelling alone.
    std::string at(const std::string& sub) const {
        return (dir / sub).lexically_normal().string();
    }
    // The share directory is never passed in: the search derives it from the executable's
    // directory, going from prefix/bin to prefix/share/candlework_basic_lighting.
    RunDataSearch search(const std::string& requested) const {
        return findRunData(requested, at("work"), at("prefix/bin"));
    }
};

TEST_F(RunDataTest, TheWorkingDirectoryComesFirst) {
    stagePair("work");
    stagePair("prefix/bin");
    stagePair("prefix/share/candlework_basic_lighting");
    const RunDataSearch found = search("");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.directory, at("work"));
    // The two later places also hold the pair, but the list ends at the first match.
    EXPECT_EQ(found.searched, std::vector<std::string>{at("work")});
}

TEST_F(RunDataTest, ThenBesideTheExecutable) {
    stagePair("prefix/bin");
    stagePair("prefix/share/candlework_basic_lighting");
    const RunDataSearch found = search("");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.directory, at("prefix/bin"));
    EXPECT_EQ(found.searched, (std::vector<std::string>{at("work"), at("prefix/bin")}));
}

TEST_F(RunDataTest, ThenTheInstalledShareDirectory) {
    stagePair("prefix/share/candlework_basic_lighting");
    const RunDataSearch found = search("");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.directory, at("prefix/share/candlework_basic_lighting"));
    EXPECT_EQ(found.searched,
              (std::vector<std::string>{at("work"), at("prefix/bin"), at("prefix/share/candlework_basic_lighting")}));
}

TEST_F(RunDataTest, ARequestedDirectoryComesBeforeEverything) {
    stagePair("given");
    stagePair("work");
    const RunDataSearch found = search(at("given"));
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.directory, at("given"));
    EXPECT_EQ(found.searched, std::vector<std::string>{at("given")});
}

TEST_F(RunDataTest, ARelativeRequestedDirectoryIsTakenFromTheWorkingDirectory) {
    fs::create_directories(dir / "work/sub");
    stagePair("work/sub");
    // The name is resolved against the working directory passed to the search, not the one this
    // process runs in, and comes back as the full path.
    const RunDataSearch found = search("sub");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.directory, at("work/sub"));
}

TEST_F(RunDataTest, ARequestedDirectoryWithoutThePairFallsBackToTheOthers) {
    stagePair("work");
    const RunDataSearch found = search(at("given"));
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.directory, at("work"));
    // A requested place that lacks the pair still stays at the head of the list.
    EXPECT_EQ(found.searched, (std::vector<std::string>{at("given"), at("work")}));
}

TEST_F(RunDataTest, HalfAPairOrADirectoryInPlaceOfAFileIsNotThePair) {
    touch(dir / "work" / vertexShaderName);
    // A check for mere existence would accept this directory as the vertex shader and wrongly
    // settle on prefix/bin, which has a real fragment shader file. The working directory holds
    // only one file of the two, so the share directory is the first with a whole pair.
    fs::create_directory(dir / "prefix/bin" / vertexShaderName);
    touch(dir / "prefix/bin" / fragmentShaderName);
    stagePair("prefix/share/candlework_basic_lighting");
    EXPECT_EQ(search("").directory, at("prefix/share/candlework_basic_lighting"));
}

TEST_F(RunDataTest, FindingNothingReadsFromTheFirstPlaceAndListsEveryPlace) {
    const RunDataSearch plain = search("");
    EXPECT_FALSE(plain.found);
    // The directory is filled in even when the search fails, so callers must look at found to tell
    // the two outcomes apart.
    EXPECT_EQ(plain.directory, at("work"));
    EXPECT_EQ(plain.searched,
              (std::vector<std::string>{at("work"), at("prefix/bin"), at("prefix/share/candlework_basic_lighting")}));

    const RunDataSearch requested = search(at("given"));
    EXPECT_FALSE(requested.found);
    EXPECT_EQ(requested.directory, at("given"));
    // The requested place and the three usual ones.
    EXPECT_EQ(requested.searched.size(), 4u);
}

TEST_F(RunDataTest, APlaceReachedTwiceIsSearchedOnce) {
    // The build's run directory: the program beside its data, started there.
    const RunDataSearch found = findRunData("", at("prefix/bin"), at("prefix/bin"));
    EXPECT_FALSE(found.found);
    EXPECT_EQ(found.searched,
              (std::vector<std::string>{at("prefix/bin"), at("prefix/share/candlework_basic_lighting")}));
}

TEST_F(RunDataTest, AnUnknownExecutableDirectoryLeavesOnlyTheWorkingDirectory) {
    const RunDataSearch found = findRunData("", at("work"), "");
    EXPECT_FALSE(found.found);
    // Without an executable directory, the share directory derived from it drops out as well.
    EXPECT_EQ(found.searched, std::vector<std::string>{at("work")});
}

TEST_F(RunDataTest, FilesAreReadByTheirRelativeNamesInThePlace) {
    EXPECT_EQ(runDataPath(at("work"), "resources/image_icon1.jpg"), at("work") + "/resources/image_icon1.jpg");
    EXPECT_EQ(runDataPath("", vertexShaderName), vertexShaderName);
}

TEST_F(RunDataTest, TheNotFoundLineNamesTheFilesAndEveryPlace) {
    const RunDataSearch found = search("");
    // The paths come from at(), because the scratch directory's location is not fixed in the test.
    EXPECT_EQ(runDataNotFoundLine(found),
              "Candlework_Basic_Lighting: cannot find its run data (Candlework_Basic_Lighting_shader.vs and "
              "Candlework_Basic_Lighting_shader.fs, with resources/ beside them); looked in: " +
                  at("work") + ", " + at("prefix/bin") + ", " + at("prefix/share/candlework_basic_lighting") +
                  ". Start it from the directory that holds them, or install it.");
}

TEST_F(RunDataTest, ThisProcessSearchesItsOwnWorkingDirectoryAndExecutable) {
    const fs::path before = fs::current_path();
    // The current directory belongs to the whole process, so it is put back right after the search
    // and before the assertions; a failing ASSERT returns at once and would otherwise leave later
    // tests in the wrong place.
    fs::current_path(dir / "work");
    const RunDataSearch found = findRunDataFromHere("");
    fs::current_path(before);
    // ASSERT and not EXPECT, because the lines below index the first two entries.
    ASSERT_GE(found.searched.size(), 2u);
    EXPECT_EQ(found.searched[0], at("work"));
    // On Linux this link points to the running executable, here the test program itself.
    EXPECT_EQ(found.searched[1], fs::read_symlink("/proc/self/exe").parent_path().lexically_normal().string());
}

}  // namespace
