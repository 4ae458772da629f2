# Conversation scripts: readable UTF-8 sources content/adv/<stage>_<part>.txt,
# converted to the Shift-JIS, CR LF files the game reads, dat/adv/<stage>_<part>.csv;
# the English ones, content/lang/en/adv/<stage>_<part>.txt, to the data tree's
# English layer, dat/lang/en/adv/<stage>_<part>.csv.
find_program(ICONV iconv REQUIRED)
set(ADV_OUTPUTS)
foreach(folder IN ITEMS adv lang/en/adv)
  file(GLOB ADV_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/${folder}/*.txt)
  foreach(source IN LISTS ADV_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    add_custom_command(
      OUTPUT ${DATA_DIR}/${folder}/${name}.csv
      COMMAND sh ${CMAKE_SOURCE_DIR}/tools/story/adv_to_sjis.sh ${source} ${DATA_DIR}/${folder}/${name}.csv
      DEPENDS ${source} ${CMAKE_SOURCE_DIR}/tools/story/adv_to_sjis.sh
      COMMENT "Converting conversation ${folder}/${name} to Shift-JIS"
      VERBATIM)
    list(APPEND ADV_OUTPUTS ${DATA_DIR}/${folder}/${name}.csv)
  endforeach()
endforeach()
add_custom_target(data_story DEPENDS ${ADV_OUTPUTS})
add_dependencies(data data_story)
