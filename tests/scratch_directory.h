//  scratch_directory.h
//  Test support: a fresh, empty directory under /tmp for each test, removed
//  with everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

class ScratchDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/candlework_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};
