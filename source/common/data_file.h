#pragma once

// A text data file of the game ("maze.dat", "objects.dat", "dots.dat",
// "sprites.dat"), opened by its bare name and read as a stream for
// ReadInt. It goes through the platform's file functions, which open a
// regular file only: a pipe, a folder or a device that bears a data file's
// name is refused at once, as a missing file is, instead of holding
// start-up up for ever while it waits for a writer.

#include <istream>
#include <streambuf>

#include "platform/windows_api.h"

class DataFile {
public:
    explicit DataFile(const char* name)
        : handle(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr)),
          buffer(handle),
          stream(&buffer) {}

    ~DataFile() {
        if (IsOpen()) {
            CloseHandle(handle);
        }
    }

    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

    // The file's text from its start; empty when it could not be opened. A
    // read that fails ends the text there.
    std::istream& Stream() { return stream; }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(HANDLE handle) : handle(handle) {}

    protected:
        int_type underflow() override {
            if (gptr() < egptr()) {
                return traits_type::to_int_type(*gptr());
            }
            DWORD got = 0;
            if (handle == INVALID_HANDLE_VALUE ||
                !ReadFile(handle, chunk, sizeof chunk, &got, nullptr) || got == 0) {
                return traits_type::eof();
            }
            setg(chunk, chunk, chunk + got);
            return traits_type::to_int_type(*gptr());
        }

    private:
        HANDLE handle;
        char chunk[4096];
    };

    HANDLE handle;
    Buffer buffer;
    std::istream stream;
};
