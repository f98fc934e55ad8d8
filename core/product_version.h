// The product version, shared by the version resource of the dialog program and by the
// command-line converter. Plain #defines so that the resource compiler can read this file too.
#ifndef PIXMORA_CORE_PRODUCT_VERSION_H_
#define PIXMORA_CORE_PRODUCT_VERSION_H_

#define PIXMORA_VERSION_NUMBERS 1, 0, 0, 0
#define PIXMORA_VERSION_TEXT "1, 0, 0, 0"

#endif  // PIXMORA_CORE_PRODUCT_VERSION_H_
