//  tiny_obj_loader.cpp
//  The OBJ reader, compiled here from the system's tinyobjloader header, so
//  the sanitizer and fuzz builds instrument it and the browser build has it.
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
