#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"

namespace engine {
namespace {
constexpr int kBuckets = 1024;  // a power of two
constexpr int kLarge = kBuckets;
// A shape wider than this goes in the large list: in a cell it would widen every query's reach.
constexpr float kLargestInCell = 4 * BroadPhase::kCellSize;
// Cells are numbered in ints; farther out the shapes go in the large list and queries test everything.
constexpr float kFarthestCell = 1 << 20;
// A query over more cells than this tests every collider instead: it would cost more to visit them.
constexpr long kMostCellsPerQuery = 512;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

namespace {
// floor(v / kCellSize) for |v / kCellSize| < kFarthestCell, without the library's floor (a call here).
int CellNumber(float scaled) {
    const int i = static_cast<int>(scaled);
    return i - (scaled < static_cast<float>(i));
}
}  // namespace

bool BroadPhase::CellOf(Vector3 p, Cell& cell) {
    constexpr float inverse = 1.0f / kCellSize;
    const float x = p.x * inverse, y = p.y * inverse, z = p.z * inverse;
    if (!(std::fabs(x) < kFarthestCell && std::fabs(y) < kFarthestCell && std::fabs(z) < kFarthestCell)) return false;
    cell = {CellNumber(x), CellNumber(y), CellNumber(z)};
    return true;
}

int BroadPhase::BucketOf(const Cell& c) {
    const std::uint32_t h = static_cast<std::uint32_t>(c.x) * 73856093u ^ static_cast<std::uint32_t>(c.y) * 19349663u ^
                            static_cast<std::uint32_t>(c.z) * 83492791u;
    return static_cast<int>(h & (kBuckets - 1));
}

void BroadPhase::Add(Collider& c) {
    if (buckets_.empty()) buckets_.resize(kBuckets + 1);
    c.place_ = {};
    c.place_.order = nextOrder_++;
    Moved(c);
}

void BroadPhase::Moved(Collider& c) {
    if (c.place_.moved) return;
    c.place_.moved = true;
    moved_.push_back(&c);
}

void BroadPhase::Remove(Collider& c) {
    if (c.place_.moved) {
        auto it = std::find(moved_.begin(), moved_.end(), &c);
        if (it != moved_.end()) moved_.erase(it);
        c.place_.moved = false;
    }
    Take(c);
}

void BroadPhase::Take(Collider& c) {
    const int b = c.place_.bucket;
    c.place_.bucket = -1;
    if (b < 0 || static_cast<std::size_t>(b) >= buckets_.size()) return;
    std::vector<Collider*>& list = buckets_[static_cast<std::size_t>(b)];
    const auto slot = static_cast<std::size_t>(c.place_.slot);
    if (slot >= list.size() || list[slot] != &c) return;
    Collider* last = list.back();
    list[slot] = last;
    last->place_.slot = c.place_.slot;
    list.pop_back();
    if (b != kLarge && --placed_ == 0) largestRadius_ = 0;
}

void BroadPhase::Put(Collider& c, int bucket) {
    std::vector<Collider*>& list = buckets_[static_cast<std::size_t>(bucket)];
    c.place_.bucket = bucket;
    c.place_.slot = static_cast<int>(list.size());
    list.push_back(&c);
}

void BroadPhase::Place(Collider& c) {
    Vector3 center;
    float radius = 0;
    c.BoundingSphere(center, radius);  // reads the world values, which the transform's watcher contract asks
    Cell cell{};
    if (!Finite(center) || !(radius <= kLargestInCell) || !CellOf(center, cell)) {
        if (c.place_.bucket == kLarge) return;
        Take(c);
        Put(c, kLarge);
        return;
    }
    largestRadius_ = std::max(largestRadius_, radius);
    int* at = c.place_.cell;
    // Most moves stay in their cell.
    if (c.place_.bucket >= 0 && c.place_.bucket != kLarge && at[0] == cell.x && at[1] == cell.y && at[2] == cell.z)
        return;
    Take(c);
    c.place_.cell[0] = cell.x;
    c.place_.cell[1] = cell.y;
    c.place_.cell[2] = cell.z;
    Put(c, BucketOf(cell));
    ++placed_;
}

void BroadPhase::PlaceMoved() {
    for (Collider* c : moved_) {
        c->place_.moved = false;
        Place(*c);
    }
    moved_.clear();
}

bool BroadPhase::Candidates(Vector3 center, float radius, std::vector<Collider*>& out) {
    PlaceMoved();
    out.clear();
    if (buckets_.empty()) return true;
    if (!Finite(center) || !std::isfinite(radius)) return false;
    // A little beyond the exact reach, so that rounding in the shapes' own tests never finds a hit the
    // cells left out.
    const float reach = (radius + largestRadius_) * 1.001f + 0.001f * kCellSize;
    const Vector3 span(reach, reach, reach);
    Cell lo{}, hi{};
    if (!CellOf(center - span, lo) || !CellOf(center + span, hi)) return false;
    const long cells = static_cast<long>(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
    if (cells > kMostCellsPerQuery) return false;

    out.insert(out.end(), buckets_[kLarge].begin(), buckets_[kLarge].end());
    for (int x = lo.x; x <= hi.x; ++x)
        for (int y = lo.y; y <= hi.y; ++y)
            for (int z = lo.z; z <= hi.z; ++z) {
                const Cell cell{x, y, z};
                for (Collider* c : buckets_[static_cast<std::size_t>(BucketOf(cell))]) {
                    const int* at = c->place_.cell;
                    if (at[0] == x && at[1] == y && at[2] == z) out.push_back(c);
                }
            }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->place_.order < b->place_.order; });
    return true;
}

}  // namespace engine
