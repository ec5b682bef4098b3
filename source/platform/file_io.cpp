#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>

#include "platform/windows_api.h"

// Files are POSIX descriptors behind handles of our own numbering, so that
// a handle that was never opened or is already closed is told apart from
// a live one without ever being followed.

namespace {

std::map<std::uintptr_t, int> g_openFiles;
std::uintptr_t g_lastHandle = 0x100;
constexpr std::uintptr_t kHandleStep = 4;

std::map<std::uintptr_t, int>::iterator Find(HANDLE handle) {
    return g_openFiles.find(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPVOID, DWORD creation, DWORD, HANDLE) {
    // Reading an existing file is the one use the game makes of files.
    if (path == nullptr || access != GENERIC_READ || creation != OPEN_EXISTING) {
        return INVALID_HANDLE_VALUE;
    }
    // Opened without waiting, and kept only when it is a plain file, so that
    // a pipe or a device under a data file's name cannot hold the game up.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return INVALID_HANDLE_VALUE;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return INVALID_HANDLE_VALUE;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    g_lastHandle += kHandleStep;
    g_openFiles.emplace(g_lastHandle, fd);
    return reinterpret_cast<HANDLE>(g_lastHandle);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, DWORD* bytesRead, LPVOID overlapped) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    const auto found = Find(file);
    if (found == g_openFiles.end() || overlapped != nullptr ||
        (buffer == nullptr && bytesToRead > 0)) {
        return FALSE;
    }
    // As on Windows, reaching the end of the file is no failure: the read
    // succeeds with the bytes there were.
    auto* out = static_cast<unsigned char*>(buffer);
    DWORD done = 0;
    while (done < bytesToRead) {
        const ssize_t got = ::read(found->second, out + done, bytesToRead - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            if (bytesRead != nullptr) {
                *bytesRead = done;
            }
            return FALSE;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<DWORD>(got);
    }
    if (bytesRead != nullptr) {
        *bytesRead = done;
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE object) {
    const auto found = Find(object);
    if (found == g_openFiles.end()) {
        return FALSE;
    }
    ::close(found->second);
    g_openFiles.erase(found);
    return TRUE;
}
