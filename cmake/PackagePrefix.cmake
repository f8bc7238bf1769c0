# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE in cmake/Package.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
