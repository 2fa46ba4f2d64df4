# What `cmake --install` puts where, and the Debian package made from the same rules
# (`cpack -G DEB`). Included from the top-level CMakeLists.txt after the targets exist.
include(GNUInstallDirs)

set(TESSALY_APP_ID com.kestrow.Tessaly)
set(TESSALY_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tessaly)
set(TESSALY_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessaly)

# The game itself is not on the PATH: started directly it would look for resources/ in whatever
# directory it was started from. The launcher in bin/ starts it where its paths resolve.
install(TARGETS tessaly RUNTIME DESTINATION ${TESSALY_GAME_DIR})
install(TARGETS tessaly-map RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What `tessaly-map solve` runs; it finds it there, relative to itself.
install(TARGETS tessaly-map-solve RUNTIME DESTINATION ${TESSALY_GAME_DIR})

# The launcher finds the game and its files relative to itself, so the paths it carries are
# relative ones: a DESTDIR install or a moved prefix keeps working.
file(RELATIVE_PATH LAUNCHER_TO_GAME ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tessaly/tessaly)
file(RELATIVE_PATH LAUNCHER_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tessaly)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessaly.in ${PROJECT_BINARY_DIR}/packaging/tessaly @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/tessaly DESTINATION ${CMAKE_INSTALL_BINDIR})

# Images, font (with its licence beside it), music and levels, laid out as the game reads them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${TESSALY_DATA_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessaly)
# Man pages go compressed, as Debian has them: gzip -n keeps the time stamp out, so an unchanged
# page gives an unchanged package.
foreach(page tessaly.6 tessaly-map.1)
    set(compressed ${PROJECT_BINARY_DIR}/packaging/${page}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_CURRENT_LIST_DIR}/man/${page} ${compressed}
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man/${page} VERBATIM)
    list(APPEND TESSALY_MAN_PAGES ${compressed})
    string(REGEX MATCH "[0-9]$" section ${page})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(man-pages ALL DEPENDS ${TESSALY_MAN_PAGES})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TESSALY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TESSALY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tessaly-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TESSALY_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/tessaly.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${TESSALY_APP_ID}.svg)

# The Debian package. Its library dependencies are read off the binaries by dpkg-shlibdeps, so
# they name the Debian runtime packages of SDL2 and its image, ttf and mixer libraries. The font
# ships inside, next to its licence, where the game looks for it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VENDOR Kestrow)
set(CPACK_PACKAGE_CONTACT Kestrow)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile puzzle game: walk a dark maze before your light runs out")
# The summary is the package's synopsis line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessaly is a single-player 2D tile puzzle game. Walk a maze from the start
pad to the finish in the dark, carrying a light that drains as you go; pick
up flames for more light and jump through portals. A level editor is built in.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
