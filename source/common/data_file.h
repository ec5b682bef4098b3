#pragma once

// A text data file of the game ("maze.dat", "objects.dat", "dots.dat",
// "sprites.dat"), opened by its bare name and read byte by byte by a
// DataReader. It goes through the platform's file functions, which open a
// regular file only: a pipe, a folder or a device that bears a data file's
// name is refused at once, as a missing file is, instead of holding
// start-up up for ever while it waits for a writer.

#include <cstddef>

#include "common/data_limits.h"
#include "platform/windows_api.h"

// Why a file could not be opened, or read, in plain words: from the
// platform's GetLastError after CreateFileA or ReadFile failed.
inline const char* WhyFileFailed(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return "not found";
        case ERROR_BAD_FILE_TYPE:
            return "not a regular file";
        default:
            return "cannot be read";
    }
}

class DataFile {
public:
    static constexpr int kEnd = -1;

    explicit DataFile(const char* name)
        : handle(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)),
          openError(handle == INVALID_HANDLE_VALUE ? GetLastError() : 0) {}

    ~DataFile() {
        if (IsOpen()) {
            CloseHandle(handle);
        }
    }

    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    // Why it did not open.
    const char* WhyNotOpen() const { return WhyFileFailed(openError); }

    // The next byte (0 to 255), left in place for Take; kEnd at the end of
    // the file, after a read that failed, and once a reader has wanted to
    // take a byte beyond the first kMaxDataFileBytes (data_limits.h). The
    // byte right after the bound may still be looked at, never taken: it
    // only tells whether the value that ends at the bound ends there.
    int Peek() {
        if (pastBound || (next == end && !Refill())) {
            return kEnd;
        }
        return chunk[next];
    }

    // Takes the byte that Peek gave; only after a Peek that gave a byte.
    // The byte after the bound is not taken: the reader wanted more of the
    // file than the bound lets it read, and the text ends for it there.
    void Take() {
        if (taken == kMaxDataFileBytes) {
            pastBound = true;
            return;
        }
        ++next;
        ++taken;
    }

    // Whether a reader wanted more of the file than the bound lets it read.
    bool PastBound() const { return pastBound; }
    // Whether a read failed, which ends the text there.
    bool ReadFailed() const { return readFailed; }

private:
    bool Refill() {
        DWORD got = 0;
        if (!IsOpen() || ended) {
            return false;
        }
        if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) {
            readFailed = true;
            got = 0;
        }
        next = 0;
        end = got;
        ended = got == 0;
        return !ended;
    }

    HANDLE handle;
    DWORD openError;
    unsigned char chunk[4096];
    DWORD next = 0;
    DWORD end = 0;
    std::size_t taken = 0;  // bytes the reader has taken
    bool ended = false;  // the file has ended, or a read failed
    bool pastBound = false;
    bool readFailed = false;
};
