// Sends every glyph of the font over the UART, a line a character: "glyph CC: B0 ... B7", the
// code and the eight column bytes in hexadecimal, in the order an SSD1306 driver writes them to
// the display's memory (left column first, top pixel in bit 0). Then it stops.
#include <avr/interrupt.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>
#include <stdint.h>

#include "font.h"
#include "uart.h"

int main(void) {
  uart_init();
  for (uint16_t code = font_FIRST; code <= font_LAST; ++code) {
    // The array lives in flash: its bytes are read with pgm_read_byte, not through a pointer.
    const unsigned char* glyph = font + (code - font_FIRST) * font_GLYPH_BYTES;
    uart_puts("glyph ");
    uart_hex((uint8_t)code);
    uart_putc(':');
    for (uint8_t k = 0; k < font_GLYPH_BYTES; ++k) {
      uart_putc(' ');
      uart_hex(pgm_read_byte(glyph + k));
    }
    uart_putc('\n');
  }
  uart_puts("done\n");
  // Sleeping with interrupts off ends the program (and a simulator's run).
  cli();
  sleep_enable();
  sleep_cpu();
  return 0;
}
