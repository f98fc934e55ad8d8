# Compiles pixmora-convert's output with avr-gcc and checks that the array in the object file
# holds 2048 bytes, each the pixel byte the bitmap stores for its character and row.
foreach(tool CONVERT AVR_GCC AVR_OBJCOPY)
  if(NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found (${${tool}}); tools/setup.sh installs gcc-avr")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})

foreach(notation -b -x)
  execute_process(COMMAND ${CONVERT} ${notation} -o ${WORK}/font${notation}.c ${SAMPLE}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "pixmora-convert ${notation} failed: ${result}")
  endif()
  execute_process(COMMAND ${AVR_GCC} -mmcu=atmega328p -std=gnu11 -Wall -Werror -Os -c
                          ${WORK}/font${notation}.c -o ${WORK}/font${notation}.o
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "avr-gcc refused the source written with ${notation}:\n${errors}")
  endif()
  execute_process(COMMAND ${AVR_OBJCOPY} -O binary -j .rodata -j .data
                          ${WORK}/font${notation}.o ${WORK}/font${notation}.bin
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "avr-objcopy failed: ${result}")
  endif()
  file(SIZE ${WORK}/font${notation}.bin size)
  if(NOT size EQUAL 2048)
    message(FATAL_ERROR "the array holds ${size} bytes, not 2048")
  endif()

  # Rows from the top: element 8n + k is the byte at pixelOffset + n + 256 * (7 - k).
  file(READ ${SAMPLE} bitmap HEX)
  file(READ ${WORK}/font${notation}.bin array HEX)
  string(SUBSTRING "${bitmap}" 20 8 offsetHex)  # bytes 10..13, little-endian
  string(SUBSTRING "${offsetHex}" 0 2 low)
  string(SUBSTRING "${offsetHex}" 2 2 high)
  math(EXPR pixelOffset "0x${high}${low}")
  foreach(code 0 65 97 126 127 255)
    foreach(k RANGE 7)
      math(EXPR at "2 * (${pixelOffset} + ${code} + 256 * (7 - ${k}))")
      math(EXPR element "2 * (8 * ${code} + ${k})")
      string(SUBSTRING "${bitmap}" ${at} 2 want)
      string(SUBSTRING "${array}" ${element} 2 got)
      if(NOT want STREQUAL got)
        message(FATAL_ERROR "${notation}: character ${code} byte ${k} is ${got}, want ${want}")
      endif()
    endforeach()
  endforeach()
endforeach()
message(STATUS "avr-gcc: both notations compile to the 2048 expected bytes")
