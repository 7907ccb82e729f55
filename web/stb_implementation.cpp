// The browser build's stb: Debian ships the implementations as a host library, so here they are
// compiled from the headers (the text rasterizer, and the PNG writer behind screenshots).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
