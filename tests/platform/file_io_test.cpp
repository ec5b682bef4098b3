/*
 * Tests the CreateFileA, ReadFile and CloseHandle layer on a POSIX system, using files written
 * through TempFolder and opened under the same relative names. Reads past the end succeed with
 * fewer bytes. Bad or closed handles fail without touching the output. Opening accepts only
 * existing regular files and sets GetLastError to a code for each kind of refusal.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/windows_api.h"
#include "temp_folder.h"

namespace {

// OPEN_EXISTING: a missing file is refused, not created.
HANDLE OpenForReading(const char* path) {
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(FileIo, AReadPastTheEndSucceedsWithTheBytesThereWere) {
    testing_support::TempFolder folder;
    folder.WriteBytes("short.bin", std::string("abcdef", 6));
    HANDLE file = OpenForReading("short.bin");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);

    struct Read {
        DWORD asked;
        DWORD got;
        const char* bytes;
    };
    // Six bytes read four at a time give 4, then the remaining 2, then 0; each call returns TRUE,
    // so the end of the file counts as success with zero bytes.
    for (const Read& read : {Read{4, 4, "abcd"}, Read{4, 2, "ef"}, Read{4, 0, ""}}) {
        char buffer[8] = {};
        // Preset to 99 so the test sees that ReadFile wrote the count.
        DWORD got = 99;
        EXPECT_TRUE(ReadFile(file, buffer, read.asked, &got, nullptr));
        EXPECT_EQ(got, read.got);
        EXPECT_EQ(std::string(buffer, got), read.bytes);
    }
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FileIo, ABadHandleFailsAndTouchesNothing) {
    testing_support::TempFolder folder;
    folder.WriteBytes("data.bin", "xyz");
    HANDLE file = OpenForReading("data.bin");
    ASSERT_TRUE(CloseHandle(file));
    char buffer[4] = {};
    DWORD got = 99;
    // A closed handle, INVALID_HANDLE_VALUE, null and a made-up value must each fail ReadFile with
    // a count of 0 and fail CloseHandle.
    for (HANDLE bad : {file, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr),
                       reinterpret_cast<HANDLE>(std::uintptr_t{0x1234})}) {
        EXPECT_FALSE(ReadFile(bad, buffer, 3, &got, nullptr));
        EXPECT_EQ(got, 0u);
        EXPECT_FALSE(CloseHandle(bad));
    }
}

// Only a plain file that exists opens; every refusal says why, so that a
// reader can tell a missing file from something else under its name.
TEST(FileIo, OnlyExistingPlainFilesOpen) {
    testing_support::TempFolder folder;
    folder.WriteBytes("present.bin", "1");
    ASSERT_EQ(::mkdir("folder.bmp", 0700), 0);
    ASSERT_EQ(::mkfifo("pipe.bmp", 0600), 0);
    struct Refused {
        const char* path;
        DWORD error;
    };
    // A path through a file counts as not found; a directory, a FIFO or a device is
    // ERROR_BAD_FILE_TYPE, and a null path is ERROR_INVALID_PARAMETER.
    for (const Refused& refused : {Refused{"missing.bin", ERROR_FILE_NOT_FOUND},
                                   Refused{"present.bin/below", ERROR_FILE_NOT_FOUND},
                                   Refused{"folder.bmp", ERROR_BAD_FILE_TYPE},
                                   Refused{"pipe.bmp", ERROR_BAD_FILE_TYPE},
                                   Refused{"/dev/null", ERROR_BAD_FILE_TYPE},
                                   Refused{nullptr, ERROR_INVALID_PARAMETER}}) {
        SCOPED_TRACE(refused.path != nullptr ? refused.path : "no path");
        EXPECT_EQ(OpenForReading(refused.path), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), refused.error);
    }
    // Any disposition other than OPEN_EXISTING is refused with ERROR_INVALID_PARAMETER, even when
    // the file exists.
    EXPECT_EQ(CreateFileA("present.bin", GENERIC_READ, FILE_SHARE_READ, nullptr, 2 /* create */,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    HANDLE file = OpenForReading("present.bin");
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

// A plain file whose reads fail, as a file on a failing disk would.
TEST(FileIo, AFailedReadSaysSo) {
    // Opens as a regular file, but on Linux a read from offset 0 of this file fails, which the
    // layer must report as ERROR_READ_FAULT.
    HANDLE file = OpenForReading("/proc/self/mem");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[16];
    DWORD got = 99;
    EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(GetLastError(), ERROR_READ_FAULT);
    EXPECT_TRUE(CloseHandle(file));
    // The second close sees a handle that is already gone and sets ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

}  // namespace
