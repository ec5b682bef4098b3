#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/memory_files.h"
#include "platform/windows_api.h"

// Files are POSIX descriptors behind handles of our own numbering, so that
// a handle that was never opened or is already closed is told apart from
// a live one without ever being followed. A file held in memory has no
// descriptor; its handle reads from its own copy of the bytes.

namespace {

struct OpenFile {
    int fd = -1;
    std::shared_ptr<const std::string> bytes;  // a file held in memory
    std::size_t position = 0;
};

std::map<std::uintptr_t, OpenFile> g_openFiles;
std::map<std::string, std::shared_ptr<const std::string>> g_memoryFiles;
std::uintptr_t g_lastHandle = 0x100;
constexpr std::uintptr_t kHandleStep = 4;
DWORD g_lastError = 0;

// Every failure says why, for GetLastError; a call that succeeds leaves
// the last error as it was, as on Windows.
template <typename Result>
Result Fail(DWORD error, Result result) {
    g_lastError = error;
    return result;
}

DWORD ErrorOfOpen(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ERROR_FILE_NOT_FOUND;
        default:
            return ERROR_ACCESS_DENIED;
    }
}

std::map<std::uintptr_t, OpenFile>::iterator Find(HANDLE handle) {
    return g_openFiles.find(reinterpret_cast<std::uintptr_t>(handle));
}

HANDLE NewHandle(OpenFile file) {
    g_lastHandle += kHandleStep;
    g_openFiles.emplace(g_lastHandle, std::move(file));
    return reinterpret_cast<HANDLE>(g_lastHandle);
}

BOOL ReadMemory(OpenFile& file, unsigned char* out, DWORD count, DWORD* bytesRead) {
    const std::size_t left = file.bytes->size() - file.position;
    const std::size_t done = std::min<std::size_t>(count, left);
    if (done > 0) {
        std::memcpy(out, file.bytes->data() + file.position, done);
    }
    file.position += done;
    if (bytesRead != nullptr) {
        *bytesRead = static_cast<DWORD>(done);
    }
    return TRUE;
}

}  // namespace

namespace platform {

void HoldMemoryFile(const char* name, const void* bytes, std::size_t size) {
    g_memoryFiles[name] =
        std::make_shared<const std::string>(static_cast<const char*>(bytes), size);
}

void DropMemoryFiles() {
    g_memoryFiles.clear();
}

}  // namespace platform

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, LPVOID, DWORD creation, DWORD, HANDLE) {
    // Reading an existing file is the one use the game makes of files.
    if (path == nullptr || access != GENERIC_READ || creation != OPEN_EXISTING) {
        return Fail(ERROR_INVALID_PARAMETER, INVALID_HANDLE_VALUE);
    }
    const auto held = g_memoryFiles.find(path);
    if (held != g_memoryFiles.end()) {
        OpenFile file;
        file.bytes = held->second;
        return NewHandle(std::move(file));
    }
    // Opened without waiting, and kept only when it is a plain file, so that
    // a pipe or a device under a data file's name cannot hold the game up.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Fail(ErrorOfOpen(errno), INVALID_HANDLE_VALUE);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        return Fail(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Fail(ERROR_BAD_FILE_TYPE, INVALID_HANDLE_VALUE);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    OpenFile file;
    file.fd = fd;
    return NewHandle(std::move(file));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, DWORD* bytesRead, LPVOID overlapped) {
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    const auto found = Find(file);
    if (found == g_openFiles.end()) {
        return Fail(ERROR_INVALID_HANDLE, FALSE);
    }
    if (overlapped != nullptr || (buffer == nullptr && bytesToRead > 0)) {
        return Fail(ERROR_INVALID_PARAMETER, FALSE);
    }
    // As on Windows, reaching the end of the file is no failure: the read
    // succeeds with the bytes there were.
    auto* out = static_cast<unsigned char*>(buffer);
    if (found->second.bytes != nullptr) {
        return ReadMemory(found->second, out, bytesToRead, bytesRead);
    }
    DWORD done = 0;
    while (done < bytesToRead) {
        const ssize_t got = ::read(found->second.fd, out + done, bytesToRead - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            if (bytesRead != nullptr) {
                *bytesRead = done;
            }
            return Fail(ERROR_READ_FAULT, FALSE);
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
        return Fail(ERROR_INVALID_HANDLE, FALSE);
    }
    if (found->second.fd >= 0) {
        ::close(found->second.fd);
    }
    g_openFiles.erase(found);
    return TRUE;
}

DWORD GetLastError() {
    return g_lastError;
}
