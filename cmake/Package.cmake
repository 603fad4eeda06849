# The Debian package, made by `cpack -G DEB` in a build configured with -DZORVANE_PACKAGE=ON and
# -DCMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does both and checks the result).

# Debian's documentation folder holds the licence as a machine-readable copyright file and the changelog,
# compressed; COPYING's licence text goes into the copyright file as it stands.
file(READ ${CMAKE_SOURCE_DIR}/COPYING copying)
string(FIND "${copying}" "Permission is hereby granted" start)
string(SUBSTRING "${copying}" ${start} -1 expat)
string(STRIP "${expat}" expat)
string(REPLACE "\n\n" "\n.\n" expat "${expat}")
string(REPLACE "\n" "\n " ZORVANE_EXPAT_TEXT " ${expat}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog COMMENT "Compressing the changelog")
add_custom_target(debian_changelog ALL DEPENDS ${changelog})
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack strips the executables as it installs them; what plain strip leaves, the compiler's notes, goes too.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  foreach(program zorvane zorvane-faces)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZORVANE_GAME_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# There is no mailing address of the team yet: the reserved .invalid domain says so instead of making one up.
set(CPACK_PACKAGE_CONTACT "Zorvane team <team@zorvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven throwing game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A building front with forty windows fills the screen; your victim's face
pops up in one window after another, and you throw banana peels, rotten
eggs, overripe tomatoes and cakes at it before it hides again. Hits earn
points and energy, escapes cost energy, and crates refill the weapon
printed on their label. The five best results are kept.
.
The game speaks Russian and English, as the desktop's language asks. It
comes with zorvane-faces, which makes a set of victim faces from your own
pictures.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the game opens at run time without linking it, so shlibdeps cannot see it: the stand-in for Tahoma, the
# soundfont for the tune, and the synthesiser SDL_mixer loads for MIDI (only a Recommends of the mixer on
# Debian 13, where an install without recommends would leave the tune silent).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, timgm6mb-soundfont, libfluidsynth3")
# The title bar of a window on GNOME's Wayland, which SDL draws through libdecor's plugins: libdecor only
# recommends one, and an SDL installed without recommends leaves the window there with no title bar.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-cairo | libdecor-0-plugin-1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(ZORVANE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZORVANE_HOMEPAGE})
else()
  # Why lintian's warning of AppStream data without a home page is expected, in the place Debian keeps that.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME zorvane)
endif()
include(CPack)
