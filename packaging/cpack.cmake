# The Debian package of the installed program (cmake/install.cmake):
# scripts/package builds it. The shared-library dependencies come from
# dpkg-shlibdeps (libfbclient2, Qt 6, libxml2, libxslt1.1, ICU, zlib, the
# C++ runtime); the rest is what the program loads without linking it: the
# embedded engine and its plugins, and the fonts the printouts name.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marvenic)
set(CPACK_PACKAGE_VENDOR Marvenic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Marvenic <support@marvenic.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Directory of companies with search, notes and printing")
set(CPACK_PACKAGE_DESCRIPTION
  "Marvenic is a viewer for a directory of companies that comes with its data:\n"
  "browse the companies by topic or index, read their cards, search with\n"
  "conditions, keep selections and notes, print envelopes, labels, cards and\n"
  "tables. Russian and English interface; demo catalogues included.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/marvenic)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core, fonts-liberation")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The program folder under /opt, its desktop files under /usr.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
