#include "world/chaser.h"
