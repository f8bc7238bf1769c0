#pragma once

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

    void Write(const std::string& line);

private:
    void Run();

    int fd_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::string pending_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace MergefrontApi
