/*
 * Counts answered requests in per-thread shards and renders their sums as Prometheus text. Count
 * touches just the calling thread's shard, while Render walks the shards and adds up matching
 * cells, so the cost of summing falls on the reader. No lock is taken: a render during traffic may
 * see a request in one counter and not yet in another. AddShard changes the list that Render
 * walks, so the two must not run at the same time.
 */
#include "tools/api_server/metrics.h"

#include <algorithm>
#include <cstdio>

namespace MergefrontApi {
namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
// Indexed by the value of MetricPath, so the order must follow the enum and the length must equal
// kPaths.
constexpr const char* kPathLabels[] = {"/config/tssca", "/healthz", "/metrics", "other"};

// A shard has one writer, so a load and a store are enough and cheaper than a locked add.
void Bump(std::atomic<std::uint64_t>& counter, std::uint64_t by = 1) {
    // With a second writer, both could load 7 and both store 8, losing a count.
    counter.store(counter.load(kRelaxed) + by, kRelaxed);
}

// Bucket bounds as short as they go (0.00005); the sum to the microsecond.
std::string Seconds(std::int64_t micros, const char* format = "%g") {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(micros) / 1e6);
    return text;
}
}  // namespace

void MetricShard::Count(MetricPath path, int status, std::int64_t micros) {
    const auto known = std::find(kStatuses.begin(), kStatuses.end(), status);
    // Statuses outside the list are none the server sends; 500 stands for them rather than losing a count.
    const std::size_t statusIndex = known != kStatuses.end() ? static_cast<std::size_t>(known - kStatuses.begin())
                                                             : static_cast<std::size_t>(8);
    // The table is flat, one row of 11 statuses per path: Health (1) with 404 (index 2) lands in
    // cell 1 * 11 + 2 = 13. Render reads it by the same formula.
    Bump(requests_[static_cast<std::size_t>(path) * kStatuses.size() + statusIndex]);
    // Finds the first bound not below the time, as an inclusive "le" needs: 50 falls in bucket 0,
    // 51 in bucket 1, and anything above 5000000 in the extra last cell, index 14.
    const auto bucket = std::lower_bound(kBucketsMicros.begin(), kBucketsMicros.end(), micros);
    Bump(buckets_[static_cast<std::size_t>(bucket - kBucketsMicros.begin())]);
    // A negative duration adds nothing; cast to unsigned it would become a huge number.
    Bump(sumMicros_, static_cast<std::uint64_t>(std::max<std::int64_t>(micros, 0)));
}

std::string Metrics::Render() const {
    std::string out =
        "# HELP mergefront_api_requests_total Requests answered, by path and status.\n"
        "# TYPE mergefront_api_requests_total counter\n";
    for (std::size_t p = 0; p < MetricShard::kPaths; ++p) {
        for (std::size_t s = 0; s < MetricShard::kStatuses.size(); ++s) {
            std::uint64_t total = 0;
            for (const MetricShard& shard : shards_)
                total += shard.requests_[p * MetricShard::kStatuses.size() + s].load(kRelaxed);
            if (total == 0) continue;
            out += "mergefront_api_requests_total{path=\"" + std::string(kPathLabels[p]) + "\",status=\"" +
                   std::to_string(MetricShard::kStatuses[s]) + "\"} " + std::to_string(total) + "\n";
        }
    }
    out +=
        "# HELP mergefront_api_request_duration_seconds Time from a request's first byte to its answer "
        "sent.\n"
        "# TYPE mergefront_api_request_duration_seconds histogram\n";
    std::uint64_t cumulative = 0, sumMicros = 0;
    // Goes one past the last bound for +Inf. The total is not reset between buckets, since each
    // line counts everything up to its bound: cells 3, 2, 0 print as 3, 5, 5.
    for (std::size_t b = 0; b <= MetricShard::kBucketsMicros.size(); ++b) {
        for (const MetricShard& shard : shards_)
            cumulative += shard.buckets_[b].load(kRelaxed);
        const std::string bound =
            b < MetricShard::kBucketsMicros.size() ? Seconds(MetricShard::kBucketsMicros[b]) : "+Inf";
        out += "mergefront_api_request_duration_seconds_bucket{le=\"" + bound + "\"} " +
               std::to_string(cumulative) + "\n";
    }
    for (const MetricShard& shard : shards_)
        sumMicros += shard.sumMicros_.load(kRelaxed);
    out += "mergefront_api_request_duration_seconds_sum " + Seconds(static_cast<std::int64_t>(sumMicros), "%.6f") +
           "\n";
    // Reuses the bucket total rather than summing requests_, so the count equals the +Inf bucket
    // even while requests arrive.
    out += "mergefront_api_request_duration_seconds_count " + std::to_string(cumulative) + "\n";
    out +=
        "# HELP mergefront_api_open_connections Client connections open now.\n"
        "# TYPE mergefront_api_open_connections gauge\n"
        "mergefront_api_open_connections " +
        std::to_string(openConnections_.load(kRelaxed)) + "\n";
    return out;
}

}  // namespace MergefrontApi
