# After the browser build is linked: puts the page's other files beside bubblewall.html, .js and
# .wasm in the build folder (the manifest, its icons, the service worker with this build's file list
# and version), and precompresses the .js, the .wasm and the levels (gzip and brotli) for web/serve.py
# to send.
#   cmake -DSOURCE=<repo>/web -DOUT=<build folder> -P package.cmake
foreach(file manifest.webmanifest icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
  configure_file(${SOURCE}/${file} ${OUT}/${file} COPYONLY)
endforeach()

# The files the service worker keeps for offline play; the version covers the icons too.
set(files bubblewall.html bubblewall.js bubblewall.wasm bubblewall.levels manifest.webmanifest)
set(hashes "")
foreach(file ${files} icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png)
  file(SHA256 ${OUT}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 BUILD_VERSION)
list(JOIN files "\", \"" joined)
set(BUILD_FILES "\"${joined}\"")
configure_file(${SOURCE}/sw.js.in ${OUT}/sw.js @ONLY)

find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
if(NOT BROTLI)
  message(WARNING "no brotli (apt-get install brotli): the build is sent gzip-compressed only")
endif()
foreach(file bubblewall.js bubblewall.wasm bubblewall.levels)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${OUT}/${file} COMMAND_ERROR_IS_FATAL ANY)
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${OUT}/${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
