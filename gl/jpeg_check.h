//  jpeg_check.h
//  The check a JPEG file passes before it reaches the decoder: stb_image
//  2.27 has faults that a crafted file can reach, and such files are refused
//  here, from their bytes alone, instead.
#pragma once

// Whether the file at path is a JPEG that would make the decoder write past
// its tables (or read other bytes than the file's); such a file is corrupt,
// and is refused like one that cannot be read. Any other file passes.
bool wouldOverrunTheDecoder(const char* path);
