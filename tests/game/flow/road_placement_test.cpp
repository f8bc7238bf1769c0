#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/play/road_placement.h"

namespace {

using engine::Vector3;
using RoadPlacement::Road;
using RoadPlacement::Stack;

// Two roads straight down the sides of a board of two columns: each column reaches only its own road
// from melee range, so where a stack stands decides which road it helps.
struct TwoRoads {
    std::vector<Vector3> cells;
    TwoRoads() {
        for (int row = 0; row < 4; ++row) {
            cells.push_back({-2, 0, static_cast<float>(row)});
            cells.push_back({2, 0, static_cast<float>(row)});
        }
    }
    static Road Side(float x, double land, double flyers) {
        return Road{{{x, 0, -5}, {x, 0, 10}}, land, flyers};
    }
    int OnLeft(const std::vector<int>& placed) const {
        int n = 0;
        for (int cell : placed)
            if (cell >= 0 && cells[static_cast<std::size_t>(cell)].x < 0) ++n;
        return n;
    }
};

TEST(RoadPlacementTest, LengthInReachIsTheChordOfThePathInsideTheCircle) {
    const std::vector<Vector3> path{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    EXPECT_NEAR(RoadPlacement::LengthInReach(path, {5, 0, 1}, 2), 2 * std::sqrt(3.0), 1e-4);
    EXPECT_NEAR(RoadPlacement::LengthInReach(path, {5, 0, 3}, 2), 0, 1e-9);
    // Round the bend: 2 units of each leg.
    EXPECT_NEAR(RoadPlacement::LengthInReach(path, {10, 0, 0}, 2), 4, 1e-4);
    // The height does not count: enemies and soldiers stand at different heights.
    EXPECT_NEAR(RoadPlacement::LengthInReach(path, {5, 3, 0}, 1), 2, 1e-4);
}

TEST(RoadPlacementTest, EachRoadGetsItsShareOfTheDamage) {
    const TwoRoads board;
    const std::vector<Stack> melee(4, Stack{10, 1.5f, false});
    struct Case {
        double left, right;
        int onLeft;
    } cases[] = {{3, 1, 3}, {1, 1, 2}, {1, 3, 1}};
    for (const Case& c : cases) {
        const std::vector<Road> roads{TwoRoads::Side(-3, c.left, 0), TwoRoads::Side(3, c.right, 0)};
        const std::vector<int> placed = RoadPlacement::Assign(board.cells, roads, melee);
        EXPECT_EQ(board.OnLeft(placed), c.onLeft) << c.left << " : " << c.right;
        EXPECT_EQ(RoadPlacement::Assign(board.cells, roads, melee), placed)
            << "the same input, the same layout";
    }
}

TEST(RoadPlacementTest, RangedStacksGoWhereTheFlyersAre) {
    const TwoRoads board;
    // The left road brings only flyers, which melee cannot hit; the right only land enemies.
    const std::vector<Road> roads{TwoRoads::Side(-3, 0, 1), TwoRoads::Side(3, 1, 0)};
    const std::vector<Stack> stacks{{10, 1.5f, false}, {10, 1.5f, true}};
    const std::vector<int> placed = RoadPlacement::Assign(board.cells, roads, stacks);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_GT(board.cells[static_cast<std::size_t>(placed[0])].x, 0) << "the melee stack by the land road";
    EXPECT_LT(board.cells[static_cast<std::size_t>(placed[1])].x, 0) << "the ranged stack by the flyers";
}

TEST(RoadPlacementTest, StacksBeyondTheBoardGetNoCell) {
    const std::vector<Vector3> cells{{-2, 0, 0}, {2, 0, 0}};
    const std::vector<Road> roads{TwoRoads::Side(-3, 1, 0)};
    const std::vector<int> placed =
        RoadPlacement::Assign(cells, roads, std::vector<Stack>(3, Stack{5, 1.5f, false}));
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_NE(placed[0], placed[1]);
    EXPECT_GE(placed[0], 0);
    EXPECT_GE(placed[1], 0);
    EXPECT_EQ(placed[2], -1);
}

}  // namespace
