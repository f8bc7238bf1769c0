#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector3.h"

// One battlefield map as its data file "Maps/map_<n>" gives it: the camera, the ground, the board's cells
// in groups, the roads and the scenery. Points on the ground are read as [x, z].
struct MapRecipe {
    struct CellGroup {
        std::string name;
        std::vector<engine::Vector3> cells;
    };
    struct Road {
        engine::Vector3 gate;
        std::vector<engine::Vector3> nodes;
    };
    struct Scenery {
        std::string piece;
        engine::Vector3 at;
        float scale = 1;
    };

    std::string name;
    float fieldOfView = 60;
    std::optional<engine::Vector3> cameraPosition, cameraEuler;
    engine::Vector3 groundCenter;
    float groundWidth = 12, groundDepth = 20, groundTile = 4;
    std::vector<CellGroup> board;
    std::vector<Road> roads;
    std::vector<Scenery> scenery;

    std::size_t CellCount() const;
};

// The bounds a map must keep. Building a map lays a tile per unit of road and per tile of ground and makes
// an object per cell and per piece of scenery, so a number beyond them would build for ever or run out of
// memory rather than show a battlefield.
struct MapLimits {
    static constexpr float MaxCoordinate = 100;  // world units from the origin, for every point
    static constexpr int MaxGroundTilesASide = 64;
    static constexpr std::size_t MaxCells = 64;
    static constexpr std::size_t MaxRoads = 8;
    static constexpr std::size_t MaxNodesPerRoad = 64;
    static constexpr std::size_t MaxScenery = 256;
    static constexpr float MaxSceneryScale = 10;
};

// Reads a map file. Throws JsonException naming the field at fault ("roads[0].nodes[2]: expected [x, z]")
// or, for text that is not JSON, the byte where reading stopped.
MapRecipe ReadMapRecipe(const std::string& name, const std::string& text);
