/*
 * Turns the JSON text of a map into a MapRecipe, checking each value as it is read. ReadMapRecipe
 * parses the text and runs the section readers in turn; these rest on small helpers that each
 * check one kind of value. All of them pass along a path such as "roads[2].nodes[0]", so that an
 * error names its place. The first problem throws a JsonException and ends the read, so a caller
 * gets a complete recipe or none.
 */
#include "game/board/map_recipe.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/battle/battle_sprites.h"
#include "game/config/db/json_object_serializer.h"

namespace {

using engine::Vector3;
using nlohmann::json;

// Never returns, so the helpers can use a value right after its check without a branch for the bad
// case.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw JsonException(where, what);
}
std::string Index(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// Also refuses a parent that is not an object, so callers need not test that first. The result
// refers into the document and is valid only as long as that lives.
const json& Need(const json& o, const char* key, const std::string& where) {
    if (!o.is_object() || !o.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
    return o.at(key);
}
// Accepts finite values from -1000000 to 1000000, both ends included; callers add narrower limits
// of their own.
float Number(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(where, "not a finite number");
    // Checked as a double: a value beyond the range of a float does not convert to one.
    if (std::fabs(d) > 1e6) Fail(where, v.dump() + " is out of range");
    return static_cast<float>(d);
}
// The limit applies to each axis by itself, not to the distance from the centre.
float Coordinate(const json& v, const std::string& where) {
    const float f = Number(v, where);
    if (std::fabs(f) > MapLimits::MaxCoordinate)
        Fail(where, "lies beyond " + std::to_string(static_cast<int>(MapLimits::MaxCoordinate)) +
                        " units from the centre");
    return f;
}
std::string Text(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "expected a text");
    return v.get<std::string>();
}
// The caller chooses the check for the three parts through `read`: Coordinate for positions,
// Number for angles.
Vector3 Vec3(const json& v, const std::string& where, float (*read)(const json&, const std::string&)) {
    if (!v.is_array() || v.size() != 3) Fail(where, "expected [x, y, z]");
    return {read(v[0], Index(where, 0)), read(v[1], Index(where, 1)), read(v[2], Index(where, 2))};
}
// A point on the ground, [x, z].
Vector3 Ground(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) Fail(where, "expected [x, z]");
    return {Coordinate(v[0], Index(where, 0)), 0, Coordinate(v[1], Index(where, 1))};
}
std::vector<Vector3> Points(const json& v, const std::string& where, std::size_t most) {
    if (!v.is_array()) Fail(where, "expected a list of [x, z]");
    // The count is tested before any point is read, so an overlong list is refused without
    // building it. An empty list passes here; callers that need a point check for it.
    if (v.size() > most)
        Fail(where, "has " + std::to_string(v.size()) + " points; at most " + std::to_string(most));
    std::vector<Vector3> out;
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(Ground(v[i], Index(where, i)));
    return out;
}
// For required lists at the top level of the document: a missing, empty or overlong one is
// refused.
const json& List(const json& doc, const char* key, const std::string& what, std::size_t most) {
    const json& list = Need(doc, key, "");
    if (!list.is_array() || list.empty()) Fail(key, "expected a list of " + what);
    if (list.size() > most)
        Fail(key, "has " + std::to_string(list.size()) + " entries; at most " + std::to_string(most));
    return list;
}

void ReadGround(const json& doc, MapRecipe& m) {
    const json& g = Need(doc, "ground", "");
    m.groundCenter = Ground(Need(g, "center", "ground"), "ground.center");
    const json& size = Need(g, "size", "ground");
    if (!size.is_array() || size.size() != 2) Fail("ground.size", "expected [width, depth]");
    m.groundWidth = Number(size[0], "ground.size[0]");
    m.groundDepth = Number(size[1], "ground.size[1]");
    // The tile size may be left out and is then 4.
    m.groundTile = g.contains("tile") ? Number(g.at("tile"), "ground.tile") : 4;
    // Must come before the divisions below, which need a tile size above zero.
    if (!(m.groundWidth > 0 && m.groundDepth > 0 && m.groundTile > 0))
        Fail("ground", "sizes must be positive");
    // The limit is on the number of tiles, not on the size: a ground 100 wide with tiles of 4
    // needs 25 along that side.
    const float most = static_cast<float>(MapLimits::MaxGroundTilesASide);
    if (m.groundWidth / m.groundTile > most || m.groundDepth / m.groundTile > most)
        Fail("ground", "needs more than " + std::to_string(MapLimits::MaxGroundTilesASide) + " tiles a side");
}

