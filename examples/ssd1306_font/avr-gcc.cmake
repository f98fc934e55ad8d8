# Cross-compiling for an ATmega328P with Debian's gcc-avr and avr-libc.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)

set(CMAKE_C_COMPILER avr-gcc)
set(CMAKE_ASM_COMPILER avr-gcc)
# A bare-metal compiler links no program without the startup files of a chosen chip.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(AVR_MCU atmega328p CACHE STRING "The chip, as avr-gcc's -mmcu names it")
set(AVR_F_CPU 16000000 CACHE STRING "The clock, in Hz")
set(CMAKE_C_FLAGS_INIT "-mmcu=${AVR_MCU} -DF_CPU=${AVR_F_CPU}UL")
set(CMAKE_ASM_FLAGS_INIT "-mmcu=${AVR_MCU}")
set(CMAKE_EXECUTABLE_SUFFIX_C .elf)
