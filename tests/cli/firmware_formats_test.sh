#!/usr/bin/env bash
# pixmora-convert's ROM image, Intel HEX and assembler tables, read back by the tools that use
# them: srec_cat reads the HEX; avr-as output runs on an ATmega328P in simavr, sdas8051 output in
# ucsim's 8051, gpasm output becomes a PIC HEX file, ca65 output is linked by ld65. Every order
# and both bit orders go through avr-as; each must give the bytes of the ROM image, which in turn
# must be the bytes of the C source.
#
# Usage: firmware_formats_test.sh CONVERT SAMPLE.bmp SOURCE_DIR WORK_DIR
set -euo pipefail
convert=$1 sample=$2 source=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() {
  echo "firmware_formats_test: $*" >&2
  exit 1
}
same() { cmp -s "$1" "$2" || fail "$3: $1 and $2 differ"; }

# The hexadecimal literals of the C source as bytes, read from its text.
c_bytes() {
  "$convert" -x -r "$1" -o font.c "$sample"
  grep -o '0x[0-9A-F][0-9A-F]' font.c | sed 's/0x//' | tr -d '\n' |
    /usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read()))' >"$2"
}

orders=(rows-from-top rows-from-bottom columns-from-left columns-from-right)
for order in "${orders[@]}"; do
  c_bytes "$order" "c-$order.bin"
  "$convert" --format bin -r "$order" -o "bin-$order.bin" "$sample"
  same "bin-$order.bin" "c-$order.bin" "bin against the C source"
done

# Intel HEX: from 0, and from 0xFFF0, across the first 64 KiB boundary.
for base in 0 0xFFF0; do
  "$convert" --format ihex --base "$base" -o "font-$base.hex" "$sample"
  srec_cat "font-$base.hex" -Intel -offset "-$base" -o "hex-$base.bin" -Binary
  same "hex-$base.bin" bin-rows-from-top.bin "ihex --base $base"
  if grep -qv $'\r$' "font-$base.hex"; then fail "ihex: a line without CR LF"; fi
done
grep -q '^:020000040001F9' font-0xFFF0.hex || fail "ihex --base 0xFFF0: no address record for 0x10000"
"$convert" --format ihex --base 0x100 --range 0x41-0x5A -o range.hex "$sample"
srec_cat range.hex -Intel -offset -0x100 -o range.bin -Binary
dd if=bin-rows-from-top.bin of=range-want.bin bs=8 skip=$((0x41)) count=26 status=none
same range.bin range-want.bin "ihex --range"

# GNU as: the table in flash of an ATmega328P, printed over the UART by simavr.
avr-gcc -mmcu=atmega328p -Os -c "$source/print_table_avr.c" -o print.o
for order in "${orders[@]}"; do
  for bits in msb-first lsb-first; do
    "$convert" --format asm-gnu --progmem -r "$order" -B "$bits" -o font.s "$sample"
    "$convert" --format bin -r "$order" -B "$bits" -o want.bin "$sample"
    avr-gcc -mmcu=atmega328p -o font.elf print.o font.s
    timeout 60 simavr -m atmega328p -f 16000000 font.elf >/dev/null 2>uart.txt
    sed 's/\x1b\[[0-9;]*m//g; s/\.$//' uart.txt | grep -E '^[0-9A-F]{16}$' | tr -d '\n' |
      /usr/bin/python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read()))' \
        >got.bin
    same got.bin want.bin "asm-gnu $order $bits in simavr"
  done
done
# A name and a section of the user's own.
"$convert" --format asm-gnu -n font8 --section .font -o named.s "$sample"
avr-as -mmcu=atmega328p named.s -o named.o
avr-objdump -h named.o | grep -q '\.font  *00000800' || fail "asm-gnu --section .font: no 2048-byte .font"
avr-nm named.o | grep -q ' R font8$' || fail "asm-gnu -n font8: no global font8"

