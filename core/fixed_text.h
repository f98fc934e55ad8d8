// A zero-terminated byte string in a buffer of fixed capacity that never grows.
// Every write goes through the appenders below, which refuse rather than run past the end.
#ifndef PIXMORA_CORE_FIXED_TEXT_H_
#define PIXMORA_CORE_FIXED_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixmora {

// The capacity of every text the core generates (the source and the listings), 1 MiB,
// terminator included.
inline constexpr size_t kTextCapacity = 0x100000;

template <size_t Capacity>
struct FixedText {
  static constexpr size_t kCapacity = Capacity;  // terminator included
  char bytes[Capacity];
  size_t length;  // bytes before the terminator

  void Clear() {
    length = 0;
    bytes[0] = '\0';
  }
  const char* c_str() const { return bytes; }
  size_t Room() const { return Capacity - 1 - length; }

  // Appends n bytes whole, or nothing when they do not fit; 0 or -1.
  int Append(const char* text, size_t n) {
    if (n > Room()) return -1;
    std::memcpy(bytes + length, text, n);
    length += n;
    bytes[length] = '\0';
    return 0;
  }
  int Append(const char* text) { return Append(text, std::strlen(text)); }
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_FIXED_TEXT_H_
