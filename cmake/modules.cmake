# Shared build settings and the helper that turns one source folder into one library.

add_library(bw_warnings INTERFACE)
target_compile_options(bw_warnings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>
  # GCC 12 at -O3 reports overflows inside libstdc++'s own vector and string code that cannot happen
  # (its known false positives); the checks stay on for other compilers and debug builds.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<CONFIG:Release>>:-Wno-stringop-overflow
  -Wno-stringop-overread -Wno-restrict>)
# Link-time optimisation (release) compiles again at the link, where the same false positives come up.
target_link_options(bw_warnings INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<CONFIG:Release>>:-Wno-stringop-overflow
  -Wno-stringop-overread -Wno-restrict>)
if(BUBBLEWALL_WERROR)
  target_compile_options(bw_warnings INTERFACE -Werror)
  # The link-time optimiser's warnings too; Emscripten's linker would turn its notes on settings into
  # errors as well, so the browser build checks its compiles only.
  if(NOT EMSCRIPTEN)
    target_link_options(bw_warnings INTERFACE -Werror)
  endif()
endif()

# bw_module(NAME DIRS d1 d2 DEPS a b c [EXCLUDE d1/file.cpp]): a static library of every .cpp in the
# folders but the excluded ones (an interface library while they have none yet), with the repository
# root on the include path.
function(bw_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE bw_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# bw_test(NAME DIRS d1 DEPS ... [ENV VAR=set:VALUE]): one GoogleTest executable of every .cpp in
# the folders; ENV is one environment modification for its tests (CTest's ENVIRONMENT_MODIFICATION).
function(bw_test name)
  cmake_parse_arguments(ARG "" "ENV" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main bw_warnings)
  set(properties ENVIRONMENT "BW_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_ENV)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${ARG_ENV}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# bw_layer_check(LIB...): for each library, a do-nothing program linked with all of its objects and,
# for the rest, only what the library declares it depends on. A call into a library that is not
# among those (a layer above it) leaves an undefined reference, so the build fails on it. It runs
# in every native build, the sanitizers' included (the game controller's type, which their checks of
# dynamic types refer to, lives in the top library, game/scenes, and no lower folder names it).
function(bw_layer_check)
  if(EMSCRIPTEN)
    return()
  endif()
  foreach(lib IN LISTS ARGN)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()  # no objects yet
    endif()
    add_executable(${lib}_layer_check ${CMAKE_SOURCE_DIR}/cmake/layer_check_main.cpp)
    target_link_libraries(${lib}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    set_target_properties(${lib}_layer_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layer_checks)
  endforeach()
endfunction()
