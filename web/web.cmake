# web.cmake
# The browser build's side of the dependencies: emscripten brings GLFW (the
# 3.2.1 API, written in JavaScript) and WebGL 2 behind the OpenGL ES 3.0
# header, and Debian's stb header compiles for the web as it is. Nothing here
# downloads anything: emscripten's ports are not used.

add_library(glfw INTERFACE)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)
target_link_options(opengl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)

find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${STB_INCLUDE_DIR})

# So does Debian's tinyobjloader header, the OBJ reader. It sits in
# /usr/include itself, whose other headers are the desktop's C library and
# must not reach the browser build: the build tree gets a copy of it alone.
find_file(TINYOBJLOADER_HEADER tiny_obj_loader.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${TINYOBJLOADER_HEADER} ${CMAKE_BINARY_DIR}/tinyobjloader/tiny_obj_loader.h COPYONLY)
add_library(PkgConfig::TINYOBJLOADER INTERFACE IMPORTED)
set_target_properties(PkgConfig::TINYOBJLOADER PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/tinyobjloader)

# The shader loader catches the file streams' failures; emscripten would
# otherwise turn every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The linker runs emscripten's JavaScript optimiser under node, which finds
# its parser (acorn) only where Debian keeps node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The page and everything it loads, served from one folder.
set(CANDLEWORK_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
