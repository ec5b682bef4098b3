#include "platform/sdl/wayland_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/backend.h"

namespace sdl_backend {

namespace {

constexpr const char* kVariable = "WAYLAND_SOCKET";

HandedSocket handed = HandedSocket::None;
std::string handedValue;

bool SocketOption(int descriptor, int option, int wanted) {
    int value = 0;
    socklen_t size = sizeof value;
    return getsockopt(descriptor, SOL_SOCKET, option, &value, &size) == 0 && value == wanted;
}

}  // namespace

std::optional<int> DescriptorNamed(const char* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    if (errno != 0 || end == value || *end != '\0') {
        return std::nullopt;
    }
    // The library keeps the number in an int: 4294967299 names descriptor 3.
    return static_cast<int>(number);
}

bool IsConnection(int descriptor) {
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) {
        return false;
    }
    if (!SocketOption(descriptor, SO_DOMAIN, AF_UNIX) ||
        !SocketOption(descriptor, SO_TYPE, SOCK_STREAM)) {
        return false;
    }
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    return getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
}

void ReadWaylandSocket() {
    const char* value = std::getenv(kVariable);
    handed = HandedSocket::None;
    handedValue = value != nullptr ? value : "";
    if (value == nullptr) {
        return;
    }
    const std::optional<int> descriptor = DescriptorNamed(value);
    if (descriptor.has_value() && IsConnection(*descriptor)) {
        handed = HandedSocket::Connection;
        return;
    }
    // An empty value counts as unset, as every setting the game reads does;
    // the library would not connect at all with it.
    handed = handedValue.empty() ? HandedSocket::None : HandedSocket::Refused;
    unsetenv(kVariable);
}

HandedSocket WaylandSocket() { return handed; }

const std::string& WaylandSocketValue() { return handedValue; }

void LeaveTheHandedConnection() {
    unsetenv(kVariable);
    handed = HandedSocket::None;
    handedValue.clear();
}

}  // namespace sdl_backend

namespace backend {

// Called by the game's main first of all, before anything opens a
// descriptor.
void ReadHandedDescriptors() { sdl_backend::ReadWaylandSocket(); }

}  // namespace backend
