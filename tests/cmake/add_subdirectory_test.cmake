# pixmora_add_font in a project that adds Pixmora's sources with add_subdirectory(): a native
# build makes the converter, converts the font, and a program reads the array back as the
# bitmap holds it (and the font's other formats: an assembler table, ROM images, u8x8 and GFX
# headers, a console font); a new converter converts the font again. A cross build refuses,
# saying why, instead of running a converter built for the target. Left to its defaults, the
# subproject builds none of its tests and makes no warning an error, neither in its own code nor
# in the project's, whose program with a warning builds.
#
# -DSOURCE_DIR=Pixmora's sources -DNINJA=ninja -DAVR_GCC=avr-gcc -DWORK=a scratch folder
cmake_minimum_required(VERSION 3.25)
foreach(tool NINJA AVR_GCC)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found (${${tool}}); tools/setup.sh installs it")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
set(project ${WORK}/project)
file(COPY ${SOURCE_DIR}/samples/ascii8x8.bmp DESTINATION ${project})
file(COPY_FILE ${SOURCE_DIR}/samples/ascii8x8.bmp ${project}/tiles.bmp)
file(COPY_FILE ${SOURCE_DIR}/samples/ascii8x8.bmp ${project}/glyphs.bmp)
# A console font of 8 x 16 cells, under one name for each of its conversions (a conversion's
# files are named after its font file).
set(console_font /usr/share/consolefonts/Lat15-VGA16.psf.gz)
if(NOT EXISTS ${console_font})
  message(FATAL_ERROR "${console_font} not found; tools/setup.sh installs it")
endif()
foreach(name vga16 vga20 oled lcd)
  file(COPY_FILE ${console_font} ${project}/${name}.psf.gz)
