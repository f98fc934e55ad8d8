/*
 * Sends text over UART 0 by polling; uart_init must run first.
 */
#include "uart.h"

#include <avr/io.h>

#define UART_BAUD 9600UL

void uart_init(void) {
  /* The division truncates: at 16 MHz, 16000000 / 153600 gives 104, less 1 is 103. */
  UBRR0 = (uint16_t)(F_CPU / (16 * UART_BAUD) - 1);
  UCSR0B = (1 << TXEN0);
  UCSR0C = (1 << UCSZ01) | (1 << UCSZ00);
}

void uart_putc(char c) {
  while (!(UCSR0A & (1 << UDRE0))) {
  }
  UDR0 = (uint8_t)c;
}

void uart_puts(const char* text) {
  while (*text != '\0') uart_putc(*text++);
}

void uart_hex(uint8_t value) {
  static const char kDigits[] = "0123456789abcdef";
  uart_putc(kDigits[value >> 4]);
  uart_putc(kDigits[value & 0x0F]);
}
