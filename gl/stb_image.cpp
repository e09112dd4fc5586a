//  stb_image.cpp
//  The image decoder, compiled here from the system's stb_image header and
//  limited to the two formats and the picture sizes the program reads.
//
// Only JPEG and PNG are built in: the decoder picks its format from the file's
// content, so a file of any other kind under one of our names is refused
// instead of reaching a decoder the program never needs. Pictures wider or
// taller than 8192 pixels are refused from their header, before anything is
// allocated for them. A refused file fails to load like a missing one.
//
// Every allocation of the decoder starts zeroed: stb_image 2.27 leaves its
// JPEG state uninitialised, and a scan that uses a Huffman table the file
// never defined would otherwise index its tables with whatever the memory held.
#include <cstdlib>
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>
