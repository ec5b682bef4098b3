#include "maze/maze_navigator.h"
