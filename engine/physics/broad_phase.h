#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class Collider;

// The colliders of the overlap queries in a uniform grid, so that a query tests the shapes of the cells
// around it instead of every collider. Each collider sits in the cell of its bounding sphere's centre;
// shapes too large for a cell or too far out for the grid's numbers are kept in a list of their own that
// every query tests. A collider that moved (its transform told it) or changed shape is placed again at the
// next query, not when it moves: most move several times between two queries.
//
// The grid only chooses what to test. The test is the collider's own, and the hits come out in the order
// the colliders were enabled, as the query over every collider gave them.
class BroadPhase {
public:
    // Side of a cell, in world units: a few times the battle's units and their area blasts.
    static constexpr float kCellSize = 2.0f;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Moved(Collider& collider);

    // Every collider whose shape may share a point with the sphere, in enabling order (the caller tests
    // them). Allocates nothing once warm. False when the sphere is beyond the grid (not finite, or covering
    // too many cells): the caller then tests every collider.
    bool Candidates(Vector3 center, float radius, std::vector<Collider*>& out);

private:
    struct Cell {
        int x, y, z;
    };
    void PlaceMoved();
    void Place(Collider& collider);
    void Take(Collider& collider);
    void Put(Collider& collider, int bucket);
    static bool CellOf(Vector3 point, Cell& cell);
    static int BucketOf(const Cell& cell);

    std::uint64_t nextOrder_ = 0;
    // The grid's cells share a fixed number of buckets by hash; the last bucket holds the large shapes.
    std::vector<std::vector<Collider*>> buckets_;
    std::vector<Collider*> moved_;
    std::size_t placed_ = 0;   // colliders in the grid's cells (not the large ones)
    float largestRadius_ = 0;  // of the shapes in cells since the grid was last empty
};

}  // namespace engine
