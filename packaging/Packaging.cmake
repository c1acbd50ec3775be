# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# What an installed program carries beside itself: its menu entry and its icons, the AppStream
# metadata software centres read, the manual page. Then the Debian package, made with CPack
# by packaging/cpack-deb.sh from the build folder (scripts/package does it all), which alone
# adds the Debian copyright, changelog and lintian overrides: a Debian source package brings
# its own.

include(GNUInstallDirs)
set(HELIX_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HELIX_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# Debian wants the manual page and the changelog compressed with gzip -9n: no name and no time
# stamp in the header, so that the same sources give the same package.
find_program(HELIX_GZIP gzip REQUIRED)
set(helix_compressed)
foreach(fichier helixcalc.1 changelog)
  add_custom_command(OUTPUT ${HELIX_PACKAGING_OUT}/${fichier}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${HELIX_PACKAGING_DIR}/${fichier} ${HELIX_PACKAGING_OUT}/${fichier}
    COMMAND ${HELIX_GZIP} -9nf ${HELIX_PACKAGING_OUT}/${fichier}
    DEPENDS ${HELIX_PACKAGING_DIR}/${fichier}
    VERBATIM)
  list(APPEND helix_compressed ${HELIX_PACKAGING_OUT}/${fichier}.gz)
endforeach()

# The icon in pixels for the desktops that want them: 16 from its own drawing, made for that
# size, 32 and 48 from the full one. Drawn by a tool of the build, without a display.
qt_add_executable(helix_icone_png ${HELIX_PACKAGING_DIR}/icone_png.cpp)
target_link_libraries(helix_icone_png PRIVATE helix_options Qt6::Gui Qt6::Svg)
set(helix_icones)
foreach(taille 16 32 48)
  set(dessin ${PROJECT_SOURCE_DIR}/src/resources/icon.svg)
  if(taille EQUAL 16)
    set(dessin ${PROJECT_SOURCE_DIR}/src/resources/icon16.svg)
  endif()
  set(png ${HELIX_PACKAGING_OUT}/icons/${taille}x${taille}/helixcalc.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HELIX_PACKAGING_OUT}/icons/${taille}x${taille}
    # A sanitizer build would otherwise fail on the platform's own leaks.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:helix_icone_png> ${dessin} ${taille} ${png}
    DEPENDS helix_icone_png ${dessin}
    VERBATIM)
  list(APPEND helix_icones ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps)
endforeach()
add_custom_target(helix_packaging ALL DEPENDS ${helix_compressed} ${helix_icones})

install(FILES ${HELIX_PACKAGING_DIR}/org.example.helixcalc.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HELIX_PACKAGING_OUT}/helixcalc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Only for the package CPack makes (the component is named below): a plain `cmake --install`,
# the one a Debian source package runs, leaves them to the packager.
install(FILES ${HELIX_PACKAGING_DIR}/debian/copyright ${HELIX_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${HELIX_PACKAGING_DIR}/debian/helixcalc.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME helixcalc COMPONENT debian EXCLUDE_FROM_ALL)

# The same sources give the same package: every time stamp in it is SOURCE_DATE_EPOCH, which
# cpack takes from its environment, or else from the last commit as it was when this folder was
# configured (scripts/package sets it from the last commit too).
set(helix_epoch "$ENV{SOURCE_DATE_EPOCH}")
find_package(Git QUIET)
if(helix_epoch STREQUAL "" AND Git_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE helix_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(helix_epoch MATCHES "^[0-9]+$")
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake CONTENT
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${helix_epoch})\nendif()\n")
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME helixcalc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "N0CALL <n0call@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.example.org/n0call)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dimensions of axial-mode helical antennas for radio amateurs")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop calculator, in French, for radio amateurs who build axial-mode
helical antennas fed through a coaxial quarter-wave matching section. Type
the centre frequency, the impedance of the feed cable, the diameter of the
helix wire and of the matching tube, pick the number of turns, and it gives
the twelve dimensions and figures of the antenna: wire, turn diameter and
spacing, reflector, impedance, gain, beam width, lengths and the impedances
of the matching section.

The results print as a one-page sheet on the default printer, or into a PDF
file when there is no printer. Drawings of the antenna and of the matching
section and charts of the gain and of the beam width come with it.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps. Beside them, what it loads without
# linking: libcups, opened at the first print; Qt's French translations for the buttons of its
# message boxes; the Liberation fonts whose metrics the captions are sized for; the SVG icon
# engine that draws the buttons' pictures and the window's icon, in qt6-svg-plugins since
# Qt 6.5 (Debian 13) and in the library's own package before (Debian 12, which has no
# qt6-svg-plugins: apt takes the second choice there).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libcups2, qt6-translations-l10n, fonts-liberation, qt6-svg-plugins | libqt6svg6 (<< 6.5)")
set(CPACK_STRIP_FILES ON)
# Control files and folders with the modes Debian expects (lintian checks them).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# One package: the files every install gets, then the Debian ones.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/" "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
include(CPack)
