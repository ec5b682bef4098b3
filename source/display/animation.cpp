#include "display/animation.h"
