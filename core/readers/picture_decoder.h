// The picture and deflate decoders the font readers build on, kept behind plain functions over
// bytes so that only one file of the project sees the decoder library.
#ifndef PIXMORA_CORE_READERS_PICTURE_DECODER_H_
#define PIXMORA_CORE_READERS_PICTURE_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixmora {

// Width and height of a BMP or PNG image from its header alone. 0, or -1 with *reason saying
// why the image cannot be read.
int ReadPictureSize(const uint8_t* data, size_t size, int* width, int* height, std::string* reason);

// The image as 8-bit red, green, blue and alpha, four bytes a pixel, rows from the top; 16-bit
// channels keep their high byte. 0, or -1 with *reason.
int DecodePictureRgba(const uint8_t* data, size_t size, std::vector<uint8_t>* rgba,
                      std::string* reason);

// Raw deflate data (no zlib or gzip wrapper) decoded into exactly `expected` bytes. 0, or -1
// when the data is damaged or does not decode to that length.
int InflateRaw(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>* out);

}  // namespace pixmora

#endif  // PIXMORA_CORE_READERS_PICTURE_DECODER_H_
