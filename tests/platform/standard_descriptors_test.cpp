// A program started with some of its standard descriptors closed: each
// closed one is pointed at /dev/null, readable for input and writable for
// output, the open ones stay as they were, and the next file opened no
// longer takes a standard descriptor's number. Each case runs in a child
// process, so that what it does to its descriptors stays there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/standard_descriptors.h"

namespace {

// What the child found wrong, one bit each, as its exit code.
enum Fault {
    kHelperFailed = 1,
    kStillClosed = 2,
    kNotDevNull = 4,
    kWrongMode = 8,
    kOpenOneReplaced = 16,
    kNewFileTookAStandardNumber = 32,
    kChildDidNotEnd = 64,
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Closes `closed`, lets the helper do its work and checks every standard
// descriptor; the faults found, or kChildDidNotEnd.
int FaultsWithClosed(const std::vector<int>& closed) {
    const pid_t child = fork();
    if (child == 0) {
        struct stat before[3] = {};
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            fstat(descriptor, &before[descriptor]);
        }
        for (int descriptor : closed) {
            close(descriptor);
        }
        int faults = platform::OpenClosedStandardDescriptors() ? 0 : kHelperFailed;
        struct stat devNull = {};
        stat("/dev/null", &devNull);
        for (int descriptor = 0; descriptor <= 2; ++descriptor) {
            struct stat now = {};
            if (fstat(descriptor, &now) != 0) {
                faults |= kStillClosed;
                continue;
            }
            const bool wasClosed =
                std::find(closed.begin(), closed.end(), descriptor) != closed.end();
            if (!wasClosed) {
                faults |= SameFile(now, before[descriptor]) ? 0 : kOpenOneReplaced;
                continue;
            }
            faults |= SameFile(now, devNull) ? 0 : kNotDevNull;
            const int mode = fcntl(descriptor, F_GETFL) & O_ACCMODE;
            faults |= mode == (descriptor == 0 ? O_RDONLY : O_WRONLY) ? 0 : kWrongMode;
        }
        const int file = open("/dev/zero", O_RDONLY);
        faults |= file > 2 ? 0 : kNewFileTookAStandardNumber;
        _exit(faults);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return kChildDidNotEnd;
    }
    return WEXITSTATUS(status);
}

std::string Describe(int faults) {
    std::string text;
    const std::pair<int, const char*> names[] = {
        {kHelperFailed, "the helper failed"},
        {kStillClosed, "a descriptor is still closed"},
        {kNotDevNull, "a closed one is not /dev/null"},
        {kWrongMode, "a closed one was opened the wrong way"},
        {kOpenOneReplaced, "an open one was replaced"},
        {kNewFileTookAStandardNumber, "the next file took a standard number"},
        {kChildDidNotEnd, "the child did not end by itself"},
    };
    for (const auto& [bit, name] : names) {
        if ((faults & bit) != 0) {
            text += std::string(text.empty() ? "" : "; ") + name;
        }
    }
    return text;
}

TEST(StandardDescriptors, EveryClosedOneIsOpenedOnDevNullAndNoOpenOneIsTouched) {
    const std::vector<std::vector<int>> cases = {
        {}, {0}, {1}, {2}, {0, 1}, {1, 2}, {0, 2}, {0, 1, 2},
    };
    for (const std::vector<int>& closed : cases) {
        std::string name = "closed:";
        for (int descriptor : closed) {
            name += " " + std::to_string(descriptor);
        }
        SCOPED_TRACE(name);
        const int faults = FaultsWithClosed(closed);
        EXPECT_EQ(faults, 0) << Describe(faults);
    }
}

}  // namespace
