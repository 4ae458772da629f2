# Writes OUT, a header with the program's version text: the project version and,
# when the sources are a git checkout, the commit they were built from. The
# file is rewritten only when the text changes, so an unchanged commit rebuilds
# nothing.
execute_process(COMMAND git -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
set(text "frostline ${VERSION}")
if(NOT failed AND commit)
  string(APPEND text " (commit ${commit})")
endif()
set(content "#define FROSTLINE_VERSION_TEXT \"${text}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUT} "${content}")
endif()
