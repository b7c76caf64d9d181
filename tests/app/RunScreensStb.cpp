// The PNG reader the screen pictures are checked with.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
