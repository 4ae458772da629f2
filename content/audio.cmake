# Sound effects (content/sfx/*.sfx, sox recipes) into dat/se/*.wav and music
# (content/music/*.abc) into dat/bgm/*.ogg, each rebuilt only when its source
# or the build script changes. A recipe with 'variant NAME ...' lines makes
# one effect per variant (a family such as the crystal notes).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(AUDIO_BUILDER ${CMAKE_SOURCE_DIR}/scripts/build-audio)

file(GLOB SFX_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sfx/*.sfx)
file(GLOB MUSIC_PIECES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/music/*.abc)
set(AUDIO_OUTPUTS)

function(add_audio_rule output source)  # extra arguments: the builder's arguments
  add_custom_command(OUTPUT ${output}
    COMMAND ${Python3_EXECUTABLE} ${AUDIO_BUILDER} ${ARGN}
    DEPENDS ${source} ${AUDIO_BUILDER}
    COMMENT "Building ${output}"
    VERBATIM)
  set(AUDIO_OUTPUTS ${AUDIO_OUTPUTS} ${output} PARENT_SCOPE)
endfunction()

foreach(recipe ${SFX_RECIPES})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe})
  file(STRINGS ${recipe} variants REGEX "^variant ")
  if(variants)
    foreach(line ${variants})
      string(REGEX REPLACE "^variant +([^ ]+).*" "\\1" name "${line}")
      add_audio_rule(${DATA_DIR}/se/${name}.wav ${recipe} sfx ${recipe} ${DATA_DIR}/se/${name}.wav ${name})
    endforeach()
  else()
    get_filename_component(name ${recipe} NAME_WE)
    add_audio_rule(${DATA_DIR}/se/${name}.wav ${recipe} sfx ${recipe} ${DATA_DIR}/se/${name}.wav)
  endif()
endforeach()

foreach(piece ${MUSIC_PIECES})
  get_filename_component(name ${piece} NAME_WE)
  add_audio_rule(${DATA_DIR}/bgm/${name}.ogg ${piece} music ${piece} ${DATA_DIR}/bgm/${name}.ogg)
endforeach()

add_custom_target(audio_data DEPENDS ${AUDIO_OUTPUTS})
add_dependencies(data audio_data)
