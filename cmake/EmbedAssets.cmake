# Turns every file under assets/data into a byte array in a generated source file.
file(GLOB ZORVANE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/data/*)
set(ZORVANE_EMBED_OUT ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
add_custom_command(
  OUTPUT ${ZORVANE_EMBED_OUT}
  COMMAND ${CMAKE_COMMAND} -DOUT=${ZORVANE_EMBED_OUT} -DDIR=${CMAKE_SOURCE_DIR}/assets/data
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
  DEPENDS ${ZORVANE_ASSET_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedAssetsScript.cmake
  COMMENT "Embedding assets")
set(ZORVANE_EMBEDDED_SOURCES ${ZORVANE_EMBED_OUT})
