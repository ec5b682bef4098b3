// The Wayland connection handed over in WAYLAND_SOCKET: its number read as
// the Wayland library reads it, only a connection kept, anything else
// unset, and the process that asks how OpenGL draws never speaking on it.
// SDL's reasons as the game's lines show them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "in_a_child.h"
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/wayland_socket.h"
#include "temp_folder.h"

namespace {

using sdl_testing::InAChild;

using sdl_backend::HandedSocket;

// Puts `descriptor` at number `at`, without the close-on-exec flag.
void PlaceAt(int descriptor, int at) {
    if (descriptor == at) {
        fcntl(at, F_SETFD, 0);
        return;
    }
    dup2(descriptor, at);
    close(descriptor);
}

// The values as the Wayland library itself took them, with a socket at
// descriptors 3 and 4 (wl_display_connect, then wl_display_get_fd): strtol's
// reading, the long cut to an int; a value it refuses it does not connect
// with at all.
TEST(WaylandSocket, ReadsTheNumberAsTheWaylandLibraryDoes) {
    const struct {
        const char* value;
        std::optional<int> descriptor;
    } cases[] = {
        {"3", 3},       {" 3", 3},      {"\t4", 4},      {"+3", 3},
        {"03", 3},      {"-0", 0},      {"0", 0},        {"-1", -1},
        {"4294967299", 3},
        {"", std::nullopt},     {"3 ", std::nullopt},   {"3\n", std::nullopt},
        {"x", std::nullopt},    {"0x3", std::nullopt},  {"3x", std::nullopt},
        {"+", std::nullopt},    {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.value + "\"");
        EXPECT_EQ(sdl_backend::DescriptorNamed(c.value), c.descriptor);
    }
    EXPECT_EQ(sdl_backend::DescriptorNamed(nullptr), std::nullopt);
}

// A compositor hands over one end of a pair of connected Unix stream
// sockets; nothing else can carry the protocol.
TEST(WaylandSocket, TakesOnlyAConnectedUnixStreamSocket) {
    int stream[2];
    int datagram[2];
    int packets[2];
    int pipeEnds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stream), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, datagram), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, packets), 0);
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    const int unconnected = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int internet = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int closed = open("/dev/null", O_RDWR | O_CLOEXEC);
    close(closed);

    const struct {
        const char* name;
        int descriptor;
        bool connection;
    } cases[] = {
        {"a stream pair's end", stream[0], true},
        {"its other end", stream[1], true},
        {"a datagram pair's end", datagram[0], false},
        {"a packet pair's end", packets[0], false},
        {"an unconnected Unix socket", unconnected, false},
        {"an internet socket", internet, false},
        {"a pipe's read end", pipeEnds[0], false},
        {"a pipe's write end", pipeEnds[1], false},
        {"/dev/null", nothing, false},
        {"a closed descriptor", closed, false},
        {"-1", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sdl_backend::IsConnection(c.descriptor), c.connection);
    }
    for (int descriptor : {stream[0], stream[1], datagram[0], datagram[1], packets[0], packets[1],
                           pipeEnds[0], pipeEnds[1], unconnected, internet, nothing}) {
        close(descriptor);
    }
}

