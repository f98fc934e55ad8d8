# Installs the build into a scratch prefix, builds examples/ssd1306_font against it for an
# ATmega328P as a firmware project would (find_package through CMAKE_PREFIX_PATH, the example's
# avr-gcc toolchain file), runs the firmware in simavr and compares the glyphs it sends with the
# pixels of its bitmap. Then touches the bitmap: the next build makes the font again and only
# what depends on it.
#
# -DBUILD_DIR=the Pixmora build -DEXAMPLE=examples/ssd1306_font -DSIMAVR=simavr -DNINJA=ninja
# -DWORK=a scratch folder of the test's own
cmake_minimum_required(VERSION 3.25)
foreach(tool SIMAVR NINJA)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found (${${tool}}); tools/setup.sh installs it")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(example ${WORK}/example)
set(build ${WORK}/example-build)

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

# The installed layout a firmware project and a user rely on.
run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file bin/pixmora-convert share/man/man1/pixmora-convert.1 share/doc/pixmora/README.md
             lib/cmake/Pixmora/PixmoraConfig.cmake lib/cmake/Pixmora/PixmoraConfigVersion.cmake
             lib/cmake/Pixmora/pixmora_add_font.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "cmake --install did not install ${file}")
  endif()
endforeach()

# The example is built from a copy: the test touches its bitmap.
file(COPY ${EXAMPLE}/ DESTINATION ${example})
run("configuring the example" ${CMAKE_COMMAND} -S ${example} -B ${build} -G Ninja
    -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_TOOLCHAIN_FILE=${example}/avr-gcc.cmake
    -DCMAKE_PREFIX_PATH=${prefix})
file(READ ${build}/build.ninja rules)
string(FIND "${rules}" "${prefix}/bin/pixmora-convert" at)
if(at LESS 0)
  message(FATAL_ERROR "the example's build does not run the installed converter")
endif()

# The objects by the names the build gives them.
run("listing the example's targets" ${NINJA} -C ${build} -t targets all)
foreach(source main uart font)
  string(REGEX MATCH "[^\n]*/${source}\\.c\\.obj" object_${source} "${out}")
  if(NOT object_${source})
    message(FATAL_ERROR "no object for ${source}.c among the example's targets:\n${out}")
  endif()
endforeach()

# Builds `targets` (all when empty) and sets `ran` to the commands that ran, one a line.
function(build_example what)
  run("${what}" ${NINJA} -C ${build} -v ${ARGN})
  set(ran "${out}" PARENT_SCOPE)
endfunction()

# Makes the bitmap newer than everything built from it.
function(touch_bitmap)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
  file(TOUCH ${example}/font.bmp)
endfunction()

# Checks that the last build ran the converter and compiled exactly the sources in `compiled`.
function(expect_remade what)
  if(NOT ran MATCHES "pixmora-convert [^\n]*font\\.bmp")
    message(FATAL_ERROR "${what}: the converter did not run:\n${ran}")
  endif()
  foreach(source main uart font)
    string(REGEX MATCH " -o ${object_${source}} -c " compiled_now "${ran}")
    if(source IN_LIST ARGN AND NOT compiled_now)
      message(FATAL_ERROR "${what}: ${source}.c was not compiled again:\n${ran}")
    elseif(NOT source IN_LIST ARGN AND compiled_now)
      message(FATAL_ERROR "${what}: ${source}.c was compiled again:\n${ran}")
    endif()
  endforeach()
endfunction()

# The font's object alone, and a source that does not include the font's header: the converter
# runs again when the bitmap changes, the font's object follows, the other source stays.
build_example("building the font's object" ${object_font} ${object_uart})
if(NOT EXISTS ${build}/pixmora/font.c)
  message(FATAL_ERROR "pixmora_add_font wrote no ${build}/pixmora/font.c")
endif()
touch_bitmap()
build_example("building the font's object again" ${object_font} ${object_uart})
expect_remade("after the bitmap changed" font)

# The whole firmware.
build_example("building the example firmware")
run("running the firmware in simavr" ${SIMAVR} -m atmega328p -f 16000000 ${build}/firmware.elf)

# simavr shows the UART's lines on standard error, coloured, each line feed as a dot.
string(REGEX MATCHALL "glyph [0-9a-f][0-9a-f]:( [0-9a-f][0-9a-f])*" lines "${err}")
if(NOT err MATCHES "done")
  message(FATAL_ERROR "the firmware did not finish:\n${err}")
endif()

# The glyphs as the bitmap holds them, read here from its bytes: bottom-up rows of 256 bytes,
# cell n at byte n of each row, the leftmost pixel in the high bit, palette index 1 as ink. The
# firmware asks for codes 0x20 to 0x7E, as column bytes from the left with the top pixel in
# bit 0.
file(READ ${example}/font.bmp bitmap HEX)
string(SUBSTRING "${bitmap}" 20 8 offset_hex)
set(pixel_offset 0)
foreach(byte 3 2 1 0)
  math(EXPR at "${byte} * 2")
  string(SUBSTRING "${offset_hex}" ${at} 2 digits)
  math(EXPR pixel_offset "${pixel_offset} * 256 + 0x${digits}")
endforeach()

set(expected)
foreach(code RANGE 32 126)
  foreach(y RANGE 7)
    math(EXPR at "2 * (${pixel_offset} + 256 * (7 - ${y}) + ${code})")
    string(SUBSTRING "${bitmap}" ${at} 2 digits)
    math(EXPR row_${y} "0x${digits}")
  endforeach()
  math(EXPR code_hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${code_hex}" 2 -1 code_hex)
  set(line "glyph ${code_hex}:")
  foreach(x RANGE 7)
    set(column 0)
    foreach(y RANGE 7)
      math(EXPR column "${column} | (((${row_${y}} >> (7 - ${x})) & 1) << ${y})")
    endforeach()
    math(EXPR column "0x100 + ${column}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${column}" 3 2 column)
    string(APPEND line " ${column}")
  endforeach()
  list(APPEND expected "${line}")
endforeach()

list(LENGTH expected want_count)
list(LENGTH lines got_count)
if(NOT got_count EQUAL want_count)
  message(FATAL_ERROR "the firmware sent ${got_count} glyphs, not ${want_count}:\n${err}")
endif()
foreach(i RANGE 0 94)
  list(GET expected ${i} want)
  list(GET lines ${i} got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "the firmware sent\n  ${got}\nwhere the bitmap holds\n  ${want}")
  endif()
endforeach()

# Nothing to do when nothing changed; a changed bitmap makes the font again, what includes its
# header, and the firmware, never the source that does not include it.
build_example("building the firmware again")
if(NOT ran MATCHES "no work to do")
  message(FATAL_ERROR "a build with nothing changed did work:\n${ran}")
endif()
touch_bitmap()
build_example("building the firmware after the bitmap changed")
expect_remade("after the bitmap changed" font main)
if(NOT ran MATCHES "firmware\\.elf")
  message(FATAL_ERROR "the firmware was not linked again:\n${ran}")
endif()
message(STATUS "example firmware: ${got_count} glyphs as the bitmap holds them")
