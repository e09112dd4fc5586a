//  printable.h
//  Text from outside (a file name, a word read from a file) made fit for a
//  one-line message: its control characters written as escapes.
//  Plain code: no OpenGL, no window library here.
#pragma once

#include <string>
#include <string_view>

// The text with every control character escaped: a line break, a carriage
// return and a tab as \n, \r and \t, any other C0 control and DEL as \xHH,
// and a C1 control (U+0080 to U+009F, in UTF-8) as \u00HH. Everything else,
// other UTF-8 included, stays as it is, so an ordinary name prints unchanged.
std::string printable(std::string_view text);
