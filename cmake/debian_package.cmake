# "cpack -G DEB" in the build tree: one package with both binaries, the
# default type files, both manual pages and the batch completion, installed
# under /usr, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldraskonit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(VK_PACKAGE_MAINTAINER "VELDRASKONIT maintainers <maintainers@users.noreply.c-seed-1e38507d.example>")
set(CPACK_PACKAGE_CONTACT "${VK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console and batch program for an EPROM and GAL programmer card")
# One string, lines under 80 columns: a CMake list would put ";" into them.
set(CPACK_PACKAGE_DESCRIPTION "Blank-tests, reads, verifies and programs EPROMs (2716 to 27C020, 27C1024)
and GALs on the programmer card, or on its built-in virtual card: a
full-screen German console (veldraskonit) and a batch program for scripts
and production lines (veldraskonit-batch).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# setcap gives the binaries the port access of the real card.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libcap2-bin")
set(CPACK_STRIP_FILES ON)

# What Debian asks of every package's documentation: the copyright file and
# the changelog, compressed as the manual pages are (man/CMakeLists.txt).
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
                   DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
include(CPack)
