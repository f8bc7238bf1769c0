#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace MergefrontApi {

// Lines to a file descriptor from any thread, written by a thread of its own: a serving thread only
// appends to a buffer, and under load many lines leave in one write instead of one system call each.
class LineWriter {
public:
    explicit LineWriter(int fd);
    // Writes what is left, then ends its thread.
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Past kMaxPending bytes waiting (the output is blocked), lines are dropped and counted; a line after
    // the next write says how many.
    void Write(const std::string& line);

    static constexpr std::size_t kMaxPending = 8 * 1024 * 1024;
    // Writes are at least kGather apart unless kWriteAt bytes are waiting; a line after a quiet moment
    // is written at once.
    static constexpr std::chrono::milliseconds kGather{10};
    static constexpr std::size_t kWriteAt = 64 * 1024;

private:
    void Run();

    int fd_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::string pending_;
    std::size_t dropped_ = 0;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace MergefrontApi