# The header declares the table the assembler placed: C code built against it links with it
# and reads the table's first and last bytes.
"$convert" --format asm-gnu --progmem -n font --header-file font.h -o font.s "$sample"
cat >reader.c <<'EOF_C'
#include "font.h"
volatile unsigned char sink;
int main(void) {
  sink = pgm_read_byte(&font[0]);
  sink = pgm_read_byte(&font[(font_LAST - font_FIRST + 1) * font_GLYPH_BYTES - 1]);
  return 0;
}
EOF_C
avr-gcc -mmcu=atmega328p -Wall -Werror -o reader.elf reader.c font.s ||
  fail "asm-gnu --header-file: C code does not link with the table"
"$convert" --format asm-sdas -n font --header-file font8051.h -o font8051.asm "$sample"
sdas8051 -plosgff font8051.asm
cat >reader8051.c <<'EOF_C'
#include "font8051.h"
volatile unsigned char sink;
void main(void) { sink = font[font_GLYPH_BYTES * 0x41]; }
EOF_C
sdcc -c reader8051.c -o reader8051.rel >sdcc.txt 2>&1 || fail "asm-sdas --header-file: $(cat sdcc.txt)"
sdcc reader8051.rel font8051.rel -o reader8051.ihx >sdcc.txt 2>&1 ||
  fail "asm-sdas --header-file: C code does not link with the table: $(cat sdcc.txt)"

# sdas8051: the table in code memory, copied to external RAM by MOVC in ucsim.
"$convert" --format asm-sdas -o font.asm "$sample"
sdas8051 -plosgff font.asm
sdas8051 -plosgff -o copy.rel "$source/copy_table_8051.asm"
sdld -i -b CSEG=0x1000 copy.ihx copy.rel font.rel >/dev/null
printf 'break 0x001d\nrun\ndump /i xram 0 0x7ff\nquit\n' >ucsim.cmd
timeout 60 s51 -t 8051 copy.ihx <ucsim.cmd >ucsim.txt 2>&1
grep '^:' ucsim.txt >xram.hex
srec_cat xram.hex -Intel -o xram.bin -Binary
same xram.bin bin-rows-from-top.bin "asm-sdas in ucsim"

# gpasm: RETLW words (0x34 in the high byte) for a PIC16, db bytes for a PIC18.
for chip in 16f628a 18f452; do
  flag=""
  if [ "$chip" = 18f452 ]; then flag=--pic18; fi
  "$convert" --format asm-gpasm $flag -o font.inc "$sample"
  printf '\tprocessor %s\n\torg 0x200\n\t#include "font.inc"\n\tend\n' "$chip" >pic.asm
  gpasm -o pic.hex pic.asm >gpasm.txt || fail "gpasm $chip: $(cat gpasm.txt)"
  srec_cat pic.hex -Intel -crop 0x400 0x2000 -offset -0x400 -o pic.bin -Binary
  if [ "$chip" = 16f628a ]; then
    # Program word n sits at byte 2n of the HEX, low byte first.
    /usr/bin/python3 -c '
import sys
words = open("pic.bin", "rb").read()
if any(words[i + 1] != 0x34 for i in range(0, len(words), 2)): sys.exit("a word that is no RETLW")
open("pic-table.bin", "wb").write(words[0::2])'
  else
    # PIC18 HEX addresses are byte addresses: the table starts at 0x200.
    srec_cat pic.hex -Intel -crop 0x200 0xA00 -offset -0x200 -o pic-table.bin -Binary
  fi
  same pic-table.bin bin-rows-from-top.bin "asm-gpasm $chip"
done

# ca65 and ld65: the RODATA segment of a flat binary.
"$convert" --format asm-ca65 -o font65.s "$sample"
ca65 font65.s -o font65.o
ld65 -t none -o font65.bin font65.o
same font65.bin bin-rows-from-top.bin "asm-ca65 through ld65"

echo "firmware_formats_test: every format reads back as the ROM image"
