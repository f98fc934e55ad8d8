// Little-endian values read from a file's bytes, as BMP, PSF and gzip store them.
#ifndef PIXMORA_CORE_MODEL_BYTE_ORDER_H_
#define PIXMORA_CORE_MODEL_BYTE_ORDER_H_

#include <cstddef>
#include <cstdint>

namespace pixmora {

inline uint16_t ReadU16Le(const uint8_t* bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline uint32_t ReadU32Le(const uint8_t* bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_BYTE_ORDER_H_
