# The Debian package: `cpack -G DEB` in the build folder after a build makes trimora_<version>_<arch>.deb
# of everything `cmake --install` puts in place (both programs, the launcher entry, the icons, the
# scheme file type and the manual in its three languages), installed under /usr. Its dependencies are found by
# dpkg-shlibdeps from the libraries the programs link (Qt 6, the C++ runtime), so they follow the
# Qt packages of the system the package is built on.
set(CPACK_PACKAGE_NAME trimora)
set(CPACK_PACKAGE_VENDOR "Trimora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Guillotine cutting planner for stock sheets")
set(CPACK_PACKAGE_DESCRIPTION
    "Trimora plans the cutting of rectangular stock sheets into rectangular pieces with guillotine \
cuts: it searches for low-waste cutting schemes, lets the user edit sheets by hand, prints one page \
per sheet with its cut list and keeps the job in a scheme file. Includes trimora-cli, which plans \
from the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trimora developers <trimora@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The file type and the launcher entry take effect through these packages' dpkg triggers; the
# Qt platform plugin is needed to open a window at all on a desktop without it, and Qt's own
# translations give its dialogs (files, printing, message-box buttons) the program's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
