# "cpack -G DEB" in the build tree: one package with both binaries, the
# default type files, both manual pages and the batch completion, installed
# under /usr, its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veldraskonit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VELDRASKONIT maintainers <veldraskonit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console and batch program for an EPROM and GAL programmer card")
set(CPACK_PACKAGE_DESCRIPTION
    "Blank-tests, reads, verifies and programs EPROMs (2716 to 27C020, 27C1024) and GALs on the\n"
    "programmer card, or on its built-in virtual card: a full-screen German console (veldraskonit)\n"
    "and a batch program for scripts and production lines (veldraskonit-batch).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# setcap gives the binaries the port access of the real card.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libcap2-bin")
set(CPACK_STRIP_FILES ON)
include(CPack)