endforeach()
file(WRITE ${project}/CMakeLists.txt "
cmake_minimum_required(VERSION 3.20)
project(reader C ASM)
add_subdirectory(\"${SOURCE_DIR}\" pixmora)
# A program whose one warning would stop the build if it were an error.
add_executable(warned warned.c)
target_compile_options(warned PRIVATE -Wall)
add_executable(reader reader.c)
pixmora_add_font(reader BITMAP ascii8x8.bmp HEX)
# The same font as an assembler table that C reads through the header, and as a ROM image.
add_executable(asm_reader asm_reader.c)
pixmora_add_font(asm_reader BITMAP ascii8x8.bmp FORMAT asm-gnu NAME font HEADER)
add_executable(rom_user rom_user.c)
pixmora_add_font(rom_user BITMAP ascii8x8.bmp FORMAT bin)
# The console font as ROM images: in its own cells, in 8 x 20 cells, and in columns of two bytes
# for a display.
add_executable(sized_user rom_user.c)
pixmora_add_font(sized_user BITMAP vga16.psf.gz FROM psf FORMAT bin)
pixmora_add_font(sized_user BITMAP vga20.psf.gz FROM psf FORMAT bin SIZE 8x20)
pixmora_add_font(sized_user BITMAP oled.psf.gz FROM psf FORMAT bin SIZE 8x16
                 ORDER columns-from-left BIT_ORDER lsb-first COLUMN_BYTES by-column)
# A u8x8 font, a header the program includes from the include path, and a console font.
add_executable(u8x8_user u8x8_user.c)
pixmora_add_font(u8x8_user BITMAP tiles.bmp FORMAT u8x8 NAME tiles RANGE 0x20-0x7E)
# An Adafruit GFX font of the strip's cells made proportional, a header the program includes
# after the structures' declarations.
add_executable(gfx_user gfx_user.c)
pixmora_add_font(gfx_user BITMAP glyphs.bmp FORMAT gfx NAME glyphs
                 OPTIONS --proportional --baseline 6)
add_executable(console_user rom_user.c)
pixmora_add_font(console_user BITMAP vga16.psf.gz FROM psf FORMAT psf)
# The console font as a BDF font, named by NAME.
add_executable(bdf_user rom_user.c)
pixmora_add_font(bdf_user BITMAP vga16.psf.gz FROM psf FORMAT bdf NAME vga16)
# The console font re-coded for a display's code page: cp437 with a map of its own over it.
add_executable(charset_user rom_user.c)
pixmora_add_font(charset_user BITMAP lcd.psf.gz FROM psf FORMAT bin CHARSET cp437 MAP lcd.map)
")
# u8x8's header file (uint8_t and U8X8_PROGMEM) comes before the font's.
file(WRITE ${project}/u8x8_user.c "
#include <stdint.h>
#include <stdio.h>
#define U8X8_PROGMEM
#include \"tiles.h\"
int main(void) {
  for (unsigned i = 0; i < sizeof tiles; ++i) printf(\"%02x\", tiles[i]);
  return 0;
}
")
# GFXglyph and GFXfont as the library's documentation gives them, before the font's header.
# Each glyph of the font is drawn back into an 8 x 8 cell by the library's rule (its box's bits
# row by row from bitmapOffset, most significant first, its top left at the cursor plus the
# offsets; the cursor's row the last above the baseline, here row 5) and printed as the cell's
# rows, the leftmost pixel in the high bit, then its xAdvance; first, last and yAdvance first.
file(WRITE ${project}/gfx_user.c "
#include <stdint.h>
#include <stdio.h>
#define PROGMEM
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width, height;
  uint8_t xAdvance;
  int8_t xOffset, yOffset;
} GFXglyph;
typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first, last;
  uint8_t yAdvance;
} GFXfont;
#include \"glyphs.h\"
int main(void) {
  printf(\"%02x%02x%02x\", glyphs.first, glyphs.last, glyphs.yAdvance);
  for (unsigned c = glyphs.first; c <= glyphs.last; ++c) {
    const GFXglyph *g = &glyphs.glyph[c - glyphs.first];
    const uint8_t *bits = glyphs.bitmap + g->bitmapOffset;
    uint8_t rows[8] = {0}, byte = 0, bit = 0;
    for (int y = 0; y < g->height; ++y) {
      for (int x = 0; x < g->width; ++x) {
        if (!(bit++ & 7)) byte = *bits++;
        int cx = g->xOffset + x, cy = 5 + g->yOffset + y;
        if ((byte & 0x80) && cx >= 0 && cx < 8 && cy >= 0 && cy < 8) rows[cy] |= 0x80 >> cx;
        byte <<= 1;
      }
    }
    printf(\" \");
    for (int y = 0; y < 8; ++y) printf(\"%02x\", rows[y]);
    printf(\":%02x\", g->xAdvance);
  }
  return 0;
}
")
file(WRITE ${project}/lcd.map "# the display's own codes\n0x80 U+00B0\n")
file(WRITE ${project}/asm_reader.c "
#include <stdio.h>
#include \"ascii8x8.h\"
int main(void) {
  for (int i = 0; i < (font_LAST - font_FIRST + 1) * font_GLYPH_BYTES; ++i) printf(\"%02x\", font[i]);
  return 0;
}
")
file(WRITE ${project}/rom_user.c "int main(void) { return 0; }\n")
file(WRITE ${project}/warned.c "int main(void) {\n  int unused;\n  return 0;\n}\n")
# Prints the 2048 bytes of the array in hexadecimal.
file(WRITE ${project}/reader.c "
#include <stdio.h>
extern const unsigned char pixmora[256 * 8];
int main(void) {
  for (int i = 0; i < 256 * 8; ++i) printf(\"%02x\", pixmora[i]);
  return 0;
}
")

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

set(build ${WORK}/native)
run("configuring natively" ${CMAKE_COMMAND} -S ${project} -B ${build} -G Ninja
    -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_BUILD_TYPE=Release)
run("building natively" ${NINJA} -C ${build} -j 4 reader)

# The subproject's defaults: no tests (nor GoogleTest) among the targets, no -Werror in the
# commands that build its converter, and the consumer's program with a warning builds.
run("listing the targets" ${NINJA} -C ${build} -t targets all)
if(out MATCHES "(core_test|converter_test|gtest)[^\n]*:")
  message(FATAL_ERROR "a subproject left to its defaults builds its tests:\n${out}")
endif()
run("listing the converter's commands" ${NINJA} -C ${build} -t commands bin/pixmora-convert)
if(NOT out MATCHES "converter\\.cc" OR out MATCHES "-Werror")
  message(FATAL_ERROR "the converter of a subproject builds with -Werror, or not at all:\n${out}")
endif()
run("building the program with a warning" ${NINJA} -C ${build} warned)
if(NOT out MATCHES "unused")
  message(FATAL_ERROR "the program built without its warning, so it shows nothing:\n${out}")
endif()
run("running the reader" ${build}/reader)

# Rows from the top, the leftmost pixel in the high bit: element 8n + k is the byte of cell n in
# the bitmap's row k from the top, stored bottom-up after the pixel offset.
file(READ ${project}/ascii8x8.bmp bitmap HEX)
string(SUBSTRING "${bitmap}" 20 8 offset_hex)
set(pixel_offset 0)
foreach(byte 3 2 1 0)
  math(EXPR at "${byte} * 2")
  string(SUBSTRING "${offset_hex}" ${at} 2 digits)
  math(EXPR pixel_offset "${pixel_offset} * 256 + 0x${digits}")
endforeach()
string(LENGTH "${out}" length)
if(NOT length EQUAL 4096)
  message(FATAL_ERROR "the reader printed ${length} digits, not 4096")
endif()
foreach(code RANGE 255)
  foreach(k RANGE 7)
    math(EXPR at "2 * (${pixel_offset} + 256 * (7 - ${k}) + ${code})")
    math(EXPR element "2 * (8 * ${code} + ${k})")
    string(SUBSTRING "${bitmap}" ${at} 2 want)
    string(SUBSTRING "${out}" ${element} 2 got)
    if(NOT want STREQUAL got)
      message(FATAL_ERROR "character ${code} byte ${k} is ${got}, want ${want}")
    endif()
  endforeach()
endforeach()

# FORMAT asm-gnu: the table joins the program as assembly and C links with it through the
# header; FORMAT bin: the ROM image is made before the program that depends on it. Both hold the
# bytes the C array holds.
set(array_bytes "${out}")
run("building the assembler and ROM image users" ${NINJA} -C ${build} -j 4 asm_reader rom_user)
file(READ ${build}/pixmora/ascii8x8.s assembly)
string(REGEX MATCHALL "\n[ \t]*\\.byte" directives "${assembly}")
list(LENGTH directives byte_lines)
if(NOT byte_lines EQUAL 256)
  message(FATAL_ERROR "FORMAT asm-gnu gave ${byte_lines} .byte lines, not one a character")
endif()
run("running the assembler table's reader" ${build}/asm_reader)
if(NOT out STREQUAL array_bytes)
  message(FATAL_ERROR "the assembler table holds other bytes than the C array:\n${out}")
endif()
file(READ ${build}/pixmora/ascii8x8.bin rom HEX)
if(NOT rom STREQUAL array_bytes)
  message(FATAL_ERROR "the ROM image holds other bytes than the C array")
endif()

# SIZE: each 8 x 16 cell at the top of an 8 x 20 cell, four blank rows below it. COLUMN_BYTES:
# the bytes the converter writes with the same options spelled as it takes them.
run("building the sized fonts" ${NINJA} -C ${build} -j 4 sized_user)
file(READ ${build}/pixmora/vga16.psf.bin own HEX)
file(READ ${build}/pixmora/vga20.psf.bin boxed HEX)
string(LENGTH "${own}" own_length)
if(NOT own_length EQUAL 8192)
  message(FATAL_ERROR "the 8 x 16 font gave ${own_length} digits, not 8192")
endif()
string(REGEX REPLACE "(................................)" "\\100000000" padded "${own}")
if(NOT boxed STREQUAL padded)
  message(FATAL_ERROR "SIZE 8x20 did not place each 8 x 16 cell at the top of its cell:\n"
                      "${boxed}")
endif()
run("converting the display's font directly" ${build}/bin/pixmora-convert --from psf
    --format bin --size 8x16 --order columns-from-left --bit-order lsb-first
    --column-bytes by-column -o ${WORK}/oled.bin ${project}/oled.psf.gz)
file(READ ${WORK}/oled.bin direct HEX)
file(READ ${build}/pixmora/oled.psf.bin columns HEX)
if(NOT columns STREQUAL direct OR columns STREQUAL own)
  message(FATAL_ERROR "ORDER, BIT_ORDER and COLUMN_BYTES gave other bytes than the converter")
endif()
run("listing the display font's command" ${NINJA} -C ${build} -t commands sized_user)
if(NOT out MATCHES "--size 8x16 --order columns-from-left --bit-order lsb-first --column-bytes by-column")
  message(FATAL_ERROR "the display font's options are not the converter's:\n${out}")
endif()

# FORMAT u8x8: the header is included, not compiled, and holds the first and last code, one tile
# each way, and each glyph's 8 columns, the top pixel in bit 0. FORMAT psf: the console font is
# made before the program that depends on it, the converter's file.
run("building the u8x8 and console font users" ${NINJA} -C ${build} -j 4 u8x8_user console_user)
run("listing the u8x8 user's commands" ${NINJA} -C ${build} -t commands u8x8_user)
if(out MATCHES "-c [^\n]*tiles\\.h")
  message(FATAL_ERROR "the u8x8 header was compiled on its own:\n${out}")
endif()
run("running the u8x8 user" ${build}/u8x8_user)
set(tiles_bytes "${out}")
run("converting the columns directly" ${build}/bin/pixmora-convert --format bin --range 0x20-0x7E
    --order columns-from-left --bit-order lsb-first -o ${WORK}/columns.bin ${project}/tiles.bmp)
file(READ ${WORK}/columns.bin columns HEX)
if(NOT tiles_bytes STREQUAL "207e0101${columns}")
  message(FATAL_ERROR "FORMAT u8x8 gave other bytes than the header and the columns:\n"
                      "${tiles_bytes}")
endif()
run("converting the console font directly" ${build}/bin/pixmora-convert --from psf --format psf
    -o ${WORK}/console.psf ${project}/vga16.psf.gz)
file(READ ${WORK}/console.psf direct HEX)
file(READ ${build}/pixmora/vga16.psf.psf console HEX)
if(NOT console STREQUAL direct OR NOT console MATCHES "^72b54a86")
  message(FATAL_ERROR "FORMAT psf gave other bytes than the converter")
endif()
# FORMAT bdf: the BDF font is made before the program that depends on it, the converter's file.
run("building the BDF font user" ${NINJA} -C ${build} bdf_user)
run("converting the console font to BDF directly" ${build}/bin/pixmora-convert --from psf
    --format bdf -n vga16 -o ${WORK}/console.bdf ${project}/vga16.psf.gz)
file(READ ${WORK}/console.bdf direct)
file(READ ${build}/pixmora/vga16.psf.bdf built)
if(NOT built STREQUAL direct OR NOT built MATCHES "^STARTFONT 2.1\nFONT -misc-vga16-")
  message(FATAL_ERROR "FORMAT bdf gave other bytes than the converter")
endif()

# FORMAT gfx: the header is included, not compiled, and is the converter's with the same options.
# Drawn back, each glyph of 0x20-0x7E is its cell of the C array above; each advances by its
# ink's right edge plus one column (one more than the rightmost column of its rows' bits), a
# glyph without ink by half the cell, 4; the line is the cell's height.
run("building the GFX font user" ${NINJA} -C ${build} gfx_user)
run("listing the GFX font user's commands" ${NINJA} -C ${build} -t commands gfx_user)
if(out MATCHES "-c [^\n]*glyphs\\.h")
  message(FATAL_ERROR "the GFX header was compiled on its own:\n${out}")
endif()
run("converting the GFX font directly" ${build}/bin/pixmora-convert --format gfx --name glyphs
    --proportional --baseline 6 -o ${WORK}/glyphs.h ${project}/glyphs.bmp)
file(READ ${WORK}/glyphs.h direct HEX)
file(READ ${build}/pixmora/glyphs.h built HEX)
if(NOT built STREQUAL direct)
  message(FATAL_ERROR "FORMAT gfx gave other bytes than the converter")
endif()
run("running the GFX font user" ${build}/gfx_user)
set(expected "207e08")
foreach(code RANGE 32 126)
  math(EXPR at "16 * ${code}")
  string(SUBSTRING "${array_bytes}" ${at} 16 cell)
  set(right -1)
  foreach(k RANGE 7)
    math(EXPR digit "2 * ${k}")
    string(SUBSTRING "${cell}" ${digit} 2 row)
    foreach(x RANGE 7)
      math(EXPR ink "(0x${row} >> (7 - ${x})) & 1")
      if(ink AND x GREATER right)
        set(right ${x})
      endif()
    endforeach()
  endforeach()
  if(right LESS 0)
    set(advance 4)
  else()
    math(EXPR advance "${right} + 2")
  endif()
  math(EXPR advance "${advance}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${advance}" 2 -1 advance)
  string(TOLOWER "${advance}" advance)
  if(advance MATCHES "^.$")
    set(advance "0${advance}")
  endif()
  string(APPEND expected " ${cell}:${advance}")
endforeach()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "FORMAT gfx drew other cells or advances than the bitmap's:\n${out}\n"
                      "want:\n${expected}")
endif()

# CHARSET and MAP: the bytes the converter writes with --charset and --map; a changed map
# converts the font again, through the new map.
run("building the re-coded font" ${NINJA} -C ${build} charset_user)
run("listing the re-coded font's command" ${NINJA} -C ${build} -t commands charset_user)
if(NOT out MATCHES "--charset cp437 --map [^ ]*/lcd\\.map")
  message(FATAL_ERROR "CHARSET and MAP are not the converter's options:\n${out}")
endif()
set(recoded)
foreach(map "0x80 U+00B0" "0x80 U+00C7\n0xDF U+00B5")
  if(recoded)
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
    file(WRITE ${project}/lcd.map "${map}\n")
    run("building after the map changed" ${NINJA} -C ${build} -v charset_user)
    if(NOT out MATCHES "pixmora-convert [^\n]*lcd\\.psf\\.gz")
      message(FATAL_ERROR "a changed map did not convert the font again:\n${out}")
    endif()
  endif()
  run("converting the re-coded font directly" ${build}/bin/pixmora-convert --from psf
      --format bin --charset cp437 --map ${project}/lcd.map -o ${WORK}/lcd.bin
      ${project}/lcd.psf.gz)
  file(READ ${WORK}/lcd.bin direct HEX)
  file(READ ${build}/pixmora/lcd.psf.bin built HEX)
  if(NOT built STREQUAL direct)
    message(FATAL_ERROR "CHARSET and MAP gave other bytes than the converter (${map})")
  endif()
  # Code 0x80 holds the degree sign, then C with cedilla: other glyphs.
  if(built STREQUAL recoded)
    message(FATAL_ERROR "the font through the new map holds the same bytes as before")
  endif()
  set(recoded "${built}")
endforeach()

# A rebuilt converter converts the font again.
run("building again" ${NINJA} -C ${build} reader)
if(NOT out MATCHES "no work to do")
  message(FATAL_ERROR "a build with nothing changed did work:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1)
file(TOUCH ${build}/bin/pixmora-convert)
run("building after the converter changed" ${NINJA} -C ${build} -v reader)
if(NOT out MATCHES "pixmora-convert [^\n]*ascii8x8\\.bmp")
  message(FATAL_ERROR "a new converter did not convert the font again:\n${out}")
endif()

# Cross-compiling for an AVR, the converter of this build would be an AVR program.
file(WRITE ${WORK}/avr.cmake "
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_C_COMPILER \"${AVR_GCC}\")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${WORK}/cross -G Ninja
                -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_TOOLCHAIN_FILE=${WORK}/avr.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "[ \n]+" " " err "${err}")
if(result EQUAL 0 OR NOT err MATCHES "built for Generic" OR NOT err MATCHES "find_package")
  message(FATAL_ERROR "a cross build that would run an AVR converter (${result}):\n${err}")
endif()
message(STATUS "add_subdirectory: the native build reads the bitmap's bytes; the cross build "
               "refuses")
