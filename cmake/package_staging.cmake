# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged files of the Debian package, before it packs
# them: what Debian asks of a package but a plain `cmake --install` should not do. The programs go to
# /usr/games, the man pages are compressed, and the package gets its copyright and changelog.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(NOT EXISTS ${root}/usr/bin)
  message(FATAL_ERROR "package_staging: no usr/bin in ${root}")
endif()
file(MAKE_DIRECTORY ${root}/usr/games)
foreach(program bubblewall bubblewall-cli)
  file(RENAME ${root}/usr/bin/${program} ${root}/usr/games/${program})
endforeach()
file(REMOVE_RECURSE ${root}/usr/bin)

# gzip -9n: the smallest file, with no name or time in it, so the same build packs the same bytes.
function(bw_gzip from to)
  execute_process(COMMAND gzip -9nc ${from} OUTPUT_FILE ${to} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "package_staging: cannot compress ${from}")
  endif()
endfunction()
file(GLOB pages ${root}/usr/share/man/man6/*.6)
foreach(page ${pages})
  bw_gzip(${page} ${page}.gz)
  file(REMOVE ${page})
endforeach()

set(doc ${root}/usr/share/doc/bubblewall)
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_BW_DEBIAN_DIR}/copyright ${doc}/copyright)
bw_gzip(${CPACK_BW_DEBIAN_DIR}/changelog ${doc}/changelog.gz)
