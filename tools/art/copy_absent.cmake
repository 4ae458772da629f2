# Copies every file of SOURCE_DIR into DEST_DIR unless DEST_DIR already has a
# file of that name (the game's saved settings and lists are never overwritten).
# usage: cmake -DSOURCE_DIR=... -DDEST_DIR=... -P copy_absent.cmake
file(GLOB sources ${SOURCE_DIR}/*)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  if(NOT EXISTS ${DEST_DIR}/${name})
    file(COPY ${source} DESTINATION ${DEST_DIR})
    message(STATUS "data: new ${DEST_DIR}/${name}")
  endif()
endforeach()
