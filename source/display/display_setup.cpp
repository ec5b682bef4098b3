#include "display/display_setup.h"
