// The request log's writer against an output nobody reads: it keeps a bounded backlog, drops and counts
// the rest, and says so once the output moves again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "tools/api_server/line_writer.h"

namespace {

TEST(LineWriterTest, ABlockedOutputLosesLinesNotMemory) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string out;
    {
        std::optional<MergefrontApi::LineWriter> writer(std::in_place, fds[1]);
        const std::string line(99, 'x');
        // Twice the backlog's bound, while the pipe (64 KiB) is full and unread.
        const std::size_t lines = 2 * MergefrontApi::LineWriter::kMaxPending / 100;
        for (std::size_t i = 0; i < lines; ++i)
            writer->Write(line);
        // Now read: the backlog comes out, then the note; the loop is bounded by its time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (out.find("log lines dropped") == std::string::npos && std::chrono::steady_clock::now() < until) {
            pollfd wait{fds[0], POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) continue;
            char chunk[65536];
            const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
            if (n > 0) out.append(chunk, static_cast<std::size_t>(n));
        }
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        writer.reset();
    }
    ::close(fds[0]);
    ::close(fds[1]);
    EXPECT_NE(out.find(" log lines dropped (output blocked)\n"), std::string::npos);
    // At most a batch being written and a full backlog behind it, never the 16 MiB given.
    EXPECT_LE(out.size(), 2 * MergefrontApi::LineWriter::kMaxPending + 200) << "no more than the bound was kept";
    EXPECT_GE(out.size(), MergefrontApi::LineWriter::kMaxPending / 2);
}

}  // namespace
