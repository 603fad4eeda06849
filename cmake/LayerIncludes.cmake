# Fails the build when a file includes what its layer may not: SDL, Xlib, libwayland or fontconfig outside
# platform/sdl, or a header of a layer above its own (cmake/LayerIncludesScript.cmake lists what each layer may
# include).
set(ZORVANE_LAYER_FOLDERS app screens assets platform)
set(ZORVANE_LAYER_GLOBS "")
foreach(folder ${ZORVANE_LAYER_FOLDERS})
  list(APPEND ZORVANE_LAYER_GLOBS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE ZORVANE_LAYER_FILES CONFIGURE_DEPENDS ${ZORVANE_LAYER_GLOBS})
string(REPLACE ";" "," ZORVANE_LAYER_FOLDER_LIST "${ZORVANE_LAYER_FOLDERS}")
set(ZORVANE_LAYER_STAMP ${CMAKE_BINARY_DIR}/layer-includes.stamp)
add_custom_command(
  OUTPUT ${ZORVANE_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DFOLDERS=${ZORVANE_LAYER_FOLDER_LIST}
          -DSTAMP=${ZORVANE_LAYER_STAMP} -P ${CMAKE_SOURCE_DIR}/cmake/LayerIncludesScript.cmake
  DEPENDS ${ZORVANE_LAYER_FILES} ${CMAKE_SOURCE_DIR}/cmake/LayerIncludesScript.cmake
  COMMENT "Checking that each layer includes only itself and the layers below it"
  VERBATIM)
add_custom_target(layer_includes ALL DEPENDS ${ZORVANE_LAYER_STAMP})
foreach(layer zorvane_formats zorvane_platform zorvane_embedded zorvane_game)
  add_dependencies(${layer} layer_includes)
endforeach()
