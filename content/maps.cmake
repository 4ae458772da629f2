# Block maps: copied as they are into the data tree.
file(GLOB MAP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/blockmat/*.map)
set(MAP_OUTPUTS)
foreach(map ${MAP_SOURCES})
  get_filename_component(name ${map} NAME)
  add_custom_command(OUTPUT ${DATA_DIR}/blockmat/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${map} ${DATA_DIR}/blockmat/${name}
    DEPENDS ${map})
  list(APPEND MAP_OUTPUTS ${DATA_DIR}/blockmat/${name})
endforeach()
add_custom_target(maps DEPENDS ${MAP_OUTPUTS})
add_dependencies(data maps)
