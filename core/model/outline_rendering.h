// How an outline font is rendered into cells: which face of a collection, at what size, and how
// a rendered pixel becomes ink.
#ifndef PIXMORA_CORE_MODEL_OUTLINE_RENDERING_H_
#define PIXMORA_CORE_MODEL_OUTLINE_RENDERING_H_

namespace pixmora {

// The ranges of the values, as the settings check them.
inline constexpr int kMaxFaceIndex = 65535;
inline constexpr int kMinPixelSize = 1;
inline constexpr int kMaxPixelSize = 255;
inline constexpr int kMinThreshold = 1;
inline constexpr int kMaxThreshold = 255;

struct OutlineRendering {
  int face = 0;            // the face of a collection, from 0
  int pixelSize = 0;       // the em size in pixels; 0: the largest whose cells fit the given height
  bool antialias = false;  // grey rendering, ink from `threshold` on; otherwise monochrome
  int threshold = 128;     // the grey level (1-255) from which a pixel is ink
};

}  // namespace pixmora

#endif  // PIXMORA_CORE_MODEL_OUTLINE_RENDERING_H_
