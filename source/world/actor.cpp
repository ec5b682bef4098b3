#include "world/actor.h"
