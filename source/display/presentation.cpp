#include "display/presentation.h"
