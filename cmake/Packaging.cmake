# Installs the udev rule beside the programs and configures `cpack -G DEB`.
# The programs, the .desktop file and the icon install from src/app and src/cli.

include(GNUInstallDirs)

# udev reads /usr/lib/udev/rules.d; a prefix other than /usr needs the rule copied to
# /etc/udev/rules.d by hand (see the README).
set(IRX_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Where the udev rule goes, relative to the install prefix")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/60-irx900.rules
        DESTINATION ${IRX_UDEV_RULES_DIR})

# Software centres list the program from its metainfo.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/irx900.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.example.irx900link.irx900.metainfo.xml)

# The shells' completions, where bash-completion and Debian's zsh look for them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/irx900-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME irx900-cli)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/irx900.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME irx900)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/_irx900-cli
              ${PROJECT_SOURCE_DIR}/packaging/completions/_irx900
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

set(CPACK_PACKAGE_NAME "irx900")
set(CPACK_PACKAGE_VENDOR "IRX900 Link")
set(IRX_MAINTAINER "IRX900 Link maintainers <maintainers@irx900-link.example.org>" CACHE STRING
    "The package's maintainer field")
set(CPACK_PACKAGE_CONTACT "${IRX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${IRX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "link for the IRX900 insulation-resistance tester")
# CPack makes the lines the control file's extended description (a blank line becomes " .").
set(CPACK_PACKAGE_DESCRIPTION [=[IRX900 Link reads the IRX900 handheld insulation-resistance tester through
its USB HID-to-UART cable. It shows a replica of the meter's display, records
the readings into a table under a recording policy (record limit, sampling
interval, repeat filter), saves the table as text, XML, CSV or XLSX, prints it
as a paged report and plots it as a trend chart in real units.

The package holds the window irx900, the headless irx900-cli (record, convert,
report, chart, capture) and a udev rule that lets the user at the seat open the
cable.]=])
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
# The libraries the programs link (Qt, hidapi-hidraw, udev, expat) become the dependencies;
# udev itself is what reads the rule.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin (loaded, not linked) and the metric-compatible fonts its
# design sizes were measured in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "udev, qt6-qpa-plugins, fonts-liberation2")

include(CPack)
