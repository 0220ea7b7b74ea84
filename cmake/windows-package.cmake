# The Windows package: calsum-1.0.0-win64.zip with calsum.exe, the README and what it
# links to (in docs/), the licence, the manual page as plain text and the examples, with
# the scheduled task beside the Linux ones. Every text file has CR LF line ends.
include(${CMAKE_CURRENT_LIST_DIR}/crlf.cmake)
set(crlf ${CMAKE_CURRENT_BINARY_DIR}/crlf)

# The copy of a source text file that the zip holds; made again when the file changes.
function(calsum_install_crlf source destination)
    get_filename_component(name ${source} NAME)
    calsum_crlf_copy(${PROJECT_SOURCE_DIR}/${source} ${crlf}/${destination}/${name})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/${source})
    install(FILES ${crlf}/${destination}/${name} DESTINATION ${destination})
endfunction()

install(TARGETS calsum RUNTIME DESTINATION .)
calsum_install_crlf(README.md .)
foreach(linked ${CALSUM_README_LINKED})
    if(linked MATCHES "\\.png$")
        install(FILES ${linked} DESTINATION docs)
    else()
        calsum_install_crlf(${linked} docs)
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/docs/calsum.1 ${CMAKE_CURRENT_BINARY_DIR}/docs/calsum.1 @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/docs/calsum.1 DESTINATION docs)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    calsum_install_crlf(LICENSE .)
endif()
foreach(example ${CALSUM_EXAMPLES} examples/calsum-task.cmd)
    calsum_install_crlf(${example} examples)
endforeach()

find_program(CALSUM_GROFF groff)
if(CALSUM_GROFF)
    set(manual ${CMAKE_CURRENT_BINARY_DIR}/calsum.txt)
    # Plain ASCII without overstriking, so that any editor shows it.
    add_custom_command(OUTPUT ${manual}
        COMMAND ${CALSUM_GROFF} -man -Tascii -P-cbou ${PROJECT_SOURCE_DIR}/docs/calsum.1 > ${manual}.lf
        COMMAND ${CMAKE_COMMAND} -DIN=${manual}.lf -DOUT=${manual}
                -P ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/calsum.1 ${CMAKE_CURRENT_LIST_DIR}/crlf.cmake)
    add_custom_target(calsum_manual_text ALL DEPENDS ${manual})
    install(FILES ${manual} DESTINATION .)
else()
    message(WARNING "groff not found: the package will lack calsum.txt")
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME calsum-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
