# Installs the udev rule, the metainfo and the completions beside the programs and configures
# `cpack -G DEB`: two packages, irx900-cli (the headless programs' "cli" component, which needs
# no display) and irx900 (the window's "desktop" component, which depends on it). The programs,
# the .desktop file, the icon and the documents install from src/app, src/cli and docs.

include(GNUInstallDirs)

# udev reads /usr/lib/udev/rules.d; a prefix other than /usr needs the rule copied to
# /etc/udev/rules.d by hand (see the README).
set(IRX_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING
    "Where the udev rule goes, relative to the install prefix")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/60-irx900.rules
        DESTINATION ${IRX_UDEV_RULES_DIR} COMPONENT cli)

# Software centres list the program from its metainfo.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/irx900.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME org.example.irx900link.irx900.metainfo.xml COMPONENT desktop)

# The shells' completions, where bash-completion and Debian's zsh look for them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/irx900-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME irx900-cli
        COMPONENT cli)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/irx900.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME irx900
        COMPONENT desktop)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/_irx900-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT cli)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/_irx900
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT desktop)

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

This package holds the window irx900 and the drawing of reports, charts and
PDF records for irx900-cli.]=])
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli desktop)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME "irx900-cli")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME "irx900")
set(CPACK_COMPONENT_CLI_DESCRIPTION [=[headless logger for the IRX900 insulation-resistance tester
irx900-cli records the IRX900 handheld insulation-resistance tester's readings
through its USB cable without a display (over SSH, from cron, as a service),
converts table files, finds insulation tests (R(1 min), DAR, PI, a verdict by
IEEE Std 43) and files them per asset in a history (SQLite or PostgreSQL).
It needs no display libraries; the irx900 package adds reports and charts.
A udev rule lets the user at the seat and the group plugdev open the cable.]=])
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
# The libraries the programs link (Qt, hidapi-hidraw, udev, expat) become the dependencies;
# udev itself is what reads the rule.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin (loaded, not linked) and the metric-compatible fonts its
# design sizes were measured in.
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "udev")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS
    "irx900-cli (= ${PROJECT_VERSION}), qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION "electronics")

include(CPack)
