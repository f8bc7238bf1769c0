#include "tools/api_server/line_writer.h"

#include <unistd.h>

#include <cerrno>

namespace MergefrontApi {
namespace {
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a closed or full log loses lines, never the server
        done += static_cast<std::size_t>(n);
    }
}
}  // namespace

LineWriter::LineWriter(int fd) : fd_(fd), thread_([this] { Run(); }) {}

LineWriter::~LineWriter() {
    {
        std::lock_guard guard(lock_);
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LineWriter::Write(const std::string& line) {
    bool wake = false;
    {
        std::lock_guard guard(lock_);
        if (pending_.size() >= kMaxPending) {
            ++dropped_;
            return;
        }
        // The writer sleeps only on an empty buffer, or on a short one while it gathers more.
        wake = pending_.empty() || (pending_.size() < kWriteAt && pending_.size() + line.size() + 1 >= kWriteAt);
        pending_ += line;
        pending_ += '\n';
    }
    if (wake) wake_.notify_one();
}

void LineWriter::Run() {
    std::string batch;
    auto lastWrite = std::chrono::steady_clock::now() - kGather;
    for (;;) {
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return !pending_.empty() || closing_; });
            // A line after a quiet moment goes out at once. Under load, lines keep coming: waiting for the
            // rest of the moment turns a write (and a wake-up of this thread on the serving threads'
            // cores) per request into one per batch.
            const auto since = std::chrono::steady_clock::now() - lastWrite;
            if (since < kGather) {
                wake_.wait_for(guard, kGather - since,
                               [this] { return pending_.size() >= kWriteAt || closing_; });
            }
            if (pending_.empty() && closing_) return;
            batch.swap(pending_);
            if (dropped_ > 0) {
                batch += "mergefront-api: " + std::to_string(dropped_) + " log lines dropped (output blocked)\n";
                dropped_ = 0;
            }
        }
        WriteAll(fd_, batch);
        batch.clear();
        lastWrite = std::chrono::steady_clock::now();
    }
}

}  // namespace MergefrontApi
