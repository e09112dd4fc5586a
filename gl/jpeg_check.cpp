//  jpeg_check.cpp
//  Walking a JPEG's marker segments for the tables that would overrun the
//  decoder. Plain file reading; nothing here decodes or touches OpenGL.
#include "gl/jpeg_check.h"

#include <cstdio>
#include <string>

namespace {

bool isRestartMarker(unsigned marker) {
    return marker >= 0xd0 && marker <= 0xd7;
}

// The bytes of a file, reading 0 past its end as the decoder does.
struct FileBytes {
    std::string data;
    unsigned operator()(size_t at) const {
        return at < data.size() ? static_cast<unsigned char>(data[at]) : 0;
    }
};

// Whether the Huffman-table segment whose length field is at `at` declares
// more codes in one table than the decoder can hold.
bool tableSegmentOverruns(const FileBytes& byteAt, size_t at) {
    long remaining = static_cast<long>(byteAt(at) << 8 | byteAt(at + 1)) - 2;
    at += 2;
    while (remaining > 0) {
        const unsigned tableClass = byteAt(at) >> 4;
        const unsigned tableSlot = byteAt(at) & 15;
        if (tableClass > 1 || tableSlot > 3) {
            return false;  // the decoder refuses this table itself
        }
        long codes = 0;
        for (size_t i = 0; i < 16; ++i) {
            codes += byteAt(at + 1 + i);
        }
        if (codes > 256) {
            return true;
        }
        at += 17 + static_cast<size_t>(codes);
        remaining -= 17 + codes;
    }
    return false;
}

}  // namespace

// stb_image 2.27 builds a JPEG Huffman table into a fixed array of 257 code
// sizes without checking the code counts the file declares, so a table
// claiming more than 256 codes writes past it. Such a file is corrupt; it is
// refused before it reaches the decoder.
//
// The tables are found as the decoder finds them: by walking the file's
// marker segments by their lengths. Comment and application segments may
// hold any bytes, FF C4 among them, and are skipped whole. Entropy-coded
// data after a start-of-scan holds no marker but restarts (every FF in it is
// followed by a stuffed 00), so it is read up to the first other marker; a
// progressive file brings further tables between its scans.
//
// The decoder allocates the whole picture from the frame's header and fills
// it from the scans; where there is no coded data at all it hands back a
// blank picture of the header's size (7176 by 4099 from a 41-byte file: 190
// MB and half a second). A file that ends, or reaches its end marker, before
// any scan has brought a byte of coded data is refused.
bool refusedBeforeDecoding(const char* path) {
    // Read with stdio, as the decoder reads: a stream would throw on a
    // directory or a read error, where this simply reads nothing.
    // Only a file that starts like a JPEG is read whole.
    FileBytes byteAt;
    std::string& data = byteAt.data;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char chunk[65536];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
            data.append(chunk, got);
            if (static_cast<unsigned char>(data[0]) != 0xff) {
                break;
            }
        }
        std::fclose(file);
    }
    // A JPEG starts with its start-of-image marker, which the decoder also
    // finds after fill bytes (more FF). Its first read is 128 bytes, and a
    // marker found beyond them leaves it decoding other bytes than the
    // file's (its rewind only reaches back into that first read): refused.
    size_t at = 0;
    while (at < data.size() && byteAt(at) == 0xff) {
        ++at;
    }
    if (at == 0 || byteAt(at) != 0xd8) {
        return false;
    }
    if (at >= 128) {
        return true;
    }
    ++at;
    bool inScan = false;
    bool codedData = false;  // a byte of entropy-coded data after a scan's header
    while (at < data.size()) {
        // The next marker: FF, any fill FFs, then the marker's code. Between
        // segments the decoder passes over stray bytes; in entropy-coded
        // data it passes over stuffed FF 00 pairs and restart markers.
        if (byteAt(at) != 0xff) {
            codedData = codedData || inScan;
            ++at;
            continue;
        }
        while (byteAt(at) == 0xff) {
            ++at;
        }
        const unsigned marker = byteAt(at++);
        if (inScan && (marker == 0 || isRestartMarker(marker))) {
            codedData = codedData || marker == 0;
            continue;
        }
        inScan = false;
        if (marker == 0xd9) {
            return !codedData;  // the end of the image
        }
        const long length = static_cast<long>(byteAt(at) << 8 | byteAt(at + 1));
        if (marker == 0xc4) {
            if (tableSegmentOverruns(byteAt, at)) {
                return true;
            }
        } else if (marker == 0xda) {
            inScan = true;
        } else if (!(marker == 0xc0 || marker == 0xc1 || marker == 0xc2 || marker == 0xdb || marker == 0xdc ||
                     marker == 0xdd || marker == 0xfe || (marker >= 0xe0 && marker <= 0xef))) {
            return false;  // a marker the decoder refuses
        }
        if (length < 2) {
            return false;  // the decoder refuses a segment shorter than its length field
        }
        at += static_cast<size_t>(length);
    }
    return !codedData;
}
