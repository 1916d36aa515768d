# What `cmake --install` puts where a Linux desktop finds it, under the prefix (/usr/local unless
# told, /usr in the package): the program in bin/, its desktop entry in share/applications/, its
# icons in share/icons/hicolor/ (PNG at the usual sizes, drawn by the build from the game's icon,
# and the page's SVG), and what a software centre shows in share/metainfo/. The game carries its
# rooms, art and sounds in the program, so that is all it reads; its saved progress is the
# player's, in ~/.local/share/brelvonda/, which neither an install nor a removal touches. CPack
# makes a Debian package of the same files (docs/install.md).
include(GNUInstallDirs)

set(app_id org.brelvonda.Brelvonda)
set(desktop_install "${CMAKE_SOURCE_DIR}/src/platform/desktop/install")
set(icon_recipe "${CMAKE_SOURCE_DIR}/src/platform/frontend/icon.json")
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_dir "${CMAKE_BINARY_DIR}/icons")

set(icon_files "")
foreach(size ${icon_sizes})
  list(APPEND icon_files "${icon_dir}/${size}x${size}/apps/${app_id}.png")
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND "${Python3_EXECUTABLE}" "${desktop_install}/make_icons.py" "${icon_recipe}" "${icon_dir}"
          "${app_id}" ${icon_sizes}
  DEPENDS "${desktop_install}/make_icons.py" "${icon_recipe}"
  COMMENT "Drawing the desktop's icons"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})

configure_file("${desktop_install}/${app_id}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml" @ONLY)

install(TARGETS brelvonda RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${desktop_install}/${app_id}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${icon_dir}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${CMAKE_SOURCE_DIR}/src/platform/web/page/icon.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${app_id}.svg")

# The Debian package: `cpack` in the build folder (or `cmake --build BUILD --target package`).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brelvonda)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "The Brelvonda developers <developers@brelvonda.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait puzzle game: pull a ball down, shoot it up, make runs of three")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Coloured balls hang from the top in ten columns and the launcher stands at the\nbottom: pull a column's lowest ball down, shoot it up another column, and make\nruns of three of one colour before the timer pushes the field down. Fifty\nlevels in a relaxed and an arcade mode.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the program links (SDL2, the C++ runtime) as Debian names them, by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
