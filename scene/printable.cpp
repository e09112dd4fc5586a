//  printable.cpp
//  Control characters escaped, so a name read from outside can never break
//  a message's line or send a terminal a command.
#include "scene/printable.h"

namespace {

void appendHex(std::string& into, unsigned char byte) {
    constexpr const char* digits = "0123456789abcdef";
    into += digits[byte >> 4];
    into += digits[byte & 0x0f];
}

}  // namespace

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            appendHex(shown, byte);
        } else if (byte == 0xc2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[at + 1]) <= 0x9f) {
            shown += "\\u00";
            appendHex(shown, static_cast<unsigned char>(text[++at]));
        } else {
            shown += text[at];
        }
    }
    return shown;
}
