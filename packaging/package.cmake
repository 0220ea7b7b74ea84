# Installation and the packages cpack makes: a .deb laid out as Debian expects (compressed
# man page and changelog, copyright file, examples) and a .tar.gz of the same files.
include(GNUInstallDirs)

set(CALSUM_PACKAGE_MAINTAINER "The CalSum developers <developers@calsum.invalid>"
    CACHE STRING "Maintainer field of the .deb (name <address>)")
set(CALSUM_DEBIAN_REVISION 1 CACHE STRING "Debian revision of the .deb version")
set(CALSUM_PACKAGE_VERSION "${PROJECT_VERSION}-${CALSUM_DEBIAN_REVISION}")

# The licence text once more, in the copyright file's format: indented, blank lines as ".".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE CALSUM_LICENSE_TEXT)
string(FIND "${CALSUM_LICENSE_TEXT}" "Permission" start)
string(SUBSTRING "${CALSUM_LICENSE_TEXT}" ${start} -1 CALSUM_LICENSE_TEXT)
string(STRIP "${CALSUM_LICENSE_TEXT}" CALSUM_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" CALSUM_LICENSE_TEXT "${CALSUM_LICENSE_TEXT}")
string(REPLACE "\n" "\n " CALSUM_LICENSE_TEXT " ${CALSUM_LICENSE_TEXT}")

# Made at configure time, so that installing never needs more than the program built.
set(doc ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/docs/calsum.1 ${doc}/calsum.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${doc}/changelog.Debian @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${doc}/copyright @ONLY)
find_program(CALSUM_GZIP gzip REQUIRED)
# -n: no name or time stamp inside, so the same sources give the same bytes.
execute_process(COMMAND ${CALSUM_GZIP} -9nkf calsum.1 changelog.Debian
                WORKING_DIRECTORY ${doc} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on the man page and the changelog")
endif()

install(TARGETS calsum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${doc}/calsum.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${doc}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What the README links to, where its links lead.
install(FILES ${CALSUM_README_LINKED} ${doc}/calsum.1 DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${CALSUM_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# Only for the .deb (see deb-extras.cmake).
install(FILES ${doc}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION share/lintian/overrides
        RENAME calsum COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME calsum)
set(CPACK_PACKAGE_VENDOR "The CalSum developers")
set(CPACK_PACKAGE_CONTACT "${CALSUM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters, as the control file wants them.
set(CPACK_PACKAGE_DESCRIPTION "\
CalSum reads the activity log of an Opus 1.0x bulletin-board system and turns
a period of it, typically a week, into two plain-text reports for the board's
operator.

The user report has one row per caller (minutes, calls this period and to
date, average call length, downloads, uploads, custom welcomes, net charges),
the board's totals, every uploaded file with its uploader and the files each
caller downloaded. The system report shows the use of the board per hour of
the day as two bar graphs, availability and utilisation, call and transfer
totals, the busiest hour, and tables of every downloaded and uploaded file
with counts per transfer protocol.

Either report can be laid out as a bulletin for display on the board itself,
with shorter pages and AVATAR colour codes. From the same figures CalSum also
writes the statistics as JSON for other tools and as a self-contained web page
with charts for the board's web site, keeps a history of the board's periods,
and has a viewer that shows a report or bulletin on a terminal as callers see
it. Logs may be compressed with gzip or read from standard input; examples for
cron and a systemd timer are included.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CALSUM_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb-extras.cmake)
set(CPACK_CALSUM_BINARY_DIR ${PROJECT_BINARY_DIR})
include(CPack)
