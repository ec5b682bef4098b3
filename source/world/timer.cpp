#include "world/timer.h"
