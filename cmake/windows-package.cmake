# The Windows package: calsum-1.0.0-win64.zip with calsum.exe, the README and what it
# links to (in docs/), the licence, the manual page as plain text and the examples.
install(TARGETS calsum RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
install(FILES ${CALSUM_README_LINKED} DESTINATION docs)
configure_file(${PROJECT_SOURCE_DIR}/docs/calsum.1 ${CMAKE_CURRENT_BINARY_DIR}/docs/calsum.1 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/docs/calsum.1 DESTINATION docs)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    install(FILES LICENSE DESTINATION .)
endif()
install(FILES ${CALSUM_EXAMPLES} DESTINATION examples)

find_program(CALSUM_GROFF groff)
if(CALSUM_GROFF)
    set(manual ${CMAKE_CURRENT_BINARY_DIR}/calsum.txt)
    # Plain ASCII without overstriking, so that any editor shows it.
    add_custom_command(OUTPUT ${manual}
        COMMAND ${CALSUM_GROFF} -man -Tascii -P-cbou ${PROJECT_SOURCE_DIR}/docs/calsum.1 > ${manual}
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/calsum.1)
    add_custom_target(calsum_manual_text ALL DEPENDS ${manual})
    install(FILES ${manual} DESTINATION .)
else()
    message(WARNING "groff not found: the package will lack calsum.txt")
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME calsum-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
