# Installs the udev rule, the metainfo and the completions beside the programs and configures
# `cpack -G DEB`: two packages, irx900-cli (the headless programs' "cli" component, which needs
# no display) and irx900 (the window's "desktop" component, which depends on it), described as
# debian/control describes them. The programs, the .desktop file, the icon and the documents
# install from src/app, src/cli and docs.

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

# The packages' fields are debian/control's.
include(${CMAKE_CURRENT_LIST_DIR}/DebianControl.cmake)
irx_control_field("Source: irx900" Maintainer irx_control_maintainer)
irx_control_field("Source: irx900" Section irx_control_section)
irx_control_field("Source: irx900" Homepage irx_control_homepage)
set(IRX_MAINTAINER "${irx_control_maintainer}" CACHE STRING "The package's maintainer field")

set(CPACK_PACKAGE_NAME "irx900")
set(CPACK_PACKAGE_VENDOR "IRX900 Link")
set(CPACK_PACKAGE_CONTACT "${IRX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${IRX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${irx_control_homepage}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it before each package's own synopsis.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli desktop)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME "irx900-cli")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME "irx900")
irx_control_description("Package: irx900-cli" CPACK_COMPONENT_CLI_DESCRIPTION)
irx_control_description("Package: irx900" CPACK_COMPONENT_DESKTOP_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "${irx_control_section}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
irx_control_relations("Package: irx900-cli" Depends CPACK_DEBIAN_CLI_PACKAGE_DEPENDS)
irx_control_relations("Package: irx900" Depends CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS)

include(CPack)
