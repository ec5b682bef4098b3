#include "maze/maze_node.h"
