# pixmora_add_font: one font of a firmware, converted at build time by Pixmora::convert.
#
#   pixmora_add_font(TARGET BITMAP font.bmp [FROM format] [SIZE WxH] [HEX] [ORDER order]
#                    [BIT_ORDER order] [COLUMN_BYTES bytes] [NAME name] [RANGE first-last]
#                    [PROGMEM] [QUALIFIER words...] [ATTRIBUTE words...] [INVERT] [HEADER]
#                    [FORMAT format] [CHARSET name] [MAP file] [OPTIONS more converter options...])
#
# Writes ${CMAKE_CURRENT_BINARY_DIR}/pixmora/BASE.c (BASE: the bitmap's file name without its
# extension), and with HEADER also BASE.h, whose folder joins TARGET's include path. The files
# are made again whenever the bitmap or the converter changes. FORMAT asm-* gives an assembly
# source instead (the project enables the assembler's language), FORMAT bin or ihex a file that
# TARGET depends on (BASE.bin, BASE.hex) rather than a source, FORMAT u8x8 the header BASE.h of
# a u8g2 u8x8 font and FORMAT gfx the header BASE.h of an Adafruit GFX font, whose folder joins
# TARGET's include path (include it after the library's own header; it is not compiled on its
# own; OPTIONS --proportional --baseline N for a GFX font of cells alone), FORMAT psf a console
# font BASE.psf and FORMAT bdf a BDF font BASE.bdf, files that TARGET depends on. SIZE is the cell's width and height (SIZE 8x16: 8 pixels
# wide, 16 tall), as --size takes it: the size of a picture's or a C array's cells, or the cells
# a font of a size of its own is placed in; left out, the font's own.
# COLUMN_BYTES (by-page, by-column) arranges the bytes of a column of a cell over 8 pixels tall,
# for the columns orders. CHARSET (cp437, jis-x0201, unicode, ...: `pixmora-convert --charset
# list`) gives each code the glyph of the character it means in that set, for a font that says
# which character each glyph is (PSF with a Unicode table, BDF, PCF, TrueType); MAP names a file
# of `CODE U+XXXX` lines over it, relative to the current source folder, which the font is
# converted again after it changes. The other keywords are the converter's options of the same
# names.
# OPTIONS go to the converter as they are written: for FROM ttf (a TrueType or OpenType font or
# collection, rendered by FreeType) the rendering, such as
#   pixmora_add_font(firmware BITMAP DejaVuSansMono.ttf FROM ttf ORDER columns-from-left
#                    BIT_ORDER lsb-first OPTIONS --pixel-size 12 --antialias --threshold 96)
# (--pixel-size, --face, --antialias, --threshold; FROM ttf needs --pixel-size or SIZE).
#
# Comes with find_package(Pixmora) and with add_subdirectory() of Pixmora's sources. The
# converter runs on the build machine: a cross build (such as avr-gcc) uses an installed
# build of Pixmora for the host.

# The policies of this file, whatever the including project asks for (IN_LIST, NAME_WLE).
cmake_policy(PUSH)
cmake_policy(VERSION 3.20...3.25)

