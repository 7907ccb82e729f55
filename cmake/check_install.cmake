# Installs the build into PREFIX and checks the layout a desktop reads: the programs, the desktop
# entry and AppStream metainfo (each valid by its validator), the icons and the man pages.
# Run by CTest: cmake -DBUILD=... -DPREFIX=... -DAPP_ID=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/bubblewall bin/bubblewall-cli share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml share/man/man6/bubblewall.6 share/man/man6/bubblewall-cli.6
    share/icons/hicolor/scalable/apps/${APP_ID}.svg share/icons/hicolor/48x48/apps/${APP_ID}.png
    share/icons/hicolor/256x256/apps/${APP_ID}.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND appstreamcli validate --no-net ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the AppStream metainfo is not valid")
endif()
execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/${APP_ID}.desktop RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the desktop entry is not valid")
endif()
execute_process(COMMAND ${PREFIX}/bin/bubblewall --version OUTPUT_VARIABLE version RESULT_VARIABLE failed)
if(failed OR NOT version MATCHES "^bubblewall [0-9]")
  message(FATAL_ERROR "the installed game does not run: ${version}")
endif()
file(REMOVE_RECURSE ${PREFIX})
