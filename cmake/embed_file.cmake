# Compiles a file's bytes into a library, so the program needs no data file at run time.
#
#   bw_embed_file(TARGET engine_render FILE /path/font.ttf SYMBOL kFontData [GENERATED])
#
# (GENERATED: FILE is made by the build, by a custom command of the same folder.)
# adds a generated source to TARGET that defines, in namespace engine::embedded,
#   extern const unsigned char kFontData[];  extern const std::size_t kFontDataSize;
# The same file run as a script (cmake -P) writes that source; it is pure CMake so it also works
# when the target is cross-compiled (the browser build), where a host tool would need a second compiler.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${IN}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  # 32 bytes a line keeps the generated file readable and the regex below linear.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  file(WRITE "${OUT}.tmp"
    "// Generated from ${IN} by cmake/embed_file.cmake. Do not edit.\n"
    "#include <cstddef>\n"
    "namespace engine::embedded {\n"
    "extern const unsigned char ${SYMBOL}[];\n"
    "extern const std::size_t ${SYMBOL}Size;\n"
    "alignas(16) const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
    "const std::size_t ${SYMBOL}Size = ${size};\n"
    "}  // namespace engine::embedded\n")
  file(RENAME "${OUT}.tmp" "${OUT}")
  return()
endif()

set(BW_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(bw_embed_file)
  cmake_parse_arguments(ARG "GENERATED" "TARGET;FILE;SYMBOL" "" ${ARGN})
  if(NOT ARG_GENERATED AND NOT EXISTS "${ARG_FILE}")
    message(FATAL_ERROR "bw_embed_file: ${ARG_FILE} not found (for the font: install fonts-dejavu-core)")
  endif()
  set(out ${CMAKE_BINARY_DIR}/embedded/${ARG_SYMBOL}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${ARG_FILE} -DOUT=${out} -DSYMBOL=${ARG_SYMBOL} -P ${BW_EMBED_SCRIPT}
    DEPENDS ${ARG_FILE} ${BW_EMBED_SCRIPT}
    COMMENT "Embedding ${ARG_FILE}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${out})
endfunction()
