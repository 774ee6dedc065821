# The program as a Linux desktop program: `cmake --install` puts
#   bin/calvoran, bin/calvoran-clocksim
#   share/applications/calvoran.desktop
#   share/icons/hicolor/NxN/apps/calvoran.png
#   share/doc/calvoran/manual/*.html, share/doc/calvoran/README.md
# The build tree gets the same share/ layout beside its own programs, so a program run from the
# build finds its manual as the installed one does (bin/../share/doc/calvoran/manual).
include(GNUInstallDirs)

set(calvoran_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/calvoran)
set(calvoran_build_share ${PROJECT_BINARY_DIR}/share)

file(GLOB calvoran_manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/manual/*)
set(calvoran_manual_copies "")
foreach(page IN LISTS calvoran_manual_pages)
  get_filename_component(name ${page} NAME)
  set(copy ${calvoran_build_share}/doc/calvoran/manual/${name})
  add_custom_command(OUTPUT ${copy}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${copy}
                     DEPENDS ${page} VERBATIM)
  list(APPEND calvoran_manual_copies ${copy})
endforeach()
add_custom_target(calvoran_manual ALL DEPENDS ${calvoran_manual_copies})

install(FILES ${calvoran_manual_pages} DESTINATION ${calvoran_docdir}/manual)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${calvoran_docdir})
install(TARGETS calvoran-clocksim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TARGET calvoran)
  # Programs that show the manual find it in the build tree too.
  foreach(t calvoran test_app test_main)
    if(TARGET ${t})
      add_dependencies(${t} calvoran_manual)
    endif()
  endforeach()

  set(calvoran_icons_stamp ${calvoran_build_share}/icons/hicolor/256x256/apps/calvoran.png)
  add_custom_command(OUTPUT ${calvoran_icons_stamp}
                     COMMAND calvoran-icons ${calvoran_build_share}/icons
                     DEPENDS calvoran-icons VERBATIM)
  add_custom_target(calvoran_icons ALL DEPENDS ${calvoran_icons_stamp})

  install(TARGETS calvoran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/calvoran.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(DIRECTORY ${calvoran_build_share}/icons/hicolor
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)

  # Installs into a scratch prefix and runs the installed program there.
  add_test(NAME install_tree
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/install-tree.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(install_tree PROPERTIES LABELS e2e)
endif()
