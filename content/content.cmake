# Pictures, the font and the text data of the data tree (${DATA_DIR}).
#
# Pictures: tools/art/build_art.py draws every picture line of
# content/manifest.txt as an SVG (hand-written sources under content/art/,
# templates in tools/art/) and rasterises with rsvg-convert only the SVGs whose
# text changed, so one command covers them all and a rebuild redoes only what changed.
# Pictures with words get English copies in the language layer ${DATA_DIR}/lang/en.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_file(IPA_P_GOTHIC ipagp.ttf PATHS /usr/share/fonts/opentype/ipafont-gothic
          /usr/share/fonts/truetype/ipafont-gothic REQUIRED NO_DEFAULT_PATH)
# The Latin face of the English pictures: only drawn into them, not shipped.
find_file(DOSIS_EXTRA_BOLD Dosis-ExtraBold.otf PATHS /usr/share/fonts/opentype/dosis REQUIRED NO_DEFAULT_PATH)
get_filename_component(LATIN_FONT_DIR ${DOSIS_EXTRA_BOLD} DIRECTORY)

set(ART_MANIFEST ${CMAKE_SOURCE_DIR}/content/manifest.txt)
set(ART_STAMP ${CMAKE_BINARY_DIR}/art/pictures.stamp)
set(ART_ENGLISH_ACCOUNT ${CMAKE_BINARY_DIR}/art/english.txt)  # written by build_art.py beside the stamp
file(GLOB ART_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.py)
file(GLOB_RECURSE ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ART_MANIFEST})

file(STRINGS ${ART_MANIFEST} art_lines REGEX "^[^#\t]+\t(image|sheet|mask)\t")
set(ART_OUTPUTS)
foreach(line IN LISTS art_lines)
  string(REGEX REPLACE "\t.*" "" picture "${line}")
  list(APPEND ART_OUTPUTS ${DATA_DIR}/${picture})
endforeach()

add_custom_command(
  OUTPUT ${ART_STAMP} ${ART_ENGLISH_ACCOUNT} ${ART_OUTPUTS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art/build_art.py
          ${ART_MANIFEST} ${CMAKE_SOURCE_DIR}/content/art ${CMAKE_BINARY_DIR}/art/svg ${DATA_DIR} ${ART_STAMP}
          ${LATIN_FONT_DIR}
  DEPENDS ${ART_TOOLS} ${ART_SOURCES} ${ART_MANIFEST}
  COMMENT "Drawing the pictures of the data tree"
  VERBATIM)

add_custom_command(
  OUTPUT ${DATA_DIR}/font/ipagp.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${IPA_P_GOTHIC} ${DATA_DIR}/font/ipagp.ttf
  DEPENDS ${IPA_P_GOTHIC}
  VERBATIM)

# Text data written by the subsystems' authors, copied as they are.
set(TEXT_DATA_OUTPUTS)
foreach(pair blockmat:map enemy:str)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 folder)
  list(GET pair 1 extension)
  file(GLOB text_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/${folder}/*.${extension})
  foreach(source IN LISTS text_files)
    get_filename_component(name ${source} NAME)
    add_custom_command(
      OUTPUT ${DATA_DIR}/${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${DATA_DIR}/${folder}/${name}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND TEXT_DATA_OUTPUTS ${DATA_DIR}/${folder}/${name})
  endforeach()
endforeach()

add_custom_target(data_pictures DEPENDS ${ART_STAMP} ${DATA_DIR}/font/ipagp.ttf ${TEXT_DATA_OUTPUTS})

# Settings, unlocks and best times are written by the game: ship the starting
# files only where the data tree has none yet, so a rebuild never overwrites them.
add_custom_target(data_saved_lists
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/content/config -DDEST_DIR=${DATA_DIR}/config
          -P ${CMAKE_SOURCE_DIR}/tools/art/copy_absent.cmake
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/content/list -DDEST_DIR=${DATA_DIR}/list
          -P ${CMAKE_SOURCE_DIR}/tools/art/copy_absent.cmake
  VERBATIM)

add_dependencies(data data_pictures data_saved_lists)
