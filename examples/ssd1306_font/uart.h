// Sending text over the ATmega328P's UART 0.
#ifndef UART_H_
#define UART_H_

#include <stdint.h>

void uart_init(void);
void uart_putc(char c);
void uart_puts(const char* text);
// Two lowercase hexadecimal digits.
void uart_hex(uint8_t value);

#endif  // UART_H_
