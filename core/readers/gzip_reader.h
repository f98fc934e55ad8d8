// Files compressed with gzip, as console fonts are shipped (".psf.gz").
#ifndef PIXMORA_CORE_READERS_GZIP_READER_H_
#define PIXMORA_CORE_READERS_GZIP_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/font_messages.h"
#include "core/model/font_model.h"

namespace pixmora {

// The most a compressed font may unpack to: as much as a font file may hold.
inline constexpr size_t kGzipFontLimit = kFontFileLimit;

// Whether the bytes start with the gzip signature.
bool IsGzip(const uint8_t* data, size_t size);

// The uncompressed contents of a one-member gzip file, checked against its stored length and
// CRC-32. Contents longer than `limit` bytes are refused. 0, or -1 with *reason.
int GunzipBytes(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>* out,
                Message* reason);

// Whether the bytes are a gzip file of at most `limit` bytes of contents that `recognise`
// takes as its own.
bool GzipHolds(const uint8_t* data, size_t size, size_t limit,
               bool (*recognise)(const uint8_t* data, size_t size));

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_GZIP_READER_H_
