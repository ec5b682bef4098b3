#include "world/load_objects.h"
