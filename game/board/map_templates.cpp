/*
 * Turns the JSON map files into prefabs whose objects are built in code. Register parses each file
 * once and registers a function that holds the parsed recipe; when that function runs, Build makes
 * the ground, the board, the roads and the scenery under the given root and wires them into its
 * Battlefield component. Validate does the same reading on a text alone and hands back the error.
 * The flat pieces share the ground plane, so small height steps and sorting orders settle which
 * one covers which.
 */
#include "game/board/map_templates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/battle/battle_sprites.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/road_node.h"
#include "game/board/battlefield.h"
#include "game/board/map_recipe.h"
#include "game/board/soldier_container.h"
#include "game/board/soldier_place_holder.h"
#include "game/board/stack_level_badge.h"
#include "game/config/db/json_object_serializer.h"

namespace MapTemplates {
namespace {

using engine::Vector3;

constexpr const char* kDefaultArena = BattleSprites::DefaultArena;
// The door hangs from its top edge, this high over the gate's foot.
constexpr float kDoorHeight = 1.03f;
// The width of a road, and the length of its gate, corner and end pieces. Straights may be longer
// or shorter.
constexpr float kTileSize = 1.0f;
// Road pieces reach this far into their neighbours. Pieces that only meet leave a crack a pixel wide where
// a renderer's rounding puts the shared edge's pixels outside both (the software renderer does, for an
// edge on a pixel boundary).
constexpr float kJoinOverlap = 0.01f;

engine::Sprite* Sprite(const char* atlas, const std::string& name) {
    return BattleSprites::Find(atlas, name);
}

// The callers' orders stack the flat layers from the bottom up: ground −30, road −20, a cell's
// background, cursor and merge mark −10 to −8, range circle −5. A new layer has to fit between
// these.
engine::SpriteRenderer* FlatSprite(engine::GameObject& object, const char* atlas, const std::string& name,
                                   int order) {
    auto* r = object.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(Sprite(atlas, name));
    r->sortingOrder = order;
    return r;
}

// A flat object on the ground, turned `yaw` degrees about the world up axis.
engine::GameObject* FlatObject(const std::string& name, engine::Transform* parent, Vector3 at, float yaw,
                               float y = 0) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    // The height comes from `y` alone; at.y is dropped.
    o->transform().SetLocalPosition({at.x, y, at.z});
    // The 90 degrees about x tip the upright sprite onto the ground, so that its top edge points
    // along +z at yaw 0.
    o->transform().SetLocalRotation(engine::Quaternion::Euler(90, yaw, 0));
    return o;
}

// Yaw is measured from +z towards +x: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (0, 0, −1) gives
// 180 degrees. The length of `d` does not matter.
float YawOf(Vector3 d) {
    return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

// A road piece `length` long along the way (a tile across it), with the overlap that joins it to the next.
void AddTile(engine::Transform* tiles, const std::string& piece, Vector3 at, float yaw, int index,
             float length = kTileSize) {
    // Lifted above the ground tiles at 0 and kept below the cell backgrounds at 0.004.
    engine::GameObject* o = FlatObject("Tile_" + std::to_string(index), tiles, at, yaw, 0.002f);
    auto* node = o->AddComponent<RoadNode>();
    node->spriteRenderer =
        FlatSprite(*o, BattleSprites::Ground, std::string(kDefaultArena) + "_" + piece, -20);
    node->spriteRenderer->SetSize({kTileSize + kJoinOverlap, length + kJoinOverlap});
}

// Where the road turns: the gate, then every node that changes the way's direction. A node on a straight
// line between its neighbours is a way point for the walkers only; a piece of its own there would be a
// bend that is not one.
std::vector<Vector3> RoadBends(const MapRecipe::Road& road) {
    std::vector<Vector3> bends{road.gate};
    for (const Vector3& node : road.nodes) {
        // A node on top of the last bend would make a leg of length 0, and BuildRoadTiles divides
        // by the leg's length.
        if ((node - bends.back()).magnitude() < 1e-4f) continue;
        if (bends.size() >= 2) {
            const Vector3 before = (bends.back() - bends[bends.size() - 2]).normalized();
            const Vector3 after = (node - bends.back()).normalized();
            // Directions less than about 0.8 degrees apart count as straight on. A road that
            // doubles back gives −1 and so keeps its bend.
            if (Vector3::Dot(before, after) > 0.9999f) {
                // The leg is lengthened instead of a bend being added. From gate (0, 0, 0), the
                // nodes (0, 0, 2), (0, 0, 5) and (3, 0, 5) leave the bends (0, 0, 0), (0, 0, 5)
                // and (3, 0, 5).
                bends.back() = node;
                continue;
            }
        }
        bends.push_back(node);
    }
    return bends;
}

// A gate piece, then along each leg straight pieces from the piece at its start to the piece at its end: a
// corner at each bend, an end where the road ends. Pieces are a tile wide; the straights of a leg share
// its length between the corners evenly, each stretched a little along the way if need be, so that the
// pieces meet edge to edge with no gap. A straight runs from the tile's bottom edge to its top
// edge, a corner joins its bottom and right edges, an end is open at the bottom.
void BuildRoadTiles(const MapRecipe::Road& road, engine::Transform* tiles) {
    const std::vector<Vector3> path = RoadBends(road);
    int index = 0;
    // A road with no leg still gets its gate piece, at yaw 0, and the loop below then does
    // nothing.
    AddTile(tiles, "Tile", road.gate, path.size() > 1 ? YawOf(path[1] - path[0]) : 0, index++);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a = path[i], b = path[i + 1];
        const Vector3 d = b - a;
        const float length = d.magnitude();
        const Vector3 dir = d / length;
        const float span = length - kTileSize;  // between the half tiles of the pieces at both ends
        // On a leg of about one tile the pieces at its ends already meet, so no straight is laid.
        if (span > 1e-3f) {
            // A leg of 4.4 leaves a span of 3.4, which rounds to 3 straights of about 1.13 each.
            // The minimum of 1 covers spans under half a tile, which would round to 0 and leave a
            // gap.
            const int count = std::max(1, static_cast<int>(std::round(span / kTileSize)));
            const float piece = span / static_cast<float>(count);
            for (int k = 0; k < count; ++k) {
                // The middle of straight k, counted from the bend. For the leg of 4.4 the middles
                // lie at about 1.07, 2.2 and 3.33, and the last straight ends at 3.9, where the
                // half tile of the next piece begins.
                const float t = kTileSize * 0.5f + piece * (static_cast<float>(k) + 0.5f);
                AddTile(tiles, "Straight", a + dir * t, YawOf(dir), index++, piece);
            }
        }
        const bool last = i + 2 == path.size();
        if (last) {
            AddTile(tiles, "End", b, YawOf(dir), index++);
        } else {
            const Vector3 next = path[i + 2] - b;
            // Heading along +z and turning to +x gives a positive y, which is a right turn. The
            // corner piece fits that as drawn; for a left turn a further 90 degrees bring its
            // bottom edge to the left and its right edge to the bottom.
            const bool right = engine::Vector3::Cross(dir, next).y > 0;
            AddTile(tiles, "Corner", b, YawOf(dir) + (right ? 0.0f : 90.0f), index++);
        }
    }
}

// Makes a looping effect as a child of the cell and leaves its object inactive, so it shows
// nothing until that object is switched on.
engine::ParticleSystem* AddSparkles(engine::GameObject& cell, const char* name, const char* sprite,
                                    engine::Color tint) {
    engine::GameObject* o = engine::GameObject::Create(name, &cell.transform());
    o->transform().SetLocalPosition({0, 0.05f, 0});
    // Turns the cone's forward axis upwards, so the sparkles rise from the ground.
    o->transform().SetLocalRotation(engine::Quaternion::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1;
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxFloat(0.6f, 0.9f);
    ps->main.startSpeed = engine::MinMaxFloat(0.3f, 0.6f);
    ps->main.startSize = engine::MinMaxFloat(0.06f, 0.12f);
    ps->main.startColor = tint;
    // At 14 a second living at most 0.9 s, about 13 are alive at once, so this cap is not reached.
    // Raising the rate or the lifetime may need a higher one.
    ps->main.maxParticles = 24;
    ps->emission.rateOverTime = 14;
    ps->shape.shape = engine::ParticleShape::Cone;
    ps->shape.angle = 10;
    ps->shape.radius = 0.3f;
    ps->colorOverLifetime.enabled = true;
    // There are no colour keys, only alpha running from 1 at birth to 0 at the end, so the tint
    // stays and each sparkle fades out.
    ps->colorOverLifetime.color = engine::Gradient({}, {{1, 0}, {0, 1}});
    ps->SetSprite(Sprite(BattleSprites::World, sprite));
    o->SetActive(false);
    return ps;
}

// Builds one cell with all its parts and stores each in the component's fields, since the cell's
// other code reaches them through those and not by name. The marks, the range circle, the status
// bar and both effects start inactive.
void BuildCell(engine::Transform* group, Vector3 at, int index) {
    engine::GameObject* cellObject = engine::GameObject::Create("Cell_" + std::to_string(index), group);
    cellObject->transform().SetLocalPosition(at);
    auto* cell = cellObject->AddComponent<Game::SoldierPlaceHolder>();

    engine::GameObject* bg = FlatObject("Background", &cellObject->transform(), {}, 0, 0.004f);
    cell->background = FlatSprite(*bg, BattleSprites::Ground, "Cell", -10);
    engine::GameObject* cursor = FlatObject("Cursor", &cellObject->transform(), {}, 0, 0.005f);
    FlatSprite(*cursor, BattleSprites::Ground, "CellCursor", -9);
    // BoardCursor::Show switches this object on and off through cursorMark.
    cursor->SetActive(false);
    cell->cursorMark = cursor;
    engine::GameObject* mergeable = FlatObject("MergeableMark", &cellObject->transform(), {}, 0, 0.006f);
    FlatSprite(*mergeable, BattleSprites::Ground, "CellMergeable", -8);
    mergeable->SetActive(false);
    cell->mergeableMark = mergeable;

    engine::GameObject* holder = engine::GameObject::Create("Container", &cellObject->transform());
    auto* container = holder->AddComponent<Game::SoldierContainer>();
    // The circle hangs under the container and not under the cell, so it moves along if the
    // container is moved.
    engine::GameObject* circle = FlatObject("RangeCircle", &holder->transform(), {}, 0, 0.006f);
    FlatSprite(*circle, BattleSprites::Ground, "RangeCircle", -5);
    circle->SetActive(false);
    container->rangeCircle = &circle->transform();
    cell->container = container;

    engine::GameObject* label = engine::GameObject::Create("StatusBar", &cellObject->transform());
    label->transform().SetLocalPosition({0, 0.9f, -0.3f});
    auto* bar = label->AddComponent<Game::PlaceHolderStatusBar>();
    engine::GameObject* text = engine::GameObject::Create("Level", &label->transform());
    auto* mesh = text->AddComponent<engine::TextMesh>();
    mesh->fontSize = 28;
    mesh->characterSize = 0.05f;
    bar->levelTxt = mesh;
    engine::GameObject* icon = engine::GameObject::Create("UpgradeIcon", &label->transform());
    icon->transform().SetLocalPosition({0.25f, 0, 0});
    bar->upgradeIcon = &icon->transform();
    label->SetActive(false);
    cell->placeHolderStatusBar = bar;
    cell->levelBadge = Game::StackLevelBadge::Build(*cellObject);

    cell->ascendLightFx = AddSparkles(*cellObject, "AscendLight", "Sparkle", {1, 0.9f, 0.5f, 1});
    cell->mergeableFx = AddSparkles(*cellObject, "MergeableFx", "Spark", {0.5f, 1, 0.6f, 1});
}

// Everything is placed in local coordinates under `root`, and the group objects in between stay at
// their origin, so a point of the recipe is a point in the root's space.
void Build(const MapRecipe& m, engine::GameObject& root) {
    auto* field = root.AddComponent<Game::Battle::Battlefield>();
    field->cameraFieldOfView = m.fieldOfView;
    field->cameraPosition = m.cameraPosition;
    field->cameraEulerAngles = m.cameraEuler;

    // The ground: tiles of the arena's ground and the collider the pointer ray finds the board with.
    engine::GameObject* ground = engine::GameObject::Create("Plane", &root.transform());
    const int groundLayer = engine::LayerMask::NameToLayer(GroundLayer);
    // A negative number means there is no layer of that name; the ground then keeps the layer it
    // was created with.
    if (groundLayer >= 0) ground->SetLayer(groundLayer);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    // The box is 0.1 thick and its centre is 0.05 down, so its top face lies exactly at y = 0,
    // where the ground tiles are.
    box->center = {m.groundCenter.x, -0.05f, m.groundCenter.z};
    box->size = {m.groundWidth, 0.1f, m.groundDepth};
    // Rounded up so that the tiles cover the whole ground: a width of 12 with tiles of 4 takes 3,
    // a width of 13 takes 4. The tiles then reach beyond the collider, which keeps the exact size.
    const int across = std::max(1, static_cast<int>(std::ceil(m.groundWidth / m.groundTile)));
    const int deep = std::max(1, static_cast<int>(std::ceil(m.groundDepth / m.groundTile)));
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < deep; ++j) {
            // Centres the grid on the ground's middle. With tiles of 4, three across stand at −4,
            // 0 and 4 from it, and four across at −6, −2, 2 and 6.
            const Vector3 at{m.groundCenter.x + (static_cast<float>(i) - (across - 1) * 0.5f) * m.groundTile,
                             0,
                             m.groundCenter.z + (static_cast<float>(j) - (deep - 1) * 0.5f) * m.groundTile};
            engine::GameObject* tile = FlatObject("Ground_" + std::to_string(i) + "_" + std::to_string(j),
                                                  &ground->transform(), at, 0);
            auto* piece = tile->AddComponent<ArenaPiece>();
            piece->atlasPath = BattleSprites::Ground;
            piece->spriteRenderer =
                FlatSprite(*tile, BattleSprites::Ground, std::string(kDefaultArena) + "_Ground", -30);
            piece->spriteRenderer->SetSize({m.groundTile, m.groundTile});
        }

    engine::GameObject* boardObject = engine::GameObject::Create("Board", &root.transform());
    auto* board = boardObject->AddComponent<Game::PlaceHolderContainer>();
    board->holderBgSprites = {Sprite(BattleSprites::Ground, "Cell"),
                              Sprite(BattleSprites::Ground, "CellHighlight")};
    // The number runs on across the groups, so cell names stay unique on the board and follow the
    // file's order.
    int cellIndex = 0;
    for (const MapRecipe::CellGroup& g : m.board) {
        engine::GameObject* group = engine::GameObject::Create(g.name, &boardObject->transform());
        for (const Vector3& c : g.cells)
            BuildCell(&group->transform(), c, cellIndex++);
    }
    field->placeHolderContainer = board;

    engine::GameObject* roads = engine::GameObject::Create("Roads", &root.transform());
    for (std::size_t i = 0; i < m.roads.size(); ++i) {
        const MapRecipe::Road& r = m.roads[i];
        engine::GameObject* road =
            engine::GameObject::Create("Road_" + std::to_string(i + 1), &roads->transform());
        engine::GameObject* gate = engine::GameObject::Create("Gate", &road->transform());
        // The gate is placed apart from the nodes and is not one of them; the path below holds
        // just the road's nodes.
        gate->transform().SetLocalPosition(r.gate);
        auto* generator = gate->AddComponent<EnemyGenerator>();
        auto* frame = gate->AddComponent<engine::SpriteRenderer>();
        frame->facing = engine::Facing::Billboard;
        frame->SetSprite(Sprite(BattleSprites::World, "Gate"));
        frame->sortingOrder = 1;
        engine::GameObject* door = engine::GameObject::Create("Door", &gate->transform());
        // The door is a child of the gate, so this height is counted from the gate's foot. Its
        // order of 2 draws it over the frame's 1.
        door->transform().SetLocalPosition({0, kDoorHeight, 0});
        auto* doorSprite = door->AddComponent<engine::SpriteRenderer>();
        doorSprite->facing = engine::Facing::Billboard;
        doorSprite->SetSprite(Sprite(BattleSprites::World, "GateDoor"));
        doorSprite->sortingOrder = 2;
        generator->door = &door->transform();
        engine::GameObject* path = engine::GameObject::Create("Path", &road->transform());
        // Every node becomes a way point here, also those on a straight line that RoadBends leaves
        // out of the tiles. Their order is the order of the path.
        for (std::size_t k = 0; k < r.nodes.size(); ++k)
            engine::GameObject::Create("Node_" + std::to_string(k), &path->transform())
                ->transform()
                .SetLocalPosition(r.nodes[k]);
        generator->roadContainer = &path->transform();
        engine::GameObject* tiles = engine::GameObject::Create("Tiles", &road->transform());
        BuildRoadTiles(r, &tiles->transform());
        // Added in the file's order, which Battlefield depends on: generator i serves the spawn
        // list with Position i + 1. Reordering the roads in a map file therefore moves the enemies
        // to other roads.
        field->enemyGenerators.emplace_back(generator);
    }

    engine::GameObject* scenery = engine::GameObject::Create("Scenery", &root.transform());
    for (std::size_t i = 0; i < m.scenery.size(); ++i) {
        const MapRecipe::Scenery& s = m.scenery[i];
        // The index keeps names apart when the same piece stands on the map several times.
        engine::GameObject* o =
            engine::GameObject::Create(s.piece + "_" + std::to_string(i), &scenery->transform());
        o->transform().SetLocalPosition(s.at);
        o->transform().SetLocalScale(engine::Vector3::one() * s.scale);
        auto* piece = o->AddComponent<ArenaPiece>();
        piece->atlasPath = BattleSprites::World;
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->facing = engine::Facing::Billboard;
        r->SetSprite(Sprite(BattleSprites::World, std::string(kDefaultArena) + "_" + s.piece));
        piece->spriteRenderer = r;
    }
}

// "map_1.roads[0].nodes: ...", "map_1: not valid JSON (...)".
std::string Describe(const std::string& name, const JsonException& e) {
    return name + (e.field().empty() ? "" : "." + e.field()) + ": " + e.reason();
}

}  // namespace

