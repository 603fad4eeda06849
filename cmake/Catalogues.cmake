# The message catalogues: po/LANG.po compiled by msgfmt --check into share/locale/LANG/LC_MESSAGES/zorvane.mo,
# in the build tree (where a game run from there finds it beside its executable) and in the installation.
find_program(ZORVANE_MSGFMT msgfmt)
if(NOT ZORVANE_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install gettext (scripts/install-deps.sh)")
endif()
file(GLOB ZORVANE_PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(ZORVANE_MO_FILES "")
foreach(po ${ZORVANE_PO_FILES})
  get_filename_component(lang ${po} NAME_WE)
  set(dir ${CMAKE_BINARY_DIR}/share/locale/${lang}/LC_MESSAGES)
  set(mo ${dir}/zorvane.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${ZORVANE_MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} COMMENT "Compiling the ${lang} message catalogue")
  list(APPEND ZORVANE_MO_FILES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(catalogues ALL DEPENDS ${ZORVANE_MO_FILES})