void ReadBoard(const json& doc, MapRecipe& m) {
    const json& board = List(doc, "board", "cell groups", MapLimits::MaxCells);
    for (std::size_t i = 0; i < board.size(); ++i) {
        const std::string at = Index("board", i);
        m.board.push_back({Text(Need(board[i], "group", at), at + ".group"),
                           Points(Need(board[i], "cells", at), at + ".cells", MapLimits::MaxCells)});
    }
    // The limit above holds for each group alone, so the sum is checked again here: several groups
    // that pass singly can be too many together. An empty group is allowed as long as another one
    // has cells.
    const std::size_t cells = m.CellCount();
    if (cells == 0) Fail("board", "no cells");
    if (cells > MapLimits::MaxCells)
        Fail("board",
             "has " + std::to_string(cells) + " cells; at most " + std::to_string(MapLimits::MaxCells));
}

void ReadRoads(const json& doc, MapRecipe& m) {
    const json& roads = List(doc, "roads", "roads", MapLimits::MaxRoads);
    for (std::size_t i = 0; i < roads.size(); ++i) {
        // The order of the roads is kept, and the index goes into the path, so the third road
        // reports its errors under "roads[2]".
        const std::string at = Index("roads", i);
        MapRecipe::Road road{Ground(Need(roads[i], "gate", at), at + ".gate"),
                             Points(Need(roads[i], "nodes", at), at + ".nodes", MapLimits::MaxNodesPerRoad)};
        // Without a node an enemy would stand at its gate and count as through at once.
        if (road.nodes.empty()) Fail(at + ".nodes", "a road needs at least one node");
        m.roads.push_back(std::move(road));
    }
}

void ReadScenery(const json& doc, MapRecipe& m) {
    // Scenery is the one list a map may omit or leave empty.
    if (!doc.contains("scenery")) return;
    const json& list = doc.at("scenery");
    if (!list.is_array()) Fail("scenery", "expected a list");
    if (list.size() > MapLimits::MaxScenery)
        Fail("scenery", "has " + std::to_string(list.size()) + " pieces; at most " +
                            std::to_string(MapLimits::MaxScenery));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Index("scenery", i);
        MapRecipe::Scenery s{Text(Need(list[i], "piece", at), at + ".piece"),
                             Ground(Need(list[i], "at", at), at + ".at")};
        // Without a "scale" the piece keeps the default of MapRecipe::Scenery, which passes
        // through the same range check.
        if (list[i].contains("scale")) s.scale = Number(list[i].at("scale"), at + ".scale");
        if (!(s.scale > 0 && s.scale <= MapLimits::MaxSceneryScale))
            Fail(at + ".scale", "must be above 0 and at most " +
                                    std::to_string(static_cast<int>(MapLimits::MaxSceneryScale)));
        // Piece names are checked while reading, so a misspelt one is reported with its place in
        // the list.
        if (!BattleSprites::IsSceneryPiece(s.piece)) Fail(at + ".piece", "unknown piece");
        m.scenery.push_back(std::move(s));
    }
}

}  // namespace

// Adds up the cells over all groups; ReadBoard uses it for the limit on the whole board.
std::size_t MapRecipe::CellCount() const {
    std::size_t count = 0;
    for (const CellGroup& g : board)
        count += g.cells.size();
    return count;
}

MapRecipe ReadMapRecipe(const std::string& name, const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // A syntax error also passes on the byte where parsing stopped. This handler has to stand
        // before the general one, because parse_error derives from json::exception and would be
        // caught there without its position.
        throw JsonException({}, std::string("not valid JSON (") + e.what() + ")", e.byte);
    } catch (const json::exception& e) {
        // Not a syntax error but still the text's fault: a number too large for a double (1e400).
        throw JsonException({}, std::string("not valid JSON (") + e.what() + ")");
    }
    MapRecipe m;
    m.name = name;
    // As the first access to the document this also refuses a text whose top level is not an
    // object, such as a bare list.
    m.fieldOfView = Number(Need(doc, "cameraFieldOfView", ""), "cameraFieldOfView");
    // Both bounds are excluded: 1 and 179 themselves are refused.
    if (!(m.fieldOfView > 1 && m.fieldOfView < 179)) Fail("cameraFieldOfView", "out of range");
    // The camera may be left out, but when it is given it needs both the position and the angles.
    if (doc.contains("camera")) {
        const json& c = doc.at("camera");
        m.cameraPosition = Vec3(Need(c, "position", "camera"), "camera.position", Coordinate);
        // Angles are not places on the map, so they are read with Number and are free of the
        // coordinate limit.
        m.cameraEuler = Vec3(Need(c, "eulerAngles", "camera"), "camera.eulerAngles", Number);
    }
    ReadGround(doc, m);
    ReadBoard(doc, m);
    ReadRoads(doc, m);
    ReadScenery(doc, m);
    return m;
}