// The recipe that was read is thrown away; only whether reading succeeds matters. An empty result
// means the text was accepted.
std::string Validate(const std::string& fileName, const std::string& text) {
    try {
        ReadMapRecipe(fileName, text);
    } catch (const JsonException& e) {
        return Describe(fileName, e);
    }
    return {};
}

// One bad file does not stop the rest: its error is logged and added to the result, and the other
// maps are still registered. An empty result means that no problem was found.
std::vector<std::string> Register() {
    std::vector<std::string> problems;
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries instead of an exception,
    // and is reported after the loop.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() / "Maps", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    if (ec) problems.push_back("Maps: " + ec.message());
    // A directory lists its files in no fixed order; sorting makes the order of registration and
    // of the reported problems repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::optional<std::string> text = engine::Resources::LoadText("Maps/" + name);
        std::string error;
        std::shared_ptr<const MapRecipe> recipe;
        if (!text) {
            error = "Maps/" + name + ": cannot be read";
        } else {
            try {
                recipe = std::make_shared<const MapRecipe>(ReadMapRecipe(name, *text));
            } catch (const JsonException& e) {
                error = "Maps/" + Describe(name, e);
            }
        }
        // The recipe is null both when the file could not be loaded and when parsing threw, and
        // `error` has been set in either case.
        if (!recipe) {
            engine::Log::Error("battlefield maps: " + error);
            problems.push_back(error);
            continue;
        }
        // The function captures the shared pointer, so the recipe outlives this loop, and building
        // the map again neither reads nor parses the file a second time. It is const because all
        // copies of the function share it.
        engine::Resources::RegisterPrefab(PrefabFolder + name,
                                          [recipe](engine::GameObject& root) { Build(*recipe, root); });
    }
    return problems;
}

}  // namespace MapTemplates
