# Reads debian/control and debian/changelog for CPack: debian/control describes both packages
# for dpkg-buildpackage, and CPack takes the descriptions, the maintainer, the home page and the
# dependencies the libraries do not bring from there, so that both ways build the same
# packages. The version is the project's, and debian/changelog's latest entry must name it.

set(irx_control_file ${PROJECT_SOURCE_DIR}/debian/control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${irx_control_file} ${PROJECT_SOURCE_DIR}/debian/changelog)
file(READ ${irx_control_file} irx_control_text)

# The value of FIELD in the control file's paragraph that holds the line HEADER
# ("Package: irx900"), continuation lines as they stand (each starts with a space).
function(irx_control_field header field out)
    string(FIND "${irx_control_text}" "\n${header}\n" at)
    if(at EQUAL -1)
        string(FIND "${irx_control_text}" "${header}\n" at)
        if(NOT at EQUAL 0)
            message(FATAL_ERROR "debian/control has no paragraph with \"${header}\"")
        endif()
    endif()
    string(SUBSTRING "${irx_control_text}" ${at} -1 paragraph)
    string(STRIP "${paragraph}" paragraph)
    string(FIND "${paragraph}" "\n\n" paragraph_end)
    string(SUBSTRING "${paragraph}" 0 ${paragraph_end} paragraph)
    if(NOT "\n${paragraph}\n" MATCHES "\n${field}:[ ]*([^\n]*(\n[ \t][^\n]*)*)\n")
        message(FATAL_ERROR "debian/control's \"${header}\" has no ${field}")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The relations of FIELD that name packages: the substitution variables dpkg-gencontrol fills
# (${shlibs:Depends}, ${misc:Depends}) are CPack's shlibdeps or nothing, and ${binary:Version}
# is the project's version.
function(irx_control_relations header field out)
    irx_control_field("${header}" "${field}" value)
    string(REPLACE [=[${binary:Version}]=] "${PROJECT_VERSION}" value "${value}")
    string(REGEX REPLACE "[\n\t ]+" " " value "${value}")
    string(REPLACE "," ";" items "${value}")
    set(relations)
    foreach(item IN LISTS items)
        string(STRIP "${item}" item)
        if(item AND NOT item MATCHES "^[$]")
            list(APPEND relations "${item}")
        endif()
    endforeach()
    list(JOIN relations ", " relations)
    set(${out} "${relations}" PARENT_SCOPE)
endfunction()

# A package's description as plain lines (synopsis, then the paragraphs with an empty line
# between them), which CPack turns into the control file's form again.
function(irx_control_description header out)
    irx_control_field("${header}" Description value)
    string(REPLACE "\n " "\n" value "${value}")
    string(REPLACE "\n.\n" "\n\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog irx_changelog_top LIMIT_COUNT 1)
if(NOT irx_changelog_top MATCHES "^irx900 \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "debian/changelog's latest entry (${irx_changelog_top}) is not for "
                        "version ${PROJECT_VERSION}: add one (dch -v ${PROJECT_VERSION})")
endif()
