# SPDX-FileCopyrightText: 2026 N0CALL <n0call@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# What an installed program carries beside itself, its menu entry and its icon: the AppStream
# metadata software centres read, the manual page, the copyright and the changelog. Then the
# Debian package, made by `cpack -G DEB` in the build folder (scripts/package does it all).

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
add_custom_target(helix_packaging ALL DEPENDS ${helix_compressed})

install(FILES ${HELIX_PACKAGING_DIR}/org.example.helixcalc.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HELIX_PACKAGING_OUT}/helixcalc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${HELIX_PACKAGING_DIR}/copyright ${HELIX_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# The libraries the program links come from dpkg-shlibdeps (the Qt SVG library among them,
# whose package also holds the SVG icon engine the buttons' icons need). Beside them, what it
# loads without linking: libcups, opened at the first print; Qt's French translations for the
# buttons of its message boxes; the Liberation fonts whose metrics the captions are sized for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2, qt6-translations-l10n, fonts-liberation")
set(CPACK_STRIP_FILES ON)
# Control files and folders with the modes Debian expects (lintian checks them).
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
