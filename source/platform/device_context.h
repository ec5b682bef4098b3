#pragma once

// A device context handed out by IDirectDrawSurface::GetDC: it draws into
// the surface that made it until ReleaseDC gives it back.

#include "platform/windows_api.h"

namespace platform {
class Surface;
bool IsLiveDeviceContext(HDC dc);
}  // namespace platform

struct HDC__ {
    platform::Surface* surface;
};
