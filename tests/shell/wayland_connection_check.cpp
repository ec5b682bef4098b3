// The real game where the Wayland library would connect, with a peer in
// the place of a compositor that never answers: the game must speak
// Wayland there (the first message of every Wayland client, to the display
// object), which leaves it waiting in the library; it is ended by its pid.
//
// - Handed a connection in WAYLAND_SOCKET, as a compositor hands one to a
//   program it starts (one end of a pair of connected sockets at the
//   descriptor the variable names), the game speaks on it, and where it is
//   the only display asks nobody how OpenGL draws: the connection cannot
//   be shared with another process.
// - By the display's name, in XDG_RUNTIME_DIR: WAYLAND_DISPLAY, or
//   "wayland-0" where it is unset, also after a WAYLAND_SOCKET that names
//   no connection, with which the library would not connect at all.
// - Handed something else than a connection (a pipe, an unconnected
//   socket, a datagram socket), the game refuses it at the start and ends
//   with one line and exit code 0.
//
// usage: wayland_connection_check <glomper> <data folder> <work folder>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string game;
std::string dataFolder;
std::filesystem::path workFolder;
// Short, for the runtime folders that hold a listening socket, whose path
// must fit a socket address.
std::filesystem::path runtimeRoot;

// Far beyond what a start takes, on a busy machine with the sanitizers too.
constexpr auto kBound = std::chrono::seconds(60);

// How the game is started.
struct Start {
    std::string name;
    int handed = -1;  // the game's end of what it is handed, put at `at`; -1 for nothing
    int at = 3;
    std::optional<std::string> socketValue;     // WAYLAND_SOCKET
    std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
    bool runtimeFolder = false;                 // XDG_RUNTIME_DIR, absolute
    bool rendererNamed = false;                 // SDL_RENDER_DRIVER, so that nobody is asked
};

std::filesystem::path RuntimeFolder(const Start& start) { return runtimeRoot / start.name; }
std::filesystem::path ErrorFile(const Start& start) { return workFolder / (start.name + ".err"); }

