//  jpeg_check.h
//  The check a JPEG file passes before it reaches the decoder: stb_image
//  2.27 has faults that a crafted file can reach, and it turns a file with
//  no image data into a blank picture of whatever size the header claims;
//  such files are refused here, from their bytes alone, instead.
#pragma once

// Whether the file at path is a JPEG that would make the decoder write past
// its tables (or read other bytes than the file's), or one that holds no
// image data: no scan with coded data after it. Such a file is corrupt, and
// is refused like one that cannot be read. Any other file passes.
bool refusedBeforeDecoding(const char* path);