function(pixmora_add_font target)
  cmake_parse_arguments(PARSE_ARGV 1 font
    "HEX;PROGMEM;INVERT;HEADER"
    "BITMAP;FROM;SIZE;ORDER;BIT_ORDER;COLUMN_BYTES;NAME;RANGE;FORMAT;CHARSET;MAP"
    "QUALIFIER;ATTRIBUTE;OPTIONS")
  if(font_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pixmora_add_font: unknown arguments: ${font_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "pixmora_add_font: ${target} is not a target")
  endif()
  if(NOT font_BITMAP)
    message(FATAL_ERROR "pixmora_add_font(${target}): BITMAP names no file")
  endif()
  if(NOT TARGET Pixmora::convert)
    message(FATAL_ERROR "pixmora_add_font: Pixmora::convert is missing; "
      "use find_package(Pixmora) or add_subdirectory() of Pixmora's sources first")
  endif()

  # The converter must run here, on the build machine.
  get_target_property(built_for Pixmora::convert PIXMORA_SYSTEM_NAME)
  if(built_for AND NOT built_for STREQUAL CMAKE_HOST_SYSTEM_NAME)
    get_target_property(imported Pixmora::convert IMPORTED)
    if(imported)
      set(found "the Pixmora found in ${Pixmora_DIR}")
    else()
      set(found "this build of Pixmora")
    endif()
    message(FATAL_ERROR "pixmora_add_font(${target}): ${found} is built for ${built_for}, "
      "and its converter cannot run on this ${CMAKE_HOST_SYSTEM_NAME} build machine. Build and "
      "install Pixmora for the build machine, then find_package(Pixmora) with CMAKE_PREFIX_PATH "
      "naming where it is installed.")
  endif()

  # Each output format and its file name extension. A format that is no source gives a file the
  # target depends on. The lists are those of the converter's format table, and its tests hold
  # them to it.
  set(extensions
    c .c asm-gnu .s asm-sdas .asm asm-gpasm .asm asm-ca65 .s bin .bin ihex .hex bmp .bmp
    u8x8 .h psf .psf gfx .h bdf .bdf)
  set(formats_with_header c asm-gnu asm-sdas)
  set(formats_as_sources c asm-gnu asm-sdas asm-gpasm asm-ca65 u8x8 gfx)

  set(format c)
  if(DEFINED font_FORMAT)
    set(format ${font_FORMAT})
  endif()
  list(FIND extensions "${format}" index)
  if(index LESS 0 OR format MATCHES "^\\.")
    message(FATAL_ERROR "pixmora_add_font(${target}): FORMAT ${format} is unknown")
  endif()
  math(EXPR index "${index} + 1")
  list(GET extensions ${index} extension)
  if(font_HEADER AND NOT format IN_LIST formats_with_header)
    message(FATAL_ERROR "pixmora_add_font(${target}): FORMAT ${format} has no HEADER")
  endif()

  get_filename_component(bitmap "${font_BITMAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(base "${bitmap}" NAME_WLE)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/pixmora")
  set(output "${folder}/${base}${extension}")

  set(args)
  if(DEFINED font_FORMAT)
    list(APPEND args --format ${format})
  endif()
  foreach(keyword_option FROM:--from SIZE:--size ORDER:--order BIT_ORDER:--bit-order
                         COLUMN_BYTES:--column-bytes NAME:--name RANGE:--range
                         CHARSET:--charset)
    string(REPLACE ":" ";" pair ${keyword_option})
    list(GET pair 0 keyword)
    list(GET pair 1 option)
    if(DEFINED font_${keyword})
      list(APPEND args ${option} "${font_${keyword}}")
    endif()
  endforeach()
  foreach(keyword_option QUALIFIER:--qualifier ATTRIBUTE:--attribute)
    string(REPLACE ":" ";" pair ${keyword_option})
    list(GET pair 0 keyword)
    list(GET pair 1 option)
    if(DEFINED font_${keyword})
      # Several words make one value, as they stand in the declaration.
      list(JOIN font_${keyword} " " words)
      list(APPEND args ${option} "${words}")
    endif()
  endforeach()
  foreach(keyword_option HEX:--hex PROGMEM:--progmem INVERT:--invert)
    string(REPLACE ":" ";" pair ${keyword_option})
    list(GET pair 0 keyword)
    list(GET pair 1 option)
    if(font_${keyword})
      list(APPEND args ${option})
    endif()
  endforeach()
  # The map is read at build time: a changed map converts the font again.
  set(map)
  if(DEFINED font_MAP)
    get_filename_component(map "${font_MAP}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND args --map "${map}")
  endif()
  set(outputs "${output}")
  if(font_HEADER)
    set(header "${folder}/${base}.h")
    list(APPEND args --header-file "${header}")
    list(APPEND outputs "${header}")
  endif()
  list(APPEND args ${font_OPTIONS})

  # A converter built in this project is built before the font, and a new one makes it again.
  set(converter_target)
  get_target_property(aliased Pixmora::convert ALIASED_TARGET)
  if(aliased)
    set(converter_target ${aliased})
  endif()

  file(RELATIVE_PATH shown "${CMAKE_BINARY_DIR}" "${output}")
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
    COMMAND "$<TARGET_FILE:Pixmora::convert>" ${args} -o "${output}" "${bitmap}"
    DEPENDS "${bitmap}" ${map} "$<TARGET_FILE:Pixmora::convert>" ${converter_target}
    COMMENT "Converting ${font_BITMAP} to ${shown}"
    VERBATIM)

  if(format IN_LIST formats_as_sources)
    target_sources(${target} PRIVATE ${outputs})
  else()
    # A ROM image or HEX file: made before the target, which links again when it changes.
    set(files_target ${target}_pixmora_${base})
    add_custom_target(${files_target} DEPENDS ${outputs})
    add_dependencies(${target} ${files_target})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${outputs})
  endif()
  # A header (HEADER's, or the u8x8 font itself) is included from the folder, not compiled.
  if(font_HEADER OR extension STREQUAL ".h")
    target_include_directories(${target} PRIVATE "${folder}")
  endif()
endfunction()

cmake_policy(POP)