pid_t StartGame(const Start& start) {
    std::filesystem::create_directories(RuntimeFolder(start));
    const std::string runtime = RuntimeFolder(start).string();
    const std::string err = ErrorFile(start).string();
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    // Every descriptor here is close-on-exec; the handed end alone is left
    // open, at `at`.
    if (start.handed == start.at) {
        fcntl(start.at, F_SETFD, 0);
    } else if (start.handed >= 0) {
        dup2(start.handed, start.at);
    }
    const int output = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                 "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"}) {
        unsetenv(variable);
    }
    if (start.socketValue.has_value()) {
        setenv("WAYLAND_SOCKET", start.socketValue->c_str(), 1);
    }
    if (start.waylandDisplay.has_value()) {
        setenv("WAYLAND_DISPLAY", start.waylandDisplay->c_str(), 1);
    }
    if (start.runtimeFolder) {
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    if (start.rendererNamed) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    // The leak check's count of what it was told of is no line of the game's.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    const std::string options = std::string(lsan != nullptr ? lsan : "") + ":print_suppressions=0";
    setenv("LSAN_OPTIONS", options.c_str(), 1);
    if (chdir(dataFolder.c_str()) == 0) {
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
}

// The game's status once it has ended, or none when it is still running
// after the bound.
std::optional<int> WaitForEnd(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void EndGame(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Whether someone connects to `listening` within the bound, while the
// game runs; false at once when the game has ended, which it then has
// been reaped for.
bool ConnectionComes(int listening, pid_t pid, bool& ended) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{listening, POLLIN, 0};
        if (poll(&waiting, 1, 100) > 0) {
            return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            ended = true;
            return false;
        }
    }
    return false;
}

// Reaps every process that came back to this one, a child subreaper: the
// forked processes of the game's question, which end by themselves within
// their lifetime. Their number.
int ReapOrphans() {
    int reaped = 0;
    for (;;) {
        if (waitpid(-1, nullptr, 0) > 0) {
            ++reaped;
        } else if (errno != EINTR) {
            return reaped;
        }
    }
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitToRead(int descriptor, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd waiting{descriptor, POLLIN, 0};
    return left.count() > 0 && poll(&waiting, 1, static_cast<int>(left.count())) > 0;
}

// The first Wayland message on `peer`, as far as it has come when the
// bound passes or the game hangs up.
std::vector<std::uint8_t> FirstMessage(int peer) {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (bytes.size() < 8 && WaitToRead(peer, deadline)) {
        std::uint8_t buffer[64];
        const ssize_t got = read(peer, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

// A Wayland client's first message goes to the display, object 1, and is
// one of its two requests, sync (0) or get_registry (1), of 12 bytes or
// more: an object id, then the size in the upper and the opcode in the
// lower 16 bits, in native byte order.
void ExpectAWaylandClientsFirstMessage(const std::vector<std::uint8_t>& message,
                                       const Start& start) {
    ASSERT_GE(message.size(), 8u) << "the game said nothing there; it wrote:\n"
                                  << Read(ErrorFile(start));
    std::uint32_t object = 0;
    std::uint32_t sizeAndOpcode = 0;
    std::memcpy(&object, message.data(), 4);
    std::memcpy(&sizeAndOpcode, message.data() + 4, 4);
    EXPECT_EQ(object, 1u);
    EXPECT_LE(sizeAndOpcode & 0xFFFF, 1u);
    EXPECT_GE(sizeAndOpcode >> 16, 12u);
}

struct Handed {
    const char* name;
    int at;
    const char* value;  // "" for the number `at` itself
    bool displayByName;
    int asked;  // processes forked to ask how OpenGL draws
};

void PrintTo(const Handed& c, std::ostream* out) { *out << c.name; }

class HandedWaylandConnection : public ::testing::TestWithParam<Handed> {};

TEST_P(HandedWaylandConnection, TheGameSpeaksOnItAndAsksNobodyElseAboutIt) {
    const Handed& c = GetParam();
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    Start start;
    start.name = c.name;
    start.handed = ends[0];
    start.at = c.at;
    start.socketValue = c.value[0] != '\0' ? c.value : std::to_string(c.at);
    if (c.displayByName) {
        // Where nothing listens: the question's process looks there.
        start.waylandDisplay = "wayland-9";
        start.runtimeFolder = true;
    }
    const pid_t pid = StartGame(start);
    ASSERT_GT(pid, 0);
    close(ends[0]);
    const std::vector<std::uint8_t> message = FirstMessage(ends[1]);
    EndGame(pid);
    const int asked = ReapOrphans();
    close(ends[1]);
    ExpectAWaylandClientsFirstMessage(message, start);
    EXPECT_EQ(asked, c.asked) << "processes asked how OpenGL draws";
}

INSTANTIATE_TEST_SUITE_P(
    Start, HandedWaylandConnection,
    ::testing::Values(Handed{"at_3", 3, "", false, 0}, Handed{"at_9", 9, "", false, 0},
                      // The library reads the number as strtol does.
                      Handed{"at_9_with_a_sign", 9, " +9", false, 0},
                      // A display by its name as well: the question's process
                      // looks there, never on the game's connection.
                      Handed{"at_3_and_a_display_by_name", 3, "", true, 1}),
    [](const ::testing::TestParamInfo<Handed>& info) { return std::string(info.param.name); });

struct ByName {
    const char* name;
    std::optional<std::string> waylandDisplay;
    std::optional<std::string> socketValue;  // names no connection
    const char* listening;                   // the socket's name in XDG_RUNTIME_DIR
};

void PrintTo(const ByName& c, std::ostream* out) { *out << c.name; }

class WaylandDisplayByName : public ::testing::TestWithParam<ByName> {};

TEST_P(WaylandDisplayByName, TheGameConnectsWhereTheLibraryLooks) {
    const ByName& c = GetParam();
    Start start;
    start.name = c.name;
    start.waylandDisplay = c.waylandDisplay;
    start.socketValue = c.socketValue;
    start.runtimeFolder = true;
    start.rendererNamed = true;
    std::filesystem::create_directories(RuntimeFolder(start));
    const std::string path = (RuntimeFolder(start) / c.listening).string();
    const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
    ASSERT_EQ(listen(listening, 4), 0);

    const pid_t pid = StartGame(start);
    ASSERT_GT(pid, 0);
    std::vector<std::uint8_t> message;
    bool ended = false;
    if (ConnectionComes(listening, pid, ended)) {
        const int peer = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        message = FirstMessage(peer);
        close(peer);
    }
    if (!ended) {
        EndGame(pid);
    }
    ReapOrphans();
    close(listening);
    ExpectAWaylandClientsFirstMessage(message, start);
}

INSTANTIATE_TEST_SUITE_P(
    Start, WaylandDisplayByName,
    ::testing::Values(ByName{"named", "wayland-5", std::nullopt, "wayland-5"},
                      // The library's own name where none is given.
                      ByName{"by_default", std::nullopt, std::nullopt, "wayland-0"},
                      // A WAYLAND_SOCKET that names no connection would keep
                      // the library from connecting at all: it is unset.
                      ByName{"after_a_closed_descriptor", "wayland-5", "99", "wayland-5"},
                      ByName{"after_no_number", "wayland-5", "x", "wayland-5"},
                      ByName{"after_an_empty_value", "wayland-5", "", "wayland-5"}),
    [](const ::testing::TestParamInfo<ByName>& info) { return std::string(info.param.name); });

// What the refused cases hand over at descriptor 9.
int Unconnected() { return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0); }
int DatagramEnd() {
    int ends[2];
    return socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, ends) == 0 ? ends[0] : -1;
}
int PipeEnd() {
    int ends[2];
    return pipe2(ends, O_CLOEXEC) == 0 ? ends[1] : -1;
}

struct Refused {
    const char* name;
    int (*make)();
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class NoHandedConnection : public ::testing::TestWithParam<Refused> {};

TEST_P(NoHandedConnection, EndsWithOneLineNamingIt) {
    const Refused& c = GetParam();
    Start start;
    start.name = c.name;
    start.handed = c.make();
    ASSERT_GE(start.handed, 0);
    start.at = 9;
    start.socketValue = "9";
    const pid_t pid = StartGame(start);
    ASSERT_GT(pid, 0);
    const std::optional<int> status = WaitForEnd(pid);
    if (!status.has_value()) {
        EndGame(pid);
    }
    ReapOrphans();
    ASSERT_TRUE(status.has_value()) << "the game was still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    EXPECT_EQ(Read(ErrorFile(start)),
              "glomper: no display to open a window on (WAYLAND_SOCKET \"9\" names no open "
              "connection, and neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
}

INSTANTIATE_TEST_SUITE_P(Start, NoHandedConnection,
                         ::testing::Values(Refused{"an_unconnected_socket", Unconnected},
                                           Refused{"a_datagram_socket", DatagramEnd},
                                           Refused{"a_pipe", PipeEnd}),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: wayland_connection_check <glomper> <data folder> <work folder>\n");
        return 2;
    }
    game = std::filesystem::absolute(argv[1]).string();
    dataFolder = argv[2];
    workFolder = std::filesystem::absolute(argv[3]);
    std::filesystem::remove_all(workFolder);
    std::filesystem::create_directories(workFolder);
    // The game's question is asked of a process whose parent ends at once:
    // it comes back here, to be counted.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        std::perror("PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    char root[] = "/tmp/glomper-wayland-XXXXXX";
    if (mkdtemp(root) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    runtimeRoot = root;
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(runtimeRoot);
    return result;
}
