# The .zip of the Windows build: both programs, the README, FreeType's licence, the manual page as
# plain text and the CMake package, in one folder that unpacks as it is.
#
# -DBUILD_DIR=the Windows build -DCPACK=cpack -DMANUAL=doc/pixmora-convert.1 -DWORK=a scratch folder
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/unpacked)
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G ZIP -B ${WORK}/cpack
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB zip ${WORK}/cpack/*.zip)
if(NOT result EQUAL 0 OR NOT zip)
  message(FATAL_ERROR "cpack -G ZIP failed (${result}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${WORK}/unpacked
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the zip does not unpack: ${result}")
endif()
file(GLOB top RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
if(NOT top STREQUAL "pixmora-1.0.0.0-win64")
  message(FATAL_ERROR "the zip's top folder is '${top}'")
endif()
set(folder ${WORK}/unpacked/${top})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
list(SORT files)
set(want FTL.TXT README.md cmake/PixmoraConfig.cmake cmake/PixmoraConfigVersion.cmake
    cmake/PixmoraTargets-release.cmake cmake/PixmoraTargets.cmake cmake/pixmora_add_font.cmake
    pixmora-convert.exe pixmora-convert.txt pixmora.exe web/FTL.TXT web/index.html web/pixmora.css
    web/pixmora.js)
if(NOT files STREQUAL want)
  message(FATAL_ERROR "the zip holds ${files}")
endif()
foreach(program pixmora.exe pixmora-convert.exe)
  file(READ ${folder}/${program} signature LIMIT 2 HEX)
  if(NOT signature STREQUAL "4d5a")  # "MZ"
    message(FATAL_ERROR "${program} is not a Windows program")
  endif()
endforeach()

# The manual as text a Windows editor shows: printable ASCII, no overstruck bold, every option
# of the page's OPTIONS in it.
file(READ ${folder}/pixmora-convert.txt text)
string(ASCII 8 backspace)
string(ASCII 27 escape)
string(FIND "${text}" "${backspace}" overstruck)
string(FIND "${text}" "${escape}" coloured)
if(NOT text MATCHES "^PIXMORA-CONVERT\\(1\\)" OR overstruck GREATER -1 OR coloured GREATER -1)
  string(SUBSTRING "${text}" 0 200 start)
  message(FATAL_ERROR "the manual as text begins:\n${start}")
endif()
file(STRINGS ${MANUAL} tags REGEX "^\\.BR \\\\-")
foreach(tag IN LISTS tags)
  string(REPLACE "\\-" "-" tag "${tag}")
  if(tag MATCHES "(--[a-z0-9-]+)")
    string(FIND "${text}" "${CMAKE_MATCH_1}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the manual as text lacks ${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
message(STATUS "Windows package: ${zip}")
