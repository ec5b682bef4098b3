#include "display/level_graphics.h"
