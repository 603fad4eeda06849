# Takes every file under assets/data into a generated source file, as the assembler includes it byte for byte,
# and the window's icon (one size of the desktop icon in data/icons) into one more.
file(GLOB ZORVANE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*)
set(ZORVANE_EMBED_OUT ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
add_custom_command(
  OUTPUT ${ZORVANE_EMBED_OUT}
  COMMAND ${CMAKE_COMMAND} -DOUT=${ZORVANE_EMBED_OUT} -DDIR=${CMAKE_SOURCE_DIR}/assets/data
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
  DEPENDS ${ZORVANE_ASSET_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
  COMMENT "Embedding assets")

# 64 px: what window managers show in a title bar and a task list without scaling much either way.
set(ZORVANE_WINDOW_ICON ${CMAKE_SOURCE_DIR}/data/icons/hicolor/64x64/apps/org.zorvane.Zorvane.png)
set(ZORVANE_ICON_OUT ${CMAKE_BINARY_DIR}/generated/embedded_icon.cpp)
add_custom_command(
  OUTPUT ${ZORVANE_ICON_OUT}
  COMMAND ${CMAKE_COMMAND} -DOUT=${ZORVANE_ICON_OUT} -DFILE=${ZORVANE_WINDOW_ICON} -DSYMBOL=WindowIcon
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
  DEPENDS ${ZORVANE_WINDOW_ICON} ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
  COMMENT "Embedding the window icon")
set(ZORVANE_EMBEDDED_SOURCES ${ZORVANE_EMBED_OUT} ${ZORVANE_ICON_OUT})
# The assembler reads the files themselves, and the generated text stays the same when only their bytes
# change: so the objects depend on the files too.
set_source_files_properties(${ZORVANE_EMBED_OUT} PROPERTIES OBJECT_DEPENDS "${ZORVANE_ASSET_FILES}")
set_source_files_properties(${ZORVANE_ICON_OUT} PROPERTIES OBJECT_DEPENDS "${ZORVANE_WINDOW_ICON}")
