# CPack: a .deb for Debian and Ubuntu and a .tar.gz that runs where it is unpacked (`./package`, or
# `cpack --preset release` after a release build). Both hold what cmake/Install.cmake installs.
set(CPACK_PACKAGE_NAME mergefront)
set(CPACK_PACKAGE_VENDOR "The Mergefront developers")
set(CPACK_PACKAGE_CONTACT "The Mergefront developers <dev@mergefront.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mergefront.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge-and-battle game: merge soldiers, then hold the roads")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Merge soldier stacks on a board laid over a battlefield, then hold the roads against waves of enemies.\n"
       "Single-player, fifty-five levels; the package also carries mergefront-api, the game's API server.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
# The tarball's one top folder is a prefix of its own: bin/, share/.
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries' links do not tell dpkg-shlibdeps: SDL_mixer is opened with dlopen when sound starts
# (engine/backend/mixer_library.cpp), Cairo when the first picture is drawn (game/art/cairo_library.cpp),
# libcurl by the first request to a server (game/net/curl_library.cpp), and the DejaVu fonts are read from
# their Debian folder (engine/backend/text_renderer.cpp). Without them the game runs silent, cannot draw its
# pictures or words, or plays offline. (SDL, SDL_ttf and SDL_image are the window module's links, which
# dpkg-shlibdeps reads from lib/mergefront/mergefront-window.so.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcairo2, libcurl4, fonts-dejavu-core")
# The store and links open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Per generator: the .deb installs into /usr, the tarball keeps its own folder (cmake/PackagePrefix.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagePrefix.cmake)
include(CPack)
