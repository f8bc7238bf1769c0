# What `cmake --install` puts where, in the layout of a Linux prefix (/usr, /usr/local, ~/.local or an
# unpacked tarball): the game finds its resources from its binary in this layout (engine/core/resources.cpp).
include(GNUInstallDirs)

# The day of the release named in the metainfo and the man page; moves with PROJECT_VERSION.
set(MF_RELEASE_DATE 2027-01-03)

# mergefront-api, its unit and its manual page: tools/api_server/CMakeLists.txt.
install(TARGETS mergefront RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window host, opened by the game from ../lib/mergefront/ beside its binary (engine/backend/README.md,
# "The window host"): a private module, so in lib/mergefront under every prefix, not the multiarch folder.
install(TARGETS mergefront_window LIBRARY DESTINATION lib/mergefront)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mergefront/resources)

# The icon drawn by the game's art kit at the sizes of the hicolor theme, at build time.
set(MF_ICON_SIZES 16 32 48 64 128 256 512)
set(icon_theme ${PROJECT_BINARY_DIR}/icons/hicolor)
set(icon_files)
foreach(size ${MF_ICON_SIZES})
    list(APPEND icon_files ${icon_theme}/${size}x${size}/apps/mergefront.png)
endforeach()
# Leak reports of the sanitised build would fail the build for what Cairo keeps until the process ends.
add_custom_command(OUTPUT ${icon_files}
                   COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                           $<TARGET_FILE:app_icon> ${icon_theme} ${MF_ICON_SIZES}
                   DEPENDS app_icon
                   COMMENT "Drawing the game's icon at the hicolor sizes")
add_custom_target(mergefront_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_theme}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/com.mergefront.game.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/com.mergefront.game.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/com.mergefront.game.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/com.mergefront.game.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${PROJECT_SOURCE_DIR}/docs/man/mergefront.6 ${PROJECT_BINARY_DIR}/man/mergefront.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/man/mergefront.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
