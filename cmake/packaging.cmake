# What a desktop needs besides the program: the man page, the icon and the .desktop file, their
# install rules, and the Debian package `cpack -G DEB` makes from them (docs/packaging.md).

find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ORV_PACKAGE_SUMMARY "a file and clipboard manager of the Windows 3.x desktop")
set(orv_packaging_out ${CMAKE_BINARY_DIR}/packaging)

# The man page is made from the very text `orvantex --help` prints.
set(orv_help_text ${PROJECT_SOURCE_DIR}/packaging/orvantex-help.txt)
add_custom_command(
  OUTPUT ${orv_packaging_out}/orvantex.1 ${orv_packaging_out}/orvantex.1.gz
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make-man-page.py ${orv_help_text}
          ${orv_packaging_out}/orvantex.1 --version ${PROJECT_VERSION} --summary ${ORV_PACKAGE_SUMMARY}
  COMMAND gzip -9 -n -f -k ${orv_packaging_out}/orvantex.1
  DEPENDS ${orv_help_text} ${PROJECT_SOURCE_DIR}/scripts/make-man-page.py
  COMMENT "Making the man page orvantex.1"
  VERBATIM)

# The icon is the program's own 32 x 32 icon, enlarged crisply for the sizes desktops ask for.
set(orv_icon_source ${PROJECT_SOURCE_DIR}/resources/icons/program.png)
set(orv_icon_sizes 32 64 128 256)
set(orv_icons)
foreach(size ${orv_icon_sizes})
  set(icon ${orv_packaging_out}/icons/${size}x${size}/orvantex.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${orv_packaging_out}/icons/${size}x${size}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make-desktop-icon.py ${orv_icon_source}
            ${icon} --size ${size}
    DEPENDS ${orv_icon_source} ${PROJECT_SOURCE_DIR}/scripts/make-desktop-icon.py
    VERBATIM)
  list(APPEND orv_icons ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

add_custom_target(orvantex_packaging_files ALL
  DEPENDS ${orv_packaging_out}/orvantex.1 ${orv_packaging_out}/orvantex.1.gz ${orv_icons})

install(TARGETS orvantex RUNTIME DESTINATION bin)
install(FILES ${orv_packaging_out}/orvantex.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/orvantex.desktop DESTINATION share/applications)

# `cmake --install` and cpack then build only what they install, not every test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME orvantex)
set(CPACK_PACKAGE_VENDOR "The Orvantex developers")
set(CPACK_PACKAGE_CONTACT "The Orvantex developers <orvantex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orvantex, ${ORV_PACKAGE_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "Orvantex copies, moves, deletes, renames and compares files and \
keeps a history of the clipboard, on a Windows 3.x desktop of its own whose drives are folders of \
this computer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps; the fonts are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xfonts-base, xfonts-75dpi, xfonts-100dpi, fonts-liberation")
include(CPack)
