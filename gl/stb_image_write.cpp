//  stb_image_write.cpp
//  The PNG encoder, compiled here from the system's stb_image_write header;
//  the program writes no other format.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
