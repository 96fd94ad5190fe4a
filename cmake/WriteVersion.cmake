# Writes the version the build is made from: the project's version and, in a git
# checkout, the commit (with "-dirty" for uncommitted changes). Run at every
# build; the file is rewritten only when the text changes, so nothing rebuilds
# for an unchanged commit.
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=7
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result ERROR_QUIET)
  if(result EQUAL 0 AND commit)
    set(text "${VERSION} (${commit})")
  endif()
endif()
set(content "// Made by cmake/WriteVersion.cmake at build time.\n#include \"app/BuildVersion.h\"\n\nnamespace ws::app {\nconst char* BuildVersion() { return \"${text}\"; }\n}  // namespace ws::app\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
