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

# Fails unless the firmware's lines (`lines`, its error output `err`) are the `expected` ones,
# one for each code from 0x20 to 0x7E; `what` names the firmware, `source` where the expected
# bytes come from.
function(expect_glyph_lines what source)
  list(LENGTH expected want_count)
  list(LENGTH lines got_count)
  if(NOT want_count EQUAL 95 OR NOT got_count EQUAL want_count)
    message(FATAL_ERROR "${what} sent ${got_count} glyphs, not ${want_count}:\n${err}")
  endif()
  foreach(i RANGE 0 94)
    list(GET expected ${i} want)
    list(GET lines ${i} got)
    if(NOT got STREQUAL want)
      message(FATAL_ERROR "${what} sent\n  ${got}\nwhere ${source} holds\n  ${want}")
    endif()
  endforeach()
endfunction()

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

expect_glyph_lines("the firmware" "the bitmap")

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
message(STATUS "example firmware: 95 glyphs as the bitmap holds them")

# The firmware with a TrueType font: the example's own build, its font file DejaVu Sans Mono
# rendered at 12 pixels, in pages of 8 rows as an SSD1306 takes them.
set(ttf_font /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
if(NOT EXISTS ${ttf_font})
  message(FATAL_ERROR "${ttf_font} not found; tools/setup.sh installs fonts-dejavu-core")
endif()
set(outline ${WORK}/outline)
set(outline_build ${WORK}/outline-build)
file(COPY ${EXAMPLE}/ DESTINATION ${outline})
file(REMOVE ${outline}/font.bmp)
file(COPY_FILE ${ttf_font} ${outline}/font.ttf)
file(READ ${outline}/CMakeLists.txt lists)
string(REPLACE "BITMAP font.bmp NAME font"
       "BITMAP font.ttf FROM ttf COLUMN_BYTES by-page OPTIONS --pixel-size 12 NAME font"
       outline_lists "${lists}")
if(outline_lists STREQUAL lists)
  message(FATAL_ERROR "the example's pixmora_add_font call is not where this test looks")
endif()
file(WRITE ${outline}/CMakeLists.txt "${outline_lists}")
run("configuring the TrueType example" ${CMAKE_COMMAND} -S ${outline} -B ${outline_build}
    -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_TOOLCHAIN_FILE=${outline}/avr-gcc.cmake
    -DCMAKE_PREFIX_PATH=${prefix})
run("building the TrueType example" ${NINJA} -C ${outline_build})
run("running the TrueType firmware in simavr" ${SIMAVR} -m atmega328p -f 16000000
    ${outline_build}/firmware.elf)
string(REGEX MATCHALL "glyph [0-9a-f][0-9a-f]:( [0-9a-f][0-9a-f])*" lines "${err}")
if(NOT err MATCHES "done")
  message(FATAL_ERROR "the TrueType firmware did not finish:\n${err}")
endif()

# The cell the header gives, and the converter's ROM image of the font at that pixel size: rows
# from the top, each in whole bytes, the leftmost pixel in the high bit.
file(READ ${outline_build}/pixmora/font.h header)
foreach(side WIDTH HEIGHT)
  if(NOT header MATCHES "#define font_${side} ([0-9]+)")
    message(FATAL_ERROR "the TrueType font's header defines no font_${side}:\n${header}")
  endif()
  set(${side} ${CMAKE_MATCH_1})
endforeach()
run("the converter's ROM image of the TrueType font" ${prefix}/bin/pixmora-convert --from ttf
    --pixel-size 12 --format bin -q -o ${WORK}/outline.bin ${outline}/font.ttf)
file(READ ${WORK}/outline.bin rom HEX)
math(EXPR stride "(${WIDTH} + 7) / 8")
math(EXPR pages "(${HEIGHT} + 7) / 8")
string(LENGTH "${rom}" rom_digits)
math(EXPR rom_want "2 * 256 * ${HEIGHT} * ${stride}")
if(NOT rom_digits EQUAL rom_want)
  message(FATAL_ERROR "the ROM image has ${rom_digits} digits, not ${rom_want}")
endif()
math(EXPR last_x "${WIDTH} - 1")
math(EXPR last_page "${pages} - 1")
set(expected)
foreach(code RANGE 32 126)
  math(EXPR code_hex "${code}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${code_hex}" 2 -1 code_hex)
  set(line "glyph ${code_hex}:")
  # Page p's byte of column x: rows 8p to 8p + 7, the top one in bit 0.
  foreach(page RANGE ${last_page})
    foreach(x RANGE ${last_x})
      set(column 0)
      foreach(bit RANGE 7)
        math(EXPR y "8 * ${page} + ${bit}")
        if(y LESS HEIGHT)
          math(EXPR at "2 * ((${code} * ${HEIGHT} + ${y}) * ${stride} + ${x} / 8)")
          string(SUBSTRING "${rom}" ${at} 2 digits)
          math(EXPR column "${column} | (((0x${digits} >> (7 - ${x} % 8)) & 1) << ${bit})")
        endif()
      endforeach()
      math(EXPR column "0x100 + ${column}" OUTPUT_FORMAT HEXADECIMAL)
      string(SUBSTRING "${column}" 3 2 column)
      string(APPEND line " ${column}")
    endforeach()
  endforeach()
  list(APPEND expected "${line}")
endforeach()
expect_glyph_lines("the TrueType firmware" "the converter's ROM image")
message(STATUS "TrueType firmware: 95 glyphs of ${WIDTH} x ${HEIGHT} as the ROM image "
               "holds them")
