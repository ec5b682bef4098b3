// Why no display came up, as the game's one line gives it: only what was
// looked at is named, with a connection handed over in WAYLAND_SOCKET in
// the place of the Wayland display it stands for, and a WAYLAND_SOCKET
// that named none named as such, also beside SDL's own reason.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_video.h"
#include "platform/sdl/wayland_socket.h"

namespace {

// "" in the table stands for the connection's own number.
constexpr const char* kConnection = "";

TEST(NoDisplayReason, NamesWhatWasLookedAtAndWhatCouldNotBe) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const std::string connection = std::to_string(ends[0]);
    const std::string handed = "WAYLAND_SOCKET \"" + connection + "\"";
    const struct {
        std::optional<std::string> socket;
        const char* display;
        const char* wayland;
        const char* runtime;
        const char* driver;
        std::string reason;
    } cases[] = {
        {std::nullopt, nullptr, nullptr, nullptr, nullptr,
         "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {kConnection, nullptr, nullptr, nullptr, nullptr, "nothing answers at " + handed},
        {kConnection, ":1", nullptr, nullptr, nullptr,
         "nothing answers at DISPLAY \":1\" or " + handed},
        // The library takes the connection and looks for no display by name.
        {kConnection, nullptr, "wayland-9", "/run", nullptr, "nothing answers at " + handed},
        {kConnection, nullptr, "wayland-9", nullptr, nullptr, "nothing answers at " + handed},
        {kConnection, nullptr, nullptr, nullptr, "x11", "SDL: x11 not available"},
        {"99", nullptr, nullptr, nullptr, "x11",
         "WAYLAND_SOCKET \"99\" names no open connection, and SDL: x11 not available"},
        {"99", nullptr, nullptr, nullptr, nullptr,
         "WAYLAND_SOCKET \"99\" names no open connection, and neither DISPLAY nor "
         "WAYLAND_DISPLAY is set"},
        {"99", nullptr, "wayland-9", "/run", nullptr,
         "nothing answers at WAYLAND_DISPLAY \"wayland-9\", and WAYLAND_SOCKET \"99\" names no "
         "open connection"},
        {"99", ":1", "wayland-9", nullptr, nullptr,
         "nothing answers at DISPLAY \":1\", WAYLAND_SOCKET \"99\" names no open connection, and "
         "WAYLAND_DISPLAY \"wayland-9\" cannot be reached without XDG_RUNTIME_DIR"},
        {std::nullopt, ":1", "wayland-9", "/run", nullptr,
         "nothing answers at DISPLAY \":1\" or WAYLAND_DISPLAY \"wayland-9\""},
        {std::nullopt, nullptr, "/run/wayland-9", nullptr, nullptr,
         "nothing answers at WAYLAND_DISPLAY \"/run/wayland-9\""},
        {std::nullopt, nullptr, "wayland-9", "run", nullptr,
         "WAYLAND_DISPLAY \"wayland-9\" cannot be reached through the relative XDG_RUNTIME_DIR "
         "\"run\""},
        // The display by its default name is looked for, but never named.
        {std::nullopt, ":1", nullptr, "/run", nullptr, "nothing answers at DISPLAY \":1\""},
    };
    const auto set = [](const char* variable, const char* value) {
        if (value != nullptr) {
            setenv(variable, value, 1);
        } else {
            unsetenv(variable);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string socket =
            c.socket.has_value() && c.socket->empty() ? connection : c.socket.value_or("");
        set("WAYLAND_SOCKET", c.socket.has_value() ? socket.c_str() : nullptr);
        set("DISPLAY", c.display);
        set("WAYLAND_DISPLAY", c.wayland);
        set("XDG_RUNTIME_DIR", c.runtime);
        set("SDL_VIDEODRIVER", c.driver);
        sdl_backend::ReadWaylandSocket();
        EXPECT_EQ(sdl_backend::NoDisplayReason("SDL: x11 not available"), c.reason);
    }
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
