// The OpenGL renderer names that mean drawing on the CPU, told apart from
// those of real graphics chips, the renderer a user's SDL_RENDER_DRIVER
// names, if any, and which way frames go where.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "in_a_child.h"
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/wayland_socket.h"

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

// Where the process forked to ask how OpenGL draws finds nothing, or where
// nobody can be asked because the only desktop is a connection handed over
// to the game, frames go into the window's own pixels; where there is no
// desktop at all, as before a display was ever looked for, the accelerated
// renderer is tried; a renderer the user names is taken as it is. Each case
// runs in a child, which starts the question as the game's video does.
TEST(RendererChoice, SendsFramesIntoTheWindowsPixelsWithoutAnAnswer) {
    using sdl_backend::FramesGo;
    const struct {
        const char* name;
        bool handed;             // a connection in WAYLAND_SOCKET
        const char* display;     // DISPLAY, where nothing answers
        const char* renderer;    // SDL_RENDER_DRIVER
        FramesGo way;
    } cases[] = {
        {"a handed connection alone", true, nullptr, nullptr, FramesGo::IntoTheWindowsPixels},
        {"an X display that does not answer", false, ":987", nullptr,
         FramesGo::IntoTheWindowsPixels},
        {"both", true, ":987", nullptr, FramesGo::IntoTheWindowsPixels},
        {"no desktop", false, nullptr, nullptr, FramesGo::ThroughTheAcceleratedRenderer},
        {"a named renderer", true, nullptr, "software", FramesGo::ThroughTheNamedRenderer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int way = sdl_testing::InAChild([&c] {
            for (const char* variable :
                 {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                  "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"}) {
                unsetenv(variable);
            }
            int ends[2];
            if (c.handed) {
                if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
                    return 100;
                }
                setenv("WAYLAND_SOCKET", std::to_string(ends[0]).c_str(), 1);
            }
            if (c.display != nullptr) {
                setenv("DISPLAY", c.display, 1);
            }
            if (c.renderer != nullptr) {
                setenv("SDL_RENDER_DRIVER", c.renderer, 1);
            }
            sdl_backend::ReadWaylandSocket();
            sdl_backend::StartAskingHowOpenGlDraws();
            return static_cast<int>(sdl_backend::HowFramesGo());
        });
        EXPECT_EQ(way, static_cast<int>(c.way));
    }
}

}  // namespace
