# Install rules and the Debian package (make install, make deb).
#
#   bin/frostline, bin/frostline-maptool     the game and the level tool
#   libexec/frostline/frostline-sim          the simulator, a maintainer's tool
#   share/frostline/dat/                      the data tree (FROSTLINE_DATA_FOLDER/dat)
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6
#
# The programs find the data tree from their own folder first, so the tree can be moved.

option(FROSTLINE_SYSTEM_FONT "Link the data tree's font to the system's font package instead of copying it" OFF)
set(FROSTLINE_HOMEPAGE "https://frostline.org/" CACHE STRING "The game's home page, for the AppStream metadata")
set(FROSTLINE_SCREENSHOT_URL "https://frostline.org/screenshots" CACHE STRING
    "Where docs/screenshots is published, for the AppStream metadata")
set(APP_ID org.frostline.Frostline)

install(TARGETS frostline frostline-maptool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS frostline-sim RUNTIME DESTINATION ${FROSTLINE_TOOL_DIR})

# The data tree: the built pictures, sounds and maps, and the shipped lists of
# content/ (never the lists a play left in build/dat).
install(DIRECTORY ${DATA_DIR}/ DESTINATION ${FROSTLINE_DATA_TREE_DIR}
        PATTERN "config" EXCLUDE PATTERN "list" EXCLUDE PATTERN "font" EXCLUDE PATTERN "*.tmp" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/config ${CMAKE_SOURCE_DIR}/content/list
        DESTINATION ${FROSTLINE_DATA_TREE_DIR})
if(FROSTLINE_SYSTEM_FONT)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FROSTLINE_DATA_TREE_DIR}/font\")
    file(CREATE_LINK ${IPA_P_GOTHIC} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FROSTLINE_DATA_TREE_DIR}/font/ipagp.ttf\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${FROSTLINE_DATA_TREE_DIR}/font/ipagp.ttf\")")
else()
  install(FILES ${DATA_DIR}/font/ipagp.ttf DESTINATION ${FROSTLINE_DATA_TREE_DIR}/font)
endif()

# Icons: the heroine's head drawn by the art pipeline, as SVG and PNG sizes.
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(ICON_SIZES 16 22 24 32 48 64 128 256)
set(ICON_OUTPUTS ${ICON_DIR}/scalable/apps/frostline.svg)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_OUTPUTS ${ICON_DIR}/${size}x${size}/apps/frostline.png)
endforeach()
add_custom_command(OUTPUT ${ICON_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art/icon.py ${CMAKE_SOURCE_DIR}/content/art ${ICON_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/icon.py ${CMAKE_SOURCE_DIR}/tools/art/svg.py
          ${CMAKE_SOURCE_DIR}/content/art/heroine/head.svg
  COMMENT "Drawing the application icon"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${ICON_OUTPUTS})
install(DIRECTORY ${ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The desktop entry, the AppStream metadata (screenshots from docs/screenshots) and the man page.
set(FROSTLINE_SCREENSHOTS "")
foreach(shot "title.png|The title menu" "stage1_play.png|Stage 1, freezing an enemy"
             "stage3_play.png|Stage 3" "boss-stage4.png|The stage-4 boss fight"
             "stage_select.png|The stage select with the best times" "clear_time.png|The clear-time screen")
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 file)
  list(GET shot 1 caption)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/docs/screenshots/${file})
    message(FATAL_ERROR "the metadata names docs/screenshots/${file}, which is missing")
  endif()
  set(type "")
  if(file STREQUAL "title.png")
    set(type " type=\"default\"")
  endif()
  string(APPEND FROSTLINE_SCREENSHOTS "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
         "      <image>${FROSTLINE_SCREENSHOT_URL}/${file}</image>\n    </screenshot>\n")
endforeach()
set(FROSTLINE_FIXED_DATA ${CMAKE_INSTALL_PREFIX}/${FROSTLINE_DATA_TREE_DIR})
set(METAINFO ${CMAKE_BINARY_DIR}/dist/${APP_ID}.metainfo.xml)
set(MAN_PAGE ${CMAKE_BINARY_DIR}/dist/frostline.6)
configure_file(${CMAKE_SOURCE_DIR}/dist/${APP_ID}.metainfo.xml.in ${METAINFO} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/frostline.6 ${MAN_PAGE} @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# make deb: configured with the prefix /usr, the game in games/ and the data in share/games/frostline.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frostline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view action game on ice, against the clock")
set(CPACK_PACKAGE_CONTACT "frostline developers <games@frostline.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.20), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libvorbisfile3, fonts-ipafont-gothic, libc6, libstdc++6")
include(CPack)