// At the start, a connection is kept for SDL and its variable with it;
// anything else is unset, so that the library goes on to WAYLAND_DISPLAY.
// The value is kept as it was, for the line about a missing display.
TEST(WaylandSocket, KeepsAConnectionAndUnsetsAnythingElse) {
    int stream[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stream), 0);
    const std::string connection = std::to_string(stream[0]);
    const int closed = dup(stream[1]);
    close(closed);
    const struct {
        std::optional<std::string> value;
        HandedSocket handed;
        bool reachable;
    } cases[] = {
        {std::nullopt, HandedSocket::None, false},
        {"", HandedSocket::None, false},
        {connection, HandedSocket::Connection, true},
        {" +" + connection, HandedSocket::Connection, true},
        {std::to_string(closed), HandedSocket::Refused, false},
        {"x\ny", HandedSocket::Refused, false},
        {connection + " ", HandedSocket::Refused, false},
    };
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)"));
        if (c.value.has_value()) {
            setenv("WAYLAND_SOCKET", c.value->c_str(), 1);
        } else {
            unsetenv("WAYLAND_SOCKET");
        }
        sdl_backend::ReadWaylandSocket();
        EXPECT_EQ(sdl_backend::WaylandSocket(), c.handed);
        EXPECT_EQ(sdl_backend::WaylandSocketValue(), c.value.value_or(""));
        const char* left = std::getenv("WAYLAND_SOCKET");
        if (c.handed == HandedSocket::Connection) {
            EXPECT_STREQ(left, c.value->c_str());
        } else {
            EXPECT_EQ(left, nullptr);
        }
        EXPECT_EQ(sdl_backend::WaylandCanBeReached(), c.reachable);
    }

    // The process forked to ask how OpenGL draws leaves the connection alone.
    setenv("WAYLAND_SOCKET", connection.c_str(), 1);
    sdl_backend::ReadWaylandSocket();
    sdl_backend::LeaveTheHandedConnection();
    EXPECT_EQ(std::getenv("WAYLAND_SOCKET"), nullptr);
    EXPECT_EQ(sdl_backend::WaylandSocket(), HandedSocket::None);
    EXPECT_FALSE(sdl_backend::WaylandCanBeReached());
    close(stream[0]);
    close(stream[1]);
}

// The process that asks how OpenGL draws has its answer's pipe at
// descriptor 3, where the game may hold its connection: were the number
// left in WAYLAND_SOCKET, the Wayland library there would take the pipe for
// a connection and send its messages into it, in place of the answer.
TEST(WaylandSocket, TheQuestionsProcessNeverSpeaksOnTheGamesConnection) {
    testing_support::TempFolder runtime;
    const std::string runtimePath = runtime.Path().string();
    // 0 when all is well; 1 when something came through the pipe, 2 for
    // another answer than "no accelerated renderer", 3 when the set-up failed.
    const int result = InAChild([&runtimePath] {
        int stream[2];
        int answer[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, stream) != 0) {
            return 3;
        }
        PlaceAt(stream[0], 3);
        setenv("WAYLAND_SOCKET", "3", 1);
        sdl_backend::ReadWaylandSocket();
        if (sdl_backend::WaylandSocket() != HandedSocket::Connection || pipe(answer) != 0) {
            return 3;
        }
        // As the forked process lays its answer's end on descriptor 3.
        PlaceAt(answer[1], 3);
        fcntl(answer[0], F_SETFL, O_NONBLOCK);
        setenv("SDL_VIDEODRIVER", "wayland", 1);
        setenv("XDG_RUNTIME_DIR", runtimePath.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DISPLAY");
        const char reply = sdl_backend::AskHowOpenGlDraws();
        char sent = 0;
        if (read(answer[0], &sent, 1) != -1 || errno != EAGAIN) {
            return 1;
        }
        return reply == 'N' ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << (result == 1   ? "Wayland messages went into the answer's pipe"
                             : result == 2 ? "an answer without a display"
                             : result == 3 ? "the set-up failed"
                                           : "the process did not end by itself");
}

// SDL's reason stands in the game's one line as SDL's own words: what
// prints reads word for word, double quotes too; what would not print,
// and a backslash, is escaped by the rule of every refused value.
TEST(SdlReason, ShowsSdlsWordsOnOneLine) {
    const struct {
        const char* said;
        const char* shown;
    } cases[] = {
        {"x11 not available", "SDL: x11 not available"},
        {"Couldn't find \"visual\"", "SDL: Couldn't find \"visual\""},
        {"x11\nfoo not available", R"(SDL: x11\x0A\x66oo not available)"},
        {"x11\rbar", R"(SDL: x11\x0D\x62\x61r)"},
        {"caf\xC3\xA9", R"(SDL: caf\xC3\xA9)"},
        {"a\\x0A", R"(SDL: a\\x0A)"},
        {"\x7F", R"(SDL: \x7F)"},
        {"", "SDL gave no reason"},
        {nullptr, "SDL gave no reason"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(sdl_backend::SdlSays(c.said), c.shown);
    }
}

}  // namespace
