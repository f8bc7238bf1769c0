/*
 * Searches for the cells that give a set of stacks the highest score. Layout works out once,
 * through LengthInReach, how much each stack would help each road from each cell, so scoring a
 * trial takes only table lookups. Assign places the stacks one by one, trying the free cells, and
 * then tries exchanges of two cells. The trials change the one shared Layout, so each is undone
 * before the next is scored.
 */
#include "game/play/road_placement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace RoadPlacement {

// Solves for where each segment enters and leaves the circle, as fractions of the segment clipped
// to 0..1, and adds up the parts between. From (-10, 0) to (10, 0) with `at` (0, 3) and reach 5,
// the fractions are 0.3 and 0.7 of length 20, so 8 is added.
double LengthInReach(const std::vector<engine::Vector3>& path, engine::Vector3 at, float reach) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // |a + t (b - a) - at|² <= reach² on the ground, for t in [0, 1].
        const double ax = path[i].x - at.x, az = path[i].z - at.z;
        const double dx = path[i + 1].x - path[i].x, dz = path[i + 1].z - path[i].z;
        const double a = dx * dx + dz * dz;
        // A repeated node gives a segment of no length, which would divide by zero below.
        if (a <= 0) continue;
        const double b = 2 * (ax * dx + az * dz);
        const double c = ax * ax + az * az - static_cast<double>(reach) * reach;
        const double discriminant = b * b - 4 * a * c;
        // The segment's line misses the circle or only touches it, so no length lies inside.
        if (discriminant <= 0) continue;
        const double root = std::sqrt(discriminant);
        const double from = std::max(0.0, (-b - root) / (2 * a)), to = std::min(1.0, (-b + root) / (2 * a));
        if (to > from) length += (to - from) * std::sqrt(a);
    }
    return length;
}

namespace {

// cellOf_ and stackAt_ are inverse maps with -1 for none, and must change together. The roads and
// stacks are held by reference and must outlive the layout.
class Layout {
public:
    Layout(const std::vector<engine::Vector3>& cells, const std::vector<Road>& roads,
           const std::vector<Stack>& stacks)
        : roads_(roads), stacks_(stacks), cellOf_(stacks.size(), -1), stackAt_(cells.size(), -1) {
        help_.resize(stacks.size() * cells.size() * roads.size());
        double strongest = 0;
        for (std::size_t s = 0; s < stacks.size(); ++s) {
            double best = 0;
            for (std::size_t c = 0; c < cells.size(); ++c)
                for (std::size_t r = 0; r < roads.size(); ++r) {
                    const double h =
                        stacks[s].damagePerSecond * LengthInReach(roads[r].nodes, cells[c], stacks[s].reach);
                    help_[Index(s, c, r)] = h;
                    best = std::max(best, h);
                }
            // Sums each stack's best help on a single road; floor_ becomes one percent of the
            // average. Two stacks with bests of 30 and 10 give 0.2.
            strongest += best;
        }
        // Keeps a road nobody covers yet finite, yet far below any road somebody covers.
        floor_ =
            std::max(1e-6, 0.01 * strongest / static_cast<double>(std::max<std::size_t>(1, stacks.size())));
        for (const Road& road : roads)
            total_ += road.landStrength + road.flyerStrength;
        // With no enemy strength at all the weights in Value become 0 instead of dividing by zero,
        // and every layout scores the same.
        if (total_ <= 0) total_ = 1;
    }

    double Value() const {
        double value = 0;
        for (std::size_t r = 0; r < roads_.size(); ++r) {
            double all = 0, ranged = 0;
            for (std::size_t s = 0; s < stacks_.size(); ++s) {
                if (cellOf_[s] < 0) continue;
                const double h = help_[Index(s, static_cast<std::size_t>(cellOf_[s]), r)];
                all += h;
                if (stacks_[s].ranged) ranged += h;
            }
            value += roads_[r].landStrength / total_ * std::log(floor_ + all) +
                     roads_[r].flyerStrength / total_ * std::log(floor_ + ranged);
        }
        return value;
    }

