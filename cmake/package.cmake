# Debian package of the installed files: cpack -G DEB in the build directory.
# Depends comes from the shared libraries the programs use (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME marlog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trace and maintenance utility for ISDN adapters")
set(CPACK_PACKAGE_DESCRIPTION
  "marlog interprets the debug records of an ISDN adapter family's maintenance driver\n(adapter trace, Q.931, supplementary services, CAPI 2.0, PPP, WAN miniport),\ncaptures them, scans crash dumps and shows a live table of line states.\nIncludes qvmaint, a stand-in maintenance driver.")
if(NOT CPACK_PACKAGE_CONTACT)
  set(CPACK_PACKAGE_CONTACT "marlog maintainers <marlog@example.org>")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The capture interface in Wireshark (a link in its extcap folder).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wireshark | tshark")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
