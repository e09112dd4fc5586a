# embed_text(TARGET FILE NAME)
#
# Builds the text of FILE (a path in the source tree) into TARGET as a C++
# string constant called NAME, in a header made from it in the build tree.
# TARGET's sources include it by FILE's own path with ".h" added:
#
#   embed_text(gl shaders/probe_marks.vs probeMarksVertexShader)
#   #include "gl/shaders/probe_marks.vs.h"   // inline constexpr char probeMarksVertexShader[]
#
# The header is made again whenever FILE changes.
function(embed_text target file name)
  get_filename_component(source ${file} ABSOLUTE)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  set(header ${PROJECT_BINARY_DIR}/embedded/${relative}.h)
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DRELATIVE=${relative} -DHEADER=${header} -DNAME=${name}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${source} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Building ${relative} into the program as ${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/embedded)
endfunction()

# Run as a script (cmake -P) by the command above: writes the header. The text
# goes in as a raw string, so it reads in the header as it does in its file.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${SOURCE} text)
  set(delimiter "text")
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${RELATIVE} holds )${delimiter}\", which would end its raw string early")
  endif()
  file(WRITE ${HEADER}
    "// Made from ${RELATIVE} by cmake/embed_text.cmake; edit that file, not this one.\n"
    "#pragma once\n\n"
    "inline constexpr char ${NAME}[] = R\"${delimiter}(${text})${delimiter}\";\n")
endif()
