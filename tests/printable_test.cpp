//  printable_test.cpp
//  Text from outside with its control characters escaped: every kind, and
//  what stays as it is.
#include <string>

#include <gtest/gtest.h>

#include "scene/printable.h"

namespace {

TEST(PrintableTest, EscapesEveryControlCharacterAndNothingElse) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"teapot.obj", "teapot.obj"},
        {"my models/tea pot (2).obj", "my models/tea pot (2).obj"},
        {"two\nlines.obj", "two\\nlines.obj"},
        {"back\rover", "back\\rover"},
        {"a\tb", "a\\tb"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"bell\a", "bell\\x07"},
        {"\x1f\x7f", "\\x1f\\x7f"},
        // C1 controls in UTF-8: next line (U+0085) and the one-byte CSI (U+009B).
        {"next\xc2\x85line", "next\\u0085line"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},
        // Other UTF-8 stays: a no-break space, a letter, a character of three bytes.
        {"caf\xc3\xa9\xc2\xa0\xe2\x80\x94", "caf\xc3\xa9\xc2\xa0\xe2\x80\x94"},
        // A lone lead byte at the end is no C1 control.
        {"end\xc2", "end\xc2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << c.shown;
    }
}

}  // namespace
