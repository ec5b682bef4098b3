#include "platform/windows_api.h"
