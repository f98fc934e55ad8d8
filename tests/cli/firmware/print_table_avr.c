// Prints the 2048-byte table pixmora, read from flash, over the UART: two hex digits a byte,
// eight bytes a line; then sleeps with interrupts off, which ends the simulation.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/pgmspace.h>
#include <avr/sleep.h>

extern const unsigned char pixmora[] PROGMEM;

static void put(char c) {
  while (!(UCSR0A & _BV(UDRE0))) {
  }
  UDR0 = c;
}

int main(void) {
  static const char hex[] = "0123456789ABCDEF";
  UBRR0 = 0;
  UCSR0B = _BV(TXEN0);
  for (int i = 0; i < 2048; ++i) {
    unsigned char b = pgm_read_byte(&pixmora[i]);
    put(hex[b >> 4]);
    put(hex[b & 15]);
    if (i % 8 == 7) put('\n');
  }
  cli();
  sleep_cpu();
}
