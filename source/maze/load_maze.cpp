#include "maze/load_maze.h"
