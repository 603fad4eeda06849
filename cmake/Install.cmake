# What `cmake --install` puts where: the game and its face tool, the desktop entry, AppStream data, icons, manual pages and the
# licence. With ZORVANE_PACKAGE the layout is a Debian package's (see cmake/Package.cmake).
if(ZORVANE_PACKAGE)
  set(ZORVANE_GAME_BINDIR games)  # Debian keeps games in /usr/games
else()
  set(ZORVANE_GAME_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()

# The face tool goes beside the game: it serves nothing else.
install(TARGETS zorvane zorvane-faces RUNTIME DESTINATION ${ZORVANE_GAME_BINDIR})

# The desktop entry starts the game by its full path, known only once the prefix of this very installation
# is (cmake --install --prefix may change it after configuring).
install(CODE "set(ZORVANE_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/data/org.zorvane.Zorvane.desktop\")
  set(ZORVANE_DESKTOP_OUT \"${CMAKE_BINARY_DIR}/install/org.zorvane.Zorvane.desktop\")
  set(ZORVANE_GAME_BINDIR \"${ZORVANE_GAME_BINDIR}\")
  set(ZORVANE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)

# The game has no home page of its own; a packager who gives it one names it here, and it goes into the
# AppStream data (and the package's Homepage field). Without one, none is made up.
set(ZORVANE_HOMEPAGE "" CACHE STRING "The game's home page (an http or https address), or empty for none")
if(ZORVANE_HOMEPAGE)
  if(NOT ZORVANE_HOMEPAGE MATCHES "^https?://[^ <>&\"]+$")
    message(FATAL_ERROR "ZORVANE_HOMEPAGE is not an http or https address: ${ZORVANE_HOMEPAGE}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/org.zorvane.Zorvane.metainfo.xml)
  file(READ ${CMAKE_SOURCE_DIR}/data/org.zorvane.Zorvane.metainfo.xml metainfo)
  string(REPLACE "  <launchable " "  <url type=\"homepage\">${ZORVANE_HOMEPAGE}</url>\n  <launchable " metainfo
                 "${metainfo}")
  file(WRITE ${CMAKE_BINARY_DIR}/install/org.zorvane.Zorvane.metainfo.xml "${metainfo}")
  install(FILES ${CMAKE_BINARY_DIR}/install/org.zorvane.Zorvane.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
else()
  install(FILES data/org.zorvane.Zorvane.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages go out compressed, without a time stamp in the gzip header, as distributions ship them.
# zorvane.6 is written by cmake/Languages.cmake, with the list of languages from their table.
set(ZORVANE_MAN_PAGES ${CMAKE_BINARY_DIR}/man/zorvane.6 ${CMAKE_SOURCE_DIR}/data/zorvane-faces.6)
set(ZORVANE_MAN_GZ "")
foreach(page ${ZORVANE_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${name})
  set(gz ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${page} > ${gz}
    DEPENDS ${page} COMMENT "Compressing ${name}")
  list(APPEND ZORVANE_MAN_GZ ${gz})
  install(FILES ${gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${ZORVANE_MAN_GZ})

if(ZORVANE_PACKAGE)
  include(${CMAKE_SOURCE_DIR}/cmake/Package.cmake)
else()
  install(FILES COPYING DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
