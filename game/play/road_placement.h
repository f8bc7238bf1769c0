#pragma once

#include <vector>

#include "engine/math/vector3.h"

// Where a player puts the stacks before a battle: every road gets damage in proportion to the strength of
// the enemies that walk it, and ranged damage in proportion to its flyers' and swimmers' (only ranged
// soldiers reach those). A stack helps a road for as long as an enemy on it stays in the stack's reach, so
// its help is its damage times the length of the road within its reach of the cell.
//
// The layout maximises the sum over the roads of strength × log(damage that meets it): the split of a
// fixed amount of damage that maximises it gives each road exactly its share, and an uncovered road costs
// far more than a thinly covered one. Greedy (shortest reach first: melee stacks need the
// cells beside a road, ranged ones do almost as well further off), then exchanges of two cells while one
// helps. The same input gives the same layout.
namespace RoadPlacement {

struct Road {
    std::vector<engine::Vector3> nodes;  // the path, in order; only x and z count
    double landStrength = 0;             // hit points × speed of the land enemies on it
    double flyerStrength = 0;            // the same for air and sea enemies
};

struct Stack {
    double damagePerSecond = 0;
    float reach = 0;
    bool ranged = false;
};

// The length of the path within `reach` of `at`, on the ground.
double LengthInReach(const std::vector<engine::Vector3>& path, engine::Vector3 at, float reach);

// For each stack, the index into `cells` of its cell; every stack gets one while cells last (-1 after).
std::vector<int> Assign(const std::vector<engine::Vector3>& cells, const std::vector<Road>& roads,
                        const std::vector<Stack>& stacks);

}  // namespace RoadPlacement
