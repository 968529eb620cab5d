# `cpack` in the build folder makes a Debian package of what `cmake --install` installs: the game
# under /usr, its dependencies found by dpkg-shlibdeps from the libraries the program links, plus
# the GL drivers it opens at run time.
set(TAVRIN_PACKAGE_MAINTAINER "Tavrin developers <tavrin@example.org>"
    CACHE STRING "The Maintainer field of the .deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VERSION ${TAVRIN_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAVRIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chocolate store game")
set(CPACK_PACKAGE_DESCRIPTION
    "A 3D shop game: walk a character through a chocolate store, carry goods to the display tables, serve the customers at the counters and spend the money on the next part of the store.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens EGL and the Mesa drivers itself, so the linked libraries do not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri")
include(CPack)
