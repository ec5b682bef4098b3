/*
 * A SpriteSheet is built and destroyed exactly as its Bitmap base is.
 */
#include "display/bitmap.h"

SpriteSheet::SpriteSheet() : Bitmap() {}

SpriteSheet::~SpriteSheet() = default;
