# `cmake --install` and `cpack -G DEB`: the game binary, its desktop entry, its icons in the
# hicolor theme and its AppStream metadata. Nothing else: no tests, benchmarks or web files.
if(EMSCRIPTEN OR NOT TARGET tiltyard)
  return()
endif()

include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The same drawing as the web app's icons, at the sizes an icon theme looks for.
set(TY_ICON_SIZES 16 32 48 64 128 256 512)
set(TY_HICOLOR_ICONS)
foreach(size IN LISTS TY_ICON_SIZES)
  list(APPEND TY_HICOLOR_ICONS ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/tiltyard.png)
endforeach()
add_custom_command(OUTPUT ${TY_HICOLOR_ICONS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-icons.py --hicolor ${CMAKE_BINARY_DIR}/icons
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-icons.py
  COMMENT "Drawing the desktop icons")
add_custom_target(tiltyard_desktop_icons ALL DEPENDS ${TY_HICOLOR_ICONS})

install(TARGETS tiltyard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tiltyard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.tiltyard.tiltyard.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# A Debian package of the same files; dpkg-shlibdeps finds the libraries it needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tiltyard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The tiltyard developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jousting arcade game decided by rapid tapping")
set(CPACK_PACKAGE_DESCRIPTION
    "A knight rides down a road with a nine-segment lance, throws spears at what blocks the\nlane, collects coins and shields, and wins the joust at the end by rapid tapping.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The tiltyard developers <tiltyard@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a GL driver; the headless game does not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
include(CPack)
