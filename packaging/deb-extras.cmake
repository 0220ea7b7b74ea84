# Read by cpack once per generator: the .deb also takes the files of the "debian" install
# component, which a plain install leaves out.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${CPACK_CALSUM_BINARY_DIR};calsum;ALL;/" "${CPACK_CALSUM_BINARY_DIR};calsum;debian;/")
endif()
