# The Debian package: `make package` (cpack -G DEB) in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tersa)
# No web site, mail address or bug tracker of the project exists yet, so the
# package names none rather than an invented one.
set(CPACK_PACKAGE_VENDOR "Tersa developers")
set(CPACK_PACKAGE_CONTACT "Tersa developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor that cleans forwarded and quoted e-mail text")
set(CPACK_PACKAGE_DESCRIPTION
  "Tersa strips quote markers from the start of every line, rejoins paragraphs
that mail programs broke into short lines, replaces typographic quotes with
plain ones and can re-wrap paragraphs at 80 columns. It is a desktop editor
with find and replace, printing and mail commands, plus tersa-clean, a
command-line companion for pipes and batch use.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
# Library dependencies come from the programs themselves (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TERSA_BUILD_GUI)
  # Qt loads the SVG plugin at run time, so dpkg-shlibdeps cannot see it:
  # without it the editor has no icons.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
  # "Send..." hands the file to the desktop's mail program through xdg-email.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
include(CPack)
