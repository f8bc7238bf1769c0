#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

namespace MergefrontApi {

// The paths the counters tell apart; anything else (an unknown path, a request that could not be read)
// counts as Other, so that no client can grow the metrics without bound.
enum class MetricPath { Time, Health, Metrics, Other };

// One serving thread's counters: written by that thread alone, read by whoever renders the metrics, so
// the threads never share a cache line on the hot path.
class MetricShard {
public:
    static constexpr std::array<int, 11> kStatuses = {200, 400, 404, 405, 408, 413, 414, 431, 500, 501, 503};
    // Upper bounds of the latency histogram's buckets, in microseconds (+Inf is implied).
    static constexpr std::array<std::int64_t, 14> kBucketsMicros = {50,    100,   250,    500,    1000,
                                                                     2500,  5000,  10000,  25000,  50000,
                                                                     100000, 250000, 1000000, 5000000};

    void Count(MetricPath path, int status, std::int64_t micros);

private:
    friend class Metrics;
    static constexpr std::size_t kPaths = 4;
    std::array<std::atomic<std::uint64_t>, kPaths * kStatuses.size()> requests_{};
    std::array<std::atomic<std::uint64_t>, kBucketsMicros.size() + 1> buckets_{};
    std::atomic<std::uint64_t> sumMicros_{0};
};

// The server's metrics: the shards of its threads and the open connections, rendered in the Prometheus
// text format.
class Metrics {
public:
    // Shards stay where they are once made (a deque), so a thread can keep its reference.
    MetricShard& AddShard() { return shards_.emplace_back(); }
    std::atomic<int>& openConnections() { return openConnections_; }
    std::string Render() const;

private:
    std::deque<MetricShard> shards_;
    std::atomic<int> openConnections_{0};
};

}  // namespace MergefrontApi
