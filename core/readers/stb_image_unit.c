/* stb_image's code, in a C file of its own: the library is third-party code, compiled here as it
   is written and kept out of the project's own checks. Limited to the two formats the image
   reader takes (PNG brings the deflate decoder that also reads gzip files). Files of a font
   sheet are small: the dimension cap keeps a forged header from asking for gigabytes before the
   reader's size check. Nothing here takes its floating-point images, whose conversions would
   bring in the maths library, one more library for every run of the converter to load. */
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 65536
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
