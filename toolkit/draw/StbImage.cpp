// The one translation unit that holds the image decoder's implementation.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// Skins use these formats only. The decoders of the others (HDR, PSD, PIC, PNM, TGA) are left
// out, so that their faults cannot be reached through a skin file: the HDR decoder of the
// packaged stb_image 2.27 (libstb-dev 0.0~git20220908) loops for ever on a truncated file.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop
