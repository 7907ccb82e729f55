# `cmake --install` lays the game out as a Linux desktop expects, and `cpack -G DEB` packs the same
# layout: the two programs, a desktop entry, hicolor icons (PNGs painted from the game's own art and
# a scalable SVG), AppStream metainfo and the man pages. The game needs no data files: its levels,
# font, art and sounds are built into it.
include(GNUInstallDirs)

set(BW_APP_ID net.bubblewall.bubblewall)
set(dist ${CMAKE_SOURCE_DIR}/dist)

install(TARGETS bubblewall bubblewall-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist}/${BW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${BW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/bubblewall.6 ${dist}/bubblewall-cli.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/${BW_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(icon_files "")
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/${BW_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND icon_painter ${size} ${png}
    DEPENDS icon_painter
    COMMENT "Painting the ${size}x${size} icon")
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})

set(CPACK_PACKAGE_NAME bubblewall)
set(CPACK_PACKAGE_VENDOR "The Bubble Wall authors")
set(CPACK_PACKAGE_CONTACT "The Bubble Wall authors <authors@bubblewall.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bubble-shooter puzzle game with 2160 levels")
# Lines of at most 80 characters, as Debian's control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Aim the launcher with a guide line that bounces off the walls and shoot"
  "coloured bubbles into the wall; groups of three or more burst and whatever no"
  "longer hangs from the top falls. 2160 levels, stars, coins and four special"
  "bubbles. Plays with a mouse, a touch screen, the keyboard or a game controller.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries it links (SDL2, GLES, OpenAL) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
# Debian's layout for games, compressed man pages, copyright and changelog: only in the package.
set(CPACK_BW_DEBIAN_DIR ${dist}/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_staging.cmake)
include(CPack)

if(BUBBLEWALL_TESTS)
  add_test(NAME install.layout_is_valid
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install_check
      -DAPP_ID=${BW_APP_ID} -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
  add_test(NAME man_pages.match_the_help
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:bubblewall> -DCLI=$<TARGET_FILE:bubblewall-cli>
      -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/check_man_pages.cmake)
endif()
