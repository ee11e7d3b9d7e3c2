# Installs the udev rule beside the programs and configures `cpack -G DEB`.
# The programs, the .desktop file and the icon install from src/app and src/cli.

include(GNUInstallDirs)

# udev reads /usr/lib/udev/rules.d; a prefix other than /usr needs the rule copied to
# /etc/udev/rules.d by hand (see the README).
set(IRX_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Where the udev rule goes, relative to the install prefix")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/60-irx900.rules
        DESTINATION ${IRX_UDEV_RULES_DIR})

set(CPACK_PACKAGE_NAME "irx900")
set(CPACK_PACKAGE_VENDOR "IRX900 Link")
set(CPACK_PACKAGE_CONTACT "IRX900 Link developers <irx900-dev@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Links the IRX900 insulation-resistance tester to the PC over its USB cable")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
# The libraries the programs link (Qt, hidapi-hidraw, udev, expat) become the dependencies;
# udev itself is what reads the rule.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "udev")

include(CPack)