    // Moves a stack to a cell, or takes it off the board with -1. It does not evict a stack
    // already there, so the target cell must be free.
    void Put(std::size_t stack, int cell) {
        if (cellOf_[stack] >= 0) stackAt_[static_cast<std::size_t>(cellOf_[stack])] = -1;
        cellOf_[stack] = cell;
        if (cell >= 0) stackAt_[static_cast<std::size_t>(cell)] = static_cast<int>(stack);
    }

    // Both cells are emptied before either Put, because Put clears the stack's old cell and would
    // otherwise wipe the entry just written for the other stack. Calling it again with the same
    // cells restores the layout.
    void Exchange(int a, int b) {
        const int first = stackAt_[static_cast<std::size_t>(a)],
                  second = stackAt_[static_cast<std::size_t>(b)];
        if (first >= 0) cellOf_[static_cast<std::size_t>(first)] = -1;
        if (second >= 0) cellOf_[static_cast<std::size_t>(second)] = -1;
        stackAt_[static_cast<std::size_t>(a)] = stackAt_[static_cast<std::size_t>(b)] = -1;
        if (first >= 0) Put(static_cast<std::size_t>(first), b);
        if (second >= 0) Put(static_cast<std::size_t>(second), a);
    }

    int StackAt(int cell) const { return stackAt_[static_cast<std::size_t>(cell)]; }
    const std::vector<int>& Cells() const { return cellOf_; }

private:
    // The road varies fastest, so Value reads neighbouring entries less often than a road-first
    // table would allow. With 3 cells and 4 roads, stack 1, cell 2, road 3 is (1 * 3 + 2) * 4 + 3
    // = 23.
    std::size_t Index(std::size_t s, std::size_t c, std::size_t r) const {
        return (s * stackAt_.size() + c) * roads_.size() + r;
    }

    const std::vector<Road>& roads_;
    const std::vector<Stack>& stacks_;
    std::vector<double> help_;
    std::vector<int> cellOf_, stackAt_;
    double floor_ = 1e-6, total_ = 1;
};

}  // namespace

std::vector<int> Assign(const std::vector<engine::Vector3>& cells, const std::vector<Road>& roads,
                        const std::vector<Stack>& stacks) {
    Layout layout(cells, roads, stacks);
    const int cellCount = static_cast<int>(cells.size());
    std::vector<std::size_t> order(stacks.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal reach puts the higher damage first, and full ties keep the input order, which keeps
    // the result repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (stacks[a].reach != stacks[b].reach) return stacks[a].reach < stacks[b].reach;
        return stacks[a].damagePerSecond > stacks[b].damagePerSecond;
    });
    for (std::size_t s : order) {
        int best = -1;
        double bestValue = 0;
        for (int c = 0; c < cellCount; ++c) {
            if (layout.StackAt(c) >= 0) continue;
            layout.Put(s, c);
            const double value = layout.Value();
            // Only a strictly better value replaces the best, so the lowest cell index wins a tie.
            if (best < 0 || value > bestValue) best = c, bestValue = value;
            layout.Put(s, -1);
        }
        if (best < 0) break;  // the board is full
        layout.Put(s, best);
    }
    // Exchanges (with a free cell too) while the best of them helps; each one raises the value, so this ends.
    double value = layout.Value();
    for (int round = 0; round < 4 * cellCount * cellCount; ++round) {
        int bestA = -1, bestB = -1;
        double bestValue = value;
        for (int a = 0; a < cellCount; ++a)
            for (int b = a + 1; b < cellCount; ++b) {
                // Exchanging two empty cells changes nothing, so scoring it would be wasted work.
                if (layout.StackAt(a) < 0 && layout.StackAt(b) < 0) continue;
                layout.Exchange(a, b);
                const double v = layout.Value();
                layout.Exchange(a, b);
                // The small margin, relative and absolute, keeps rounding noise from passing as a
                // gain and swapping equal layouts back and forth.
                if (v > bestValue + 1e-12 * std::abs(bestValue) + 1e-12) bestA = a, bestB = b, bestValue = v;
            }
        if (bestA < 0) break;
        layout.Exchange(bestA, bestB);
        value = bestValue;
    }
    return layout.Cells();
}

}  // namespace RoadPlacement
