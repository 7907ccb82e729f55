# bw_font_subset(FILE font.ttf OUT subset.ttf SOURCES dir...): a build step that cuts FILE down to
# printable ASCII and every other character written in the C++ sources under the folders (relative
# to the repository root), with tools/font_subset/subset_font.py on Debian's python3-fonttools.

# Debian's python3 first: the fontTools module comes with it, and another python3 on PATH may lack it.
find_program(BW_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(BW_FONT_PYTHON python3)
execute_process(COMMAND ${BW_FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE bw_font_tools_missing
  OUTPUT_QUIET ERROR_QUIET)
if(bw_font_tools_missing)
  message(FATAL_ERROR "${BW_FONT_PYTHON} has no fontTools, which subsets the font: run scripts/deps.sh "
    "(apt-get install python3-fonttools)")
endif()

function(bw_font_subset)
  cmake_parse_arguments(ARG "" "FILE;OUT" "SOURCES" ${ARGN})
  set(script ${CMAKE_SOURCE_DIR}/tools/font_subset/subset_font.py)
  set(dirs "")
  set(sources "")
  foreach(dir IN LISTS ARG_SOURCES)
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/${dir})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_custom_command(OUTPUT ${ARG_OUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/embedded
    COMMAND ${BW_FONT_PYTHON} ${script} ${ARG_FILE} ${ARG_OUT} ${dirs}
    DEPENDS ${ARG_FILE} ${script} ${sources}
    COMMENT "Cutting ${ARG_FILE} down to the glyphs the game shows"
    VERBATIM)
endfunction()
