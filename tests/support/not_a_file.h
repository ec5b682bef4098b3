#pragma once

// What can stand under a data file's name without being a file the game can
// read: nothing at all, a folder, and a pipe held open by a writer that
// never writes, which would hold a plain read up for ever. The readers
// refuse each at once, each for a reason of its own; were the pipe or the
// folder opened as a file, it would read as an empty one and be refused
// for ending early instead, or the read would wait for the writer.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace testing_support {

struct NotAFile {
    const char* name;
    const char* reason;  // what the reader says of it
    enum class Kind { Missing, Folder, Pipe } kind;
};

inline const NotAFile kNotAFile[] = {
    {"missing", "not found", NotAFile::Kind::Missing},
    {"a folder", "not a regular file", NotAFile::Kind::Folder},
    {"a pipe", "not a regular file", NotAFile::Kind::Pipe},
};

// One of them under a name for the life of the object; a pipe's writer
// stays until the object goes or LetGo.
class NotAFileOnDisk {
public:
    NotAFileOnDisk(const NotAFile& what, std::filesystem::path where) : path(std::move(where)) {
        std::filesystem::remove(path);
        if (what.kind == NotAFile::Kind::Folder) {
            std::filesystem::create_directory(path);
        } else if (what.kind == NotAFile::Kind::Pipe) {
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
            // Opened for reading and writing, a pipe does not wait for a
            // reader; this end writes nothing.
            writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            EXPECT_GE(writer, 0);
        }
    }

    ~NotAFileOnDisk() {
        LetGo();
        std::filesystem::remove(path);
    }

    NotAFileOnDisk(const NotAFileOnDisk&) = delete;
    NotAFileOnDisk& operator=(const NotAFileOnDisk&) = delete;

    // Closes the pipe's writer: a read waiting on it then ends.
    void LetGo() {
        if (writer >= 0) {
            ::close(writer);
            writer = -1;
        }
    }

    // Runs the load on a thread of its own and gives its result. A load
    // that has not come back by the test's own deadline is waiting for the
    // pipe's writer: the test fails, and the writer is let go so that the
    // load ends and the test with it, long before CTest's time-out.
    template <typename Load>
    auto WithinDeadline(Load load) -> decltype(load()) {
        constexpr std::chrono::seconds kDeadline{20};
        std::packaged_task<decltype(load())()> task(std::move(load));
        auto result = task.get_future();
        std::thread thread(std::move(task));
        if (result.wait_for(kDeadline) != std::future_status::ready) {
            ADD_FAILURE() << "the load was still waiting on " << path << " after "
                          << kDeadline.count() << " s";
            LetGo();
        }
        thread.join();
        return result.get();
    }

private:
    std::filesystem::path path;
    int writer = -1;
};

}  // namespace testing_support
