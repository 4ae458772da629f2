# The browser build (make web, scripts/build-web): the game alone, compiled with
# Emscripten against the libraries scripts/build-web-deps builds from Debian's
# sources (found through PKG_CONFIG_LIBDIR). It links frostline.html, .js, .wasm and
# .data (the data tree, preloaded at /dat); scripts/build-web makes the site of them.
set(WEB_DATA_DIR "" CACHE PATH "The data tree packed into the page")
set(WEB_DATA_STAMP "" CACHE FILEPATH "A file that changes whenever the packed data tree does")
if(NOT IS_DIRECTORY "${WEB_DATA_DIR}")
  message(FATAL_ERROR "WEB_DATA_DIR must name the data tree to pack (scripts/build-web sets it)")
endif()

add_game_library(frostline_core)
file(GLOB GAME_MAIN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/main*.cpp)
add_executable(frostline ${GAME_MAIN_SOURCES})
# Static libraries: what they need in turn (libvorbis and libogg below libvorbisfile) too.
target_link_libraries(frostline PRIVATE frostline_core ${SDL_STATIC_LDFLAGS})
target_compile_options(frostline PRIVATE ${WARNINGS})
set_target_properties(frostline PROPERTIES SUFFIX ".html")

set(WEB_START ${CMAKE_SOURCE_DIR}/src/app/browser_start.js)
target_link_options(frostline PRIVATE
  "SHELL:--preload-file ${WEB_DATA_DIR}@/dat"
  "SHELL:--pre-js ${WEB_START}"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sMINIFY_HTML=0  # the page as written (Debian 3.1.6 cannot run its HTML minifier)
  "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString']"
  # What SDL's browser audio calls in Emscripten's own JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json)
set(WEB_LINK_DEPENDS ${WEB_START} ${WEB_DATA_STAMP})
# The page around the canvas, when the tree has one; else Emscripten's plain page.
if(EXISTS ${CMAKE_SOURCE_DIR}/web/shell.html)
  target_link_options(frostline PRIVATE "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html")
  list(APPEND WEB_LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
endif()
set_target_properties(frostline PROPERTIES LINK_DEPENDS "${WEB_LINK_DEPENDS}")
