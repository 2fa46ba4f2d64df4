# What `cmake --install` puts where, and the Debian package made from the same rules
# (`cpack -G DEB`). Included from the top-level CMakeLists.txt after the targets exist.
include(GNUInstallDirs)

set(TESSALY_APP_ID com.kestrow.Tessaly)
set(TESSALY_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tessaly)
set(TESSALY_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tessaly)

# Games have their own folder on the PATH, beside bin/, as Debian's policy and the FHS have it.
set(TESSALY_INSTALL_GAMESDIR games CACHE PATH
    "Where tessaly and tessaly-map go, under the prefix (bin where the PATH holds no games folder)")
if(IS_ABSOLUTE ${TESSALY_INSTALL_GAMESDIR})
    set(TESSALY_FULL_GAMESDIR ${TESSALY_INSTALL_GAMESDIR})
else()
    set(TESSALY_FULL_GAMESDIR ${CMAKE_INSTALL_PREFIX}/${TESSALY_INSTALL_GAMESDIR})
endif()

# The game itself is not on the PATH: started directly it would look for resources/ in whatever
# directory it was started from. The launcher in games/ starts it where its paths resolve.
install(TARGETS tessaly RUNTIME DESTINATION ${TESSALY_GAME_DIR})
# The level makers' tool goes beside the launcher, so that a games package has nothing in bin/.
install(TARGETS tessaly-map RUNTIME DESTINATION ${TESSALY_INSTALL_GAMESDIR})

# The launcher finds the game and its files relative to itself, so the paths it carries are
# relative ones: a DESTDIR install or a moved prefix keeps working.
file(RELATIVE_PATH LAUNCHER_TO_GAME ${TESSALY_FULL_GAMESDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tessaly/tessaly)
file(RELATIVE_PATH LAUNCHER_TO_DATA ${TESSALY_FULL_GAMESDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tessaly)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessaly.in ${PROJECT_BINARY_DIR}/packaging/tessaly @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/tessaly DESTINATION ${TESSALY_INSTALL_GAMESDIR})

# Images, font (with its licence beside it), music, sound effects and levels, laid out as the
# game reads them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${TESSALY_DATA_DIR})

# Man pages and changelogs go compressed, as Debian has them: gzip -n keeps the time stamp out, so
# an unchanged file gives an unchanged package.
function(tessaly_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source} VERBATIM)
    set_property(GLOBAL APPEND PROPERTY TESSALY_GZIPPED ${output})
endfunction()

set(TESSALY_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessaly)
# The licences in the form Debian reads them: the game under MIT, the font under the OFL.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${TESSALY_DOC_DIR})
tessaly_gzip(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TESSALY_DOC_DIR})
# The pages name the version in their footer: the project's, filled in here.
foreach(page tessaly.6 tessaly-map.1)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/man/${page} ${PROJECT_BINARY_DIR}/packaging/man/${page}
                   @ONLY)
    tessaly_gzip(${PROJECT_BINARY_DIR}/packaging/man/${page} ${PROJECT_BINARY_DIR}/packaging/${page}.gz)
    string(REGEX MATCH "[0-9]$" section ${page})
    install(FILES ${PROJECT_BINARY_DIR}/packaging/${page}.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
# The packaging's own changelog and lintian's overrides belong to the .deb alone: CPack installs
# them, `cmake --install` does not.
tessaly_gzip(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian
             ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
configure_file(${CMAKE_CURRENT_LIST_DIR}/DebianOnly.cmake.in
               ${PROJECT_BINARY_DIR}/packaging/DebianOnly.cmake @ONLY)
get_property(gzipped GLOBAL PROPERTY TESSALY_GZIPPED)
add_custom_target(gzipped-docs ALL DEPENDS ${gzipped})

# The menu entry and the metainfo as po/ translated them.
install(FILES ${TESSALY_TRANSLATED_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${TESSALY_TRANSLATED_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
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
set(CPACK_PACKAGE_CONTACT "Kestrow <tessaly@kestrow.com>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kestrow.com/tessaly/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile puzzle game: walk a dark maze before your light runs out")
# The summary is the package's synopsis line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessaly is a single-player 2D tile puzzle game. Walk a maze from the start
pad to the finish in the dark, carrying a light that drains as you go; pick
up flames for more light and jump through portals. A level editor is built in.")
# Tessaly is the upstream and this packaging its first Debian revision of each version, so the
# package's version is the project's with -1 after it, and it carries both changelogs.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/DebianOnly.cmake)
include(CPack)
