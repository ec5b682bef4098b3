// The OpenGL renderer names that mean drawing on the CPU, told apart from
// those of real graphics chips, and the renderer a user's SDL_RENDER_DRIVER
// names, if any.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_renderer_choice.h"

namespace {

TEST(RendererChoice, TellsTheCpuRasterisersFromTheGraphicsChips) {
    struct Case {
        const char* name;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl_backend::IsSoftwareRasteriser(c.name), c.software)
            << (c.name != nullptr ? c.name : "no name");
    }
}

// An empty SDL_RENDER_DRIVER, or a name none of SDL's renderers has, names
// no renderer, and the backend chooses as where it is unset; a name SDL
// knows, in any case, names that renderer by SDL's own name for it.
TEST(RendererChoice, TakesOnlyARendererNameSdlKnows) {
    struct Case {
        const char* value;  // null: unset
        const char* named;  // null: none
    };
    const Case cases[] = {
        {nullptr, nullptr},       {"", nullptr},           {"foo", nullptr},
        {"softwar", nullptr},     {"software ", nullptr},  {"software", "software"},
        {"SOFTWARE", "software"}, {"SoftWare", "software"}, {"OpenGL", "opengl"},
    };
    const char* before = std::getenv("SDL_RENDER_DRIVER");
    const std::string kept = before != nullptr ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? std::string("\"") + c.value + "\"" : "unset");
        if (c.value != nullptr) {
            setenv("SDL_RENDER_DRIVER", c.value, 1);
        } else {
            unsetenv("SDL_RENDER_DRIVER");
        }
        const char* named = sdl_backend::RendererTheUserNames();
        EXPECT_EQ(named != nullptr ? std::string(named) : "none",
                  c.named != nullptr ? std::string(c.named) : "none");
    }
    if (before != nullptr) {
        setenv("SDL_RENDER_DRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_RENDER_DRIVER");
    }
}

}  // namespace
