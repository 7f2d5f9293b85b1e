# The Debian package of the tool: what `cmake --install` puts in place (the executable, its man
# page, the README), under /usr. Its dependencies are the libraries the executable links, as
# dpkg-shlibdeps finds them, and what it loads or reads at run time without linking: the
# Firebird client and a font with Arial's metrics.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pedidopdf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Purchase orders from a Firebird database as one A4 PDF")
set(CPACK_PACKAGE_DESCRIPTION
    "pedidopdf reads a supplier's purchase orders from the Firebird order database, one by its number or all of one day, and writes them as one A4 PDF document with embedded fonts.")
set(CPACK_PACKAGE_CONTACT "pedidopdf developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfbclient2, fonts-liberation2 | fonts-liberation")
include(CPack)
