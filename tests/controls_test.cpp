//  controls_test.cpp
//  The table of controls is the one list of what the program reacts to:
//  every key the decisions know is bound in exactly one row, --help lists
//  every row, and so does the README's table of controls.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "decisions/controls.h"

namespace {

// Keys go into a multiset so that a key bound twice counts as 2 and fails below; a set would hide
// it.
TEST(ControlsTest, EveryKeyIsBoundInExactlyOneRowAndEveryCommandHasOneRow) {
    std::multiset<Key> bound;
    std::set<Command> commands;
    for (const Control& control : controls) {
        // The insertion reports false when an earlier row already has this command.
        EXPECT_TRUE(commands.insert(control.command).second) << control.input;
        EXPECT_GT(std::string(control.input).size(), 0u);
        EXPECT_GT(std::string(control.does).size(), 0u) << control.input;
        for (Key key : control.keys) {
            // Unknown marks no real key, so it may appear in several rows without counting as
            // bound twice.
            if (key != Key::Unknown) {
                bound.insert(key);
            }
        }
    }
    // Relies on the enumerators from Escape to RightAlt being consecutive; a key placed outside
    // that range is not checked here.
    for (int k = static_cast<int>(Key::Escape); k <= static_cast<int>(Key::RightAlt); ++k) {
        const Key key = static_cast<Key>(k);
        EXPECT_EQ(bound.count(key), 1u) << "key " << k;
        // An assertion, because the next line dereferences the result.
        ASSERT_NE(controlForKey(key), nullptr) << "key " << k;
        const Key* keys = controlForKey(key)->keys;
        EXPECT_NE(std::find(keys, keys + 4, key), keys + 4);
    }
    EXPECT_EQ(controlForKey(Key::Unknown), nullptr);
    EXPECT_EQ(controlFor(Command::Quit).keys[0], Key::Escape);
}

TEST(ControlsTest, TheHelpListsEveryRowInTheTablesOrder) {
    std::istringstream help(controlsHelpText());
    // Declared outside the loop so the count survives it: the assertion inside catches extra lines
    // before they index past the table, the check at the end catches missing ones.
    std::size_t row = 0;
    for (std::string line; std::getline(help, line); ++row) {
        ASSERT_LT(row, controlCount);
        const Control& control = controls[row];
        // Searching backwards from position 0 can only match at the start of the line.
        EXPECT_EQ(line.rfind(std::string("  ") + control.input + "  ", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - std::string(control.does).size()), control.does);
    }
    EXPECT_EQ(row, controlCount);
}

TEST(ControlsTest, TheReadmesTableOfControlsHasEveryRow) {
    std::ifstream file(CANDLEWORK_README);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::size_t section = readme.find("## Controls");
    // Also stops the test when the file could not be read, as the text is then empty.
    ASSERT_NE(section, std::string::npos);
    // The section ends at the next heading of the same level; if none follows, the length exceeds
    // the rest and substr stops at the end of the text.
    const std::string table = readme.substr(section, readme.find("\n## ", section + 1) - section);
    for (const Control& control : controls) {
        // The bars on both sides make the input match the whole first cell, not part of a longer
        // one.
        EXPECT_NE(table.find(std::string("\n| ") + control.input + " |"), std::string::npos) << control.input;
    }
}

}  // namespace
