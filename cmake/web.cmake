# The browser build (Emscripten): what the desktop build finds as Debian packages, made here instead.
# Included by the root CMakeLists.txt in place of its find_package calls.
#
# - nlohmann-json and stb are Debian's headers, copied into the build tree: putting /usr/include itself
#   on the path would put the build machine's C library in front of Emscripten's.
# - stb's implementations (a host library on the desktop) are compiled from those headers.
# - OpenAL and WebGL come with Emscripten; only the link asks for them.

set(BW_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian_headers)
file(COPY /usr/include/nlohmann DESTINATION ${BW_WEB_HEADERS})
file(COPY /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h DESTINATION ${BW_WEB_HEADERS})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${BW_WEB_HEADERS})

add_library(bw_web_stb STATIC ${CMAKE_SOURCE_DIR}/web/stb_implementation.cpp)
target_include_directories(bw_web_stb PUBLIC ${BW_WEB_HEADERS})

add_library(bw_web_openal INTERFACE)
target_link_options(bw_web_openal INTERFACE -lopenal)

# Emscripten's libc++ offers coroutines only as <experimental/coroutine> (engine/tasks/coroutine.h),
# which its clang marks deprecated.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# The page is downloaded before it plays: the code is made for size (its frames use a small share of
# their budget even so; the smoke test reports the work per frame).
add_compile_options($<$<CONFIG:Release>:-Os>)
# Optimised across files at the link, the code is ~15 KB smaller on the wire.
add_compile_options($<$<CONFIG:Release>:-flto>)
add_link_options($<$<CONFIG:Release>:-flto>)
