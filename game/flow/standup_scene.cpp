/*
 * Builds a self-running preview of a battle: ground, road, board, figures, enemies, shooters and
 * scenery, with an optional interface of sample values on top. Create makes one root and
 * BuildWorld and BuildInterface hang their objects under it; after that the small components here
 * move things by themselves each frame. The road is the shared geometry: RoadTiles turns its
 * corners into tiles, which place the road pieces, keep the scenery off them and, through
 * RoadPoint, guide walkers and fireballs. Art that is missing is replaced by tinted shapes, so the
 * preview can be built without the art kit.
 */
#include "game/flow/standup_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// A small deterministic generator, so the preview looks the same every time without touching the
// game's own random sequence.
struct Dice {
    // The whole state of the sequence: the same start value gives the same numbers, and one draw
    // more or less shifts every number after it.
    std::uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 2^32, which the generator relies on. The low 8 bits are
        // dropped and the other 24 divided by 2^24 = 16777216, so the result is at least 0 and
        // below 1, and a float holds it exactly.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

const char* kFallbackAtlas = "StandUpFallback";

// A plain white square: what a piece looks like, tinted, when the art kit has no sprite for it (a build
// without the art, or a name the art does not have yet).
Sprite* WhiteSprite() {
    const std::string path = std::string("Atlas/") + kFallbackAtlas;
    // The atlas and its texture are registered together on the first call; later calls find the
    // atlas and skip both.
    if (!engine::Resources::LoadAsset(path)) {
        engine::Resources::RegisterAsset(path, [] {
            auto atlas = std::make_unique<engine::SpriteAtlas>(kFallbackAtlas, 8, 8);
            atlas->AddSprite("white", {0, 0, 8, 8}, {0.5f, 0.5f}, 8)->SetBorder({2, 2, 2, 2});
            return atlas;
        });
        engine::Resources::RegisterAsset(engine::Texture2D::ResourcePath(kFallbackAtlas), [] {
            auto t = std::make_unique<engine::Texture2D>(kFallbackAtlas, 8, 8);
            // 8 × 8 pixels make the 64 entries; the count has to follow the texture's size.
            t->SetPixels(std::vector<engine::Color32>(64, engine::Color32(255, 255, 255, 255)));
            return t;
        });
    }
    auto* atlas = engine::Resources::LoadAsset<engine::SpriteAtlas>(path);
    return atlas ? atlas->GetSprite("white") : nullptr;
}

Sprite* ArtSprite(const char* atlas, const std::string& name) {
    auto* a = engine::Resources::LoadAsset<engine::SpriteAtlas>(std::string("Atlas/") + atlas);
    return a ? a->GetSprite(name) : nullptr;
}

// The sprite, or the white square tinted and sized as a stand-in.
SpriteRenderer* Piece(GameObject& go, Sprite* sprite, Color fallbackTint, Vector2 fallbackSize) {
    auto* r = go.AddComponent<SpriteRenderer>();
    if (sprite) {
        r->SetSprite(sprite);
    } else {
        r->SetSprite(WhiteSprite());
        r->color = fallbackTint;
        r->SetSize(fallbackSize);
    }
    return r;
}

const Quaternion kFlat = Quaternion::Euler({90, 0, 0});  // a sprite's plane laid on the ground

// The road on a grid of one-unit tiles, from behind the gate at the far end of the field to the last tile
// above the board; each corner of the line is a turn.
const std::vector<Vector2> kRoadCorners = {{-2, 12}, {-2, 9}, {2, 9}, {2, 5},
                                           {-2, 5},  {-2, 2}, {0, 2}, {0, 1}};

// Walks from corner to corner in steps of one unit, and adds each corner once, as the end of its
// leg. The seven legs are 3, 4, 4, 4, 3, 2 and 1 units long, so with the starting tile there are
// 22 tiles.
std::vector<Vector2> RoadTiles() {
    std::vector<Vector2> tiles{kRoadCorners.front()};
    for (std::size_t i = 1; i < kRoadCorners.size(); ++i) {
        const Vector2 step = (kRoadCorners[i] - kRoadCorners[i - 1]).normalized();
        // The loop has no other end than a tile within half a unit of the corner, so a leg has to
        // run along one axis for a whole number of units.
        for (Vector2 p = kRoadCorners[i - 1] + step;; p += step) {
            // Rounding keeps the tiles on whole coordinates, which TurnFor needs when it compares
            // directions for equality.
            tiles.push_back({std::round(p.x), std::round(p.y)});
            if (Vector2::Distance(tiles.back(), kRoadCorners[i]) < 0.5f) break;
        }
    }
    return tiles;
}

float RoadLength() {
    const std::vector<Vector2> tiles = RoadTiles();
    // Neighbouring tiles are one unit apart, so the length is the number of steps between them: 22
    // tiles give 21.
    return static_cast<float>(tiles.size() - 1);
}

// Maps a distance along the road to a point on the ground, with the tile's y becoming the world's
// z. Distance 3.5 lies halfway between tile 3 at (-2, 9) and tile 4 at (-1, 9), which gives (-1.5,
// 0, 9).
Vector3 RoadPoint(float distance) {
    static const std::vector<Vector2> tiles = RoadTiles();
    // Distances outside the road stop at its ends.
    const float d = std::clamp(distance, 0.0f, static_cast<float>(tiles.size() - 1));
    const auto i = static_cast<std::size_t>(d);
    // At the very end i is already the last tile, so the next index is held back to it and the
    // point stays there.
    const Vector2 a = tiles[i], b = tiles[std::min(i + 1, tiles.size() - 1)];
    const Vector2 p = Vector2::LerpUnclamped(a, b, d - static_cast<float>(i));
    return {p.x, 0, p.y};
}

// Which way a road tile has to turn (degrees about the vertical) so that the directions its piece joins,
// `from` and `to` in the piece's own drawing (0 bottom, 1 right, 2 top, 3 left), meet the tile's
// neighbours `a` and `b`.
float TurnFor(Vector2 a, Vector2 b, int from, int to) {
    auto dirOf = [](int side) {
        static const Vector2 sides[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        return sides[side & 3];
    };
    // Tries the four quarter turns and takes the first that fits. At the first bend, tile (-2, 9),
    // the neighbours lie at (0, 1) and (1, 0); a corner piece joining bottom and right meets them
    // after three turns, so the answer is 270.
    for (int turn = 0; turn < 4; ++turn) {
        // A quarter turn about the vertical takes +z (the piece's top) to +x (its right).
        auto turned = [&](Vector2 v) {
            for (int k = 0; k < turn; ++k)
                v = {v.y, -v.x};
            return v;
        };
        const Vector2 p = turned(dirOf(from)), q = turned(dirOf(to));
        // The two ends may meet the neighbours in either order. A negative `to` means a piece with
        // one open end, for which only `from` has to meet `a`.
        if ((p == a && q == b) || (p == b && q == a) || (to < 0 && p == a))
            return 90.0f * static_cast<float>(turn);
    }
    return 0;
}

// Walks its object along the road, over and over, with a little step bounce.
class StandUpWalker : public engine::Component {
public:
    // Units from the road's start. BuildWorld sets it so that the walkers begin spread out, and
    // Update wraps it back to the start at the road's length.
    float distance = 0;
    float speed = 0.9f;
    Vector3 lift;

protected:
    void Update() override {
        const float length = RoadLength();
        distance = std::fmod(distance + speed * static_cast<float>(engine::Time::deltaTime()), length);
        // The absolute value keeps the bounce from 0 to 0.05 above the ground, never below it,
        // with one hop about every 0.52 units (pi / 6).
        const float bounce = std::fabs(std::sin(distance * 6.0f)) * 0.05f;
        transform().SetPosition(RoadPoint(distance) + lift + Vector3(0, bounce, 0));
    }
};

// Lobs fireballs from a figure at the road now and then: a ball with a trail on a ballistic arc, a burst
// of sparks where it lands and a rising "+2" over it, so the preview shows every kind of world drawing.
class StandUpShooter : public engine::Component {
public:
    Vector3 from;
    // Seconds in one whole cycle. The ball flies for the first `flight` seconds and the rest is
    // for the landing, so `flight` has to be the shorter, or the ball never lands.
    float every = 1.4f;
    float flight = 0.9f;
    // Shifts both the place in the cycle and the target on the road, so shooters with different
    // phases neither throw together nor hit the same spot.
    float phase = 0;

protected:
    void Start() override {
        ball_ = GameObject::Create("Fireball", &transform());
        auto* r = Piece(*ball_, ArtSprite("World", "FireBall"), Color(1, 0.5f, 0.1f), {0.2f, 0.2f});
        r->facing = engine::Facing::Billboard;
        r->sortingOrder = 5;
        ball_->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
        trail_ = ball_->AddComponent<engine::TrailRenderer>();
        trail_->time = 0.25f;
        trail_->startWidth = 0.16f;
        trail_->endWidth = 0.0f;
        trail_->startColor = Color(1, 0.75f, 0.2f, 0.9f);
        trail_->endColor = Color(1, 0.25f, 0.05f, 0);
        trail_->minVertexDistance = 0.05f;
        trail_->sortingOrder = 4;

        GameObject* burst = GameObject::Create("Sparks", &transform());
        sparks_ = burst->AddComponent<engine::ParticleSystem>();
        sparks_->main.loop = false;
        sparks_->main.playOnAwake = false;
        sparks_->main.duration = 1;
        sparks_->main.startLifetime = {0.35f, 0.6f};
        sparks_->main.startSpeed = {1.5f, 3.2f};
        sparks_->main.startSize = {0.15f, 0.3f};
        sparks_->main.startColor = {Color(1, 0.85f, 0.3f), Color(1, 0.45f, 0.1f)};
        sparks_->main.gravityModifier = 0.6f;
        sparks_->main.simulationSpace = engine::SimulationSpace::World;
        // No sparks come by themselves: the rate is zero and the system does not play on awake, so
        // they appear only through the Emit call at a landing.
        sparks_->emission.rateOverTime = 0;
        sparks_->shape.shape = engine::ParticleShape::Sphere;
        sparks_->shape.radius = 0.1f;
        sparks_->colorOverLifetime.enabled = true;
        sparks_->colorOverLifetime.color.SetKeys({{Color::white(), 0}, {Color::white(), 1}},
                                                 {{1, 0}, {1, 0.6f}, {0, 1}});
        // A fixed seed keeps the bursts in line with the rest of the preview, which is to look the
        // same on each run.
        sparks_->randomSeed = 7;
        sparks_->useAutoRandomSeed = false;
        sparks_->sortingOrder = 6;
        sparks_->SetSprite(ArtSprite("World", "Spark"));

        GameObject* label = GameObject::Create("Popup", &transform());
        popup_ = label->AddComponent<engine::TextMesh>();
        popup_->text = "+2";
        popup_->fontSize = 48;
        popup_->characterSize = 0.1f;
        // Starts fully transparent and is shown only once Update raises the alpha after a landing.
        popup_->color = Color(1, 0.9f, 0.3f, 0);
        popup_->facing = engine::Facing::Billboard;
        popup_->sortingOrder = 7;
    }

    void Update() override {
        const float t = std::fmod(static_cast<float>(engine::Time::time()) + phase, every);
        const float length = RoadLength();
        // The target stays fixed for a given phase and off the last unit of the road. Phase 0
        // gives distance 3, the bend at (-2, 9); phase 0.7 gives 7.9, which is the point (2, 0,
        // 8.1).
        const Vector3 target = RoadPoint(std::fmod(3.0f + phase * 7.0f, length - 1));
        if (t < flight) {
            // Straight over the ground, up and down like a thrown ball.
            const float k = t / flight;
            // A straight line from thrower to target plus a height of 0.5 at both ends. The
            // product k * (1 - k) peaks at 0.25 halfway, which adds 0.55 and puts the top at 1.05.
            const Vector3 p =
                Vector3::LerpUnclamped(from, target, k) + Vector3(0, 0.5f + 2.2f * k * (1 - k), 0);
            ball_->SetActive(true);
            ball_->transform().SetPosition(p);
            // Arms the burst for the coming landing.
            landed_ = false;
        } else {
            ball_->SetActive(false);
            // True only in the first frame after a flight, so the sparks are emitted once per
            // throw.
            if (!landed_) {
                landed_ = true;
                sparks_->transform().SetPosition(target + Vector3(0, 0.3f, 0));
                sparks_->Emit(20);
                since_ = 0;
            }
            since_ += static_cast<float>(engine::Time::deltaTime());
            popup_->transform().SetPosition(target + Vector3(0, 0.9f + since_ * 0.8f, 0));
            // Fades out within half a second, which is just what the default cycle leaves after
            // the flight (1.4 - 0.9), so the text is gone when the next ball starts.
            popup_->color.a = std::clamp(1.0f - since_ * 2.0f, 0.0f, 1.0f);
        }
    }

private:
    GameObject* ball_ = nullptr;
    engine::TrailRenderer* trail_ = nullptr;
    engine::ParticleSystem* sparks_ = nullptr;
    engine::TextMesh* popup_ = nullptr;
    // Starts as true so that nothing bursts before a first flight has been seen.
    bool landed_ = true;
    // Seconds since the last landing; a start value of 10 keeps the popup's alpha at 0 until there
    // has been one.
    float since_ = 10;
};

// Keeps the horizontal view of the 1080 × 1920 layout on any window shape.
class StandUpView : public engine::Component {
protected:
    void Update() override {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        // The angle depends on the window's shape alone, so it is worked out again only after a
        // resize.
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        const float design = 1080.0f / 1920.0f;
        // Half of the horizontal angle that the design's vertical field of view gives at 1080 ×
        // 1920.
        const float half =
            std::atan(design * std::tan(StandUpScene::kDesignFieldOfView * engine::Mathf::Deg2Rad * 0.5f));
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        // Turns that horizontal angle back into a vertical one for the present shape. At an aspect
        // of 0.5625 this is the design angle again; a wider window gets a smaller vertical angle
        // and sees the same width.
        GetComponent<engine::Camera>()->fieldOfView =
            2.0f * std::atan(std::tan(half) / aspect) * engine::Mathf::Rad2Deg;
    }
    // Fits the camera at once, so that the first picture already has the right angle.
    void Awake() override { Update(); }

private:
    int width_ = 0, height_ = 0;
};

SpriteRenderer* Billboard(engine::Transform& parent, const std::string& name, Vector3 at, float scale,
                          const char* atlas, const std::string& sprite, Color fallback,
                          Vector2 fallbackSize) {
    GameObject* go = GameObject::Create(name, &parent);
    Sprite* s = ArtSprite(atlas, sprite);
    // The renderer is returned so that callers can read the final position or add components to
    // its object.
    auto* r = Piece(*go, s, fallback, fallbackSize);
    r->facing = engine::Facing::Billboard;
    // The art stands on its feet; the stand-in square is centred, so it is lifted by half its height.
    go->transform().SetPosition(s ? at : at + Vector3(0, fallbackSize.y * 0.5f * scale, 0));
    go->transform().SetLocalScale({scale, scale, scale});
    return r;
}

void BuildWorld(GameObject& root, const StandUpOptions& o) {
    // A fixed seed gives the same layout on each build for the same options.
    Dice dice{20240601u};
    const std::string arena = "PlainOfWar";

    GameObject* camObject = GameObject::Create("Main Camera", &root.transform());
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 14, -10.5f});
    camObject->transform().LookAt({0, 0, 3.3f});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->fieldOfView = StandUpScene::kDesignFieldOfView;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200;
    cam->backgroundColor = Color(0.45f, 0.72f, 0.33f);
    // The view looks the camera up on its own object and uses it unchecked, so the camera is added
    // first.
    camObject->AddComponent<StandUpView>();

    // Ground: a field of seamless tiles, wider than the view at its far end.
    GameObject* ground = GameObject::Create("Ground", &root.transform());
    Sprite* groundSprite = ArtSprite("Ground", arena + "_Ground");
    // The spacing follows the art's own width, or 2 units without it, which makes 12 columns and
    // 16 rows. It has to be above zero, or the loops below would not advance.
    const float tile = groundSprite ? groundSprite->size().x : 2.0f;
    int n = 0;
    for (float z = -8; z < 24; z += tile) {
        for (float x = -12; x < 12; x += tile) {
            GameObject* t = GameObject::Create("Ground " + std::to_string(n++), &ground->transform());
            // x and z name the tile's near left corner; half a tile is added because the piece is
            // placed by its centre.
            t->transform().SetLocalPosition({x + tile * 0.5f, 0, z + tile * 0.5f});
            t->transform().SetLocalRotation(kFlat);
            auto* r = Piece(*t, groundSprite, Color(0.47f, 0.74f, 0.35f), {tile, tile});
            r->SetSize({tile + 0.01f, tile + 0.01f});  // a hair of overlap hides seams
            // The flat layers overlap on the ground, so their order is set by hand: ground -100,
            // road -90, cells -80. The road and the cells are also raised by 0.01 and 0.02.
            r->sortingOrder = -100;
        }
    }

    // The road: straight pieces, corners at the turns, a rounded end above the board.
    GameObject* road = GameObject::Create("Road", &root.transform());
    const std::vector<Vector2> tiles = RoadTiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Both directions point from the tile to its neighbours. The first tile has none behind
        // it, so one is assumed opposite the next tile, which makes it a straight piece.
        const Vector2 prev = i > 0 ? tiles[i - 1] - tiles[i] : tiles[i] - tiles[i + 1];
        const bool last = i + 1 == tiles.size();
        const Vector2 next = last ? Vector2{} : tiles[i + 1] - tiles[i];
        std::string piece = "_Straight";
        float turn = TurnFor(prev, next, 0, 2);
        if (last) {
            piece = "_End";
            // The end piece has one neighbour only. It lies at (0, 1), opposite the piece's
            // bottom, so the turn is 180.
            turn = TurnFor(prev, {}, 0, -1);
        } else if (prev.x != -next.x || prev.y != -next.y) {
            piece = "_Corner";
            turn = TurnFor(prev, next, 0, 1);
        }
        GameObject* t = GameObject::Create("Road " + std::to_string(i), &road->transform());
        t->transform().SetLocalPosition({tiles[i].x, 0.01f, tiles[i].y});
        t->transform().SetLocalRotation(Quaternion::Euler({90, turn, 0}));
        auto* r = Piece(*t, ArtSprite("Ground", arena + piece), Color(0.82f, 0.70f, 0.48f), {0.72f, 1.0f});
        r->sortingOrder = -90;
    }

    // The board, five cells by three below the road's end.
    GameObject* board = GameObject::Create("Board", &root.transform());
    // Cell centres row by row, going away from the road: x runs from -2 to 2, and z falls by one
    // for each row from 0. Figures and shooters use the same list and index.
    std::vector<Vector3> cells;
    for (int row = 0; row < StandUpScene::kRows; ++row)
        for (int col = 0; col < StandUpScene::kColumns; ++col)
            cells.push_back({static_cast<float>(col) - 2.0f, 0.02f, -static_cast<float>(row)});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        GameObject* c = GameObject::Create("Cell " + std::to_string(i), &board->transform());
        c->transform().SetLocalPosition(cells[i]);
        c->transform().SetLocalRotation(kFlat);
        // Index 7 is the middle of the fifteen cells, row 1 and column 2, shown highlighted as a
        // sample.
        auto* r = Piece(*c, ArtSprite("Ground", i == 7 ? "CellHighlight" : "Cell"),
                        Color(0.93f, 0.89f, 0.70f, 0.85f), {0.8f, 0.8f});
        r->sortingOrder = -80;
    }

    // Soldier stacks: 1, 2 or 4 figures by level.
    static const char* kSoldiers[] = {"Swordsman", "Archer",   "BombMan",   "Knight",
                                      "RobinHood", "FireMage", "Berserker", "Apollo",
                                      "IceMage",   "Titan",    "Archon",    "ElementalEnvoy"};
    static const Color kTints[] = {{0.25f, 0.45f, 0.95f}, {0.2f, 0.7f, 0.35f}, {0.75f, 0.35f, 0.85f}};
    // One figure's place within its cell and its scale; fuller stacks use smaller figures so that
    // they still fit.
    struct Slot {
        Vector2 offset;
        float scale;
    };
    static const std::array<std::vector<Slot>, 3> kStack = {
        std::vector<Slot>{{{0, 0}, 1.25f}},
        std::vector<Slot>{{{-0.17f, 0.04f}, 1.05f}, {{0.17f, -0.04f}, 1.05f}},
        std::vector<Slot>{{{-0.17f, 0.16f}, 0.9f},
                          {{0.17f, 0.16f}, 0.9f},
                          {{-0.17f, -0.14f}, 0.9f},
                          {{0.17f, -0.14f}, 0.9f}}};
    GameObject* figures = GameObject::Create("Figures", &root.transform());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Leaves out about half of the stacks. A full board draws no numbers here, so the scenery
        // further down comes out differently from that of a half-filled one.
        if (!o.fullBoard && dice.Next() < 0.5f) continue;
        const int kind = static_cast<int>(i % 12);
        // Spreads the three stack sizes over the board without using dice: cells 0, 1 and 2 get
        // levels 1, 2 and 0, which are 2, 4 and 1 figures, and so on in that order.
        const int level = static_cast<int>((i * 7 + 1) % 3);
        int k = 0;
        for (const Slot& slot : kStack[static_cast<std::size_t>(level)])
            Billboard(figures->transform(), "Figure " + std::to_string(i) + "." + std::to_string(k++),
                      cells[i] + Vector3(slot.offset.x, 0, slot.offset.y), slot.scale, "World",
                      kSoldiers[kind], kTints[kind % 3], {0.5f, 0.6f});
    }

    // The gate the enemies come out of, and the enemies spread along the road.
    Billboard(root.transform(), "Gate", {-2, 0, 11.4f}, 1.0f, "World", "Gate", Color(0.55f, 0.55f, 0.6f),
              {1.5f, 1.5f});
    static const char* kEnemies[] = {"Grunt", "Runner", "Brute",   "Shieldbearer",
                                     "Bat",   "Crab",   "Gryphon", "Serpent"};
    GameObject* enemies = GameObject::Create("Enemies", &root.transform());
    const float length = RoadLength();
    for (int i = 0; i < o.enemies; ++i) {
        const int kind = i % 8;
        // Even spacing from 0.6, which is the gate's own place, to short of the road's end. With 4
        // enemies on the 21-unit road they start at 0.6, 5.45, 10.3 and 15.15.
        const float distance =
            0.6f + (length - 1.6f) * static_cast<float>(i) / static_cast<float>(std::max(1, o.enemies));
        SpriteRenderer* r =
            Billboard(enemies->transform(), "Enemy " + std::to_string(i), RoadPoint(distance), 1.15f, "World",
                      kEnemies[kind], Color(0.85f, 0.25f, 0.2f), {0.5f, 0.6f});
        auto* w = r->gameObject().AddComponent<StandUpWalker>();
        w->distance = distance;
        // Three speeds, 0.45, 0.6 and 0.75, so the enemies drift apart and pass each other.
        w->speed = 0.45f + 0.15f * static_cast<float>(kind % 3);
        w->lift = r->transform().position() - RoadPoint(distance);
    }

    // Two fire mages throwing at the road.
    for (int i = 0; i < 2; ++i) {
        auto* shooter = GameObject::Create("Shooter " + std::to_string(i), &root.transform())
                            ->AddComponent<StandUpShooter>();
        // Cells 1 and 3 are in the row nearest the road, one unit to either side of the middle.
        shooter->from = cells[static_cast<std::size_t>(i == 0 ? 1 : 3)];
        // 0.7 is half of the 1.4 second cycle, so the two throw in turn.
        shooter->phase = static_cast<float>(i) * 0.7f;
    }

    // Scenery in the margins and between the road's bends, never on the road or the board.
    GameObject* scenery = GameObject::Create("Scenery", &root.transform());
    static const char* kPieces[] = {"_Tree", "_Tree", "_Bush", "_Rock", "_Decor"};
    int placed = 0;
    // Random places are tried until 34 pieces stand; the limit of 400 tries ends the loop even
    // when there is too little room.
    for (int tries = 0; tries < 400 && placed < 34; ++tries) {
        // The braces fix the order of the two draws, x before z; as plain function arguments their
        // order would be up to the compiler.
        const Vector3 p{dice.Range(-7, 7), 0, dice.Range(-4, 19)};
        // Keeps the board and a margin around it free; the loop below then asks for more than one
        // unit from each road tile.
        bool clear = !(std::fabs(p.x) < 2.7f && p.z < 0.7f);
        for (const Vector2& t : tiles)
            clear = clear && Vector2::Distance(t, {p.x, p.z}) > 1.0f;
        if (std::fabs(p.x + 2) < 1.2f && std::fabs(p.z - 11.4f) < 1.2f) clear = false;  // the gate
        if (!clear) continue;
        // Chosen by the number placed and not by the number tried, so rejected places do not upset
        // the mix of two trees, a bush, a rock and a decoration.
        const char* piece = kPieces[placed % 5];
        Billboard(scenery->transform(), std::string("Scenery") + piece, p, dice.Range(0.9f, 1.25f), "World",
                  arena + piece, Color(0.2f, 0.5f, 0.25f), {0.8f, 1.0f});
        ++placed;
    }
}

engine::Image* UiImage(engine::RectTransform& parent, const char* name, Vector2 anchor, Vector2 position,
                       Vector2 size, const char* sprite, Color fallback, bool sliced = false) {
    auto* rt = engine::RectTransform::Create(name, &parent);
    // With both anchors at one point, the size delta is the full size and the position is counted
    // from that point. The coin counter, anchored at {0, 1} with {200, -80}, sits 200 right of and
    // 80 below the top left corner.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    if (Sprite* s = ArtSprite("UI", sprite)) {
        img->SetSprite(s);
        // Sliced art stretches its middle to fill the given size; other art keeps its proportions
        // within it.
        if (sliced)
            img->type = engine::Image::Type::Sliced;
        else
            img->preserveAspect = true;
    } else {
        // Without a sprite the image is a plain rectangle in the fallback colour; with one, that
        // colour is not used.
        img->color = fallback;
    }
    return img;
}

engine::Text* Label(engine::RectTransform& parent, const char* text, int size, engine::TextAnchor align,
                    Vector2 offset = {}) {
    auto* rt = engine::RectTransform::Create("Label", &parent);
    // Fills the parent, so the alignment works against the whole button or bar; the offset then
    // moves the text clear of an icon.
    rt->Stretch();
    rt->SetAnchoredPosition(offset);
    auto* t = rt->gameObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = engine::FontStyle::Bold;
    t->alignment = align;
    t->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    t->color = Color::white();
    // Keeps the text from catching touches meant for what lies behind it.
    t->raycastTarget = false;
    auto* outline = rt->gameObject().AddComponent<engine::Outline>();
    outline->effectColor = Color(0.1f, 0.12f, 0.2f, 0.75f);
    outline->effectDistance = {3, -3};
    return t;
}

void BuildInterface(GameObject& root) {
    auto* canvasRt = engine::RectTransform::Create("Interface", &root.transform());
    canvasRt->gameObject().AddComponent<engine::Canvas>();
    canvasRt->gameObject().AddComponent<engine::CanvasScaler>();
    const Color dark(0.1f, 0.15f, 0.3f, 0.7f);

    // Top: the coin counter, the chapter ribbon and the level bar under it.
    engine::Image* coins = UiImage(*canvasRt, "Coins", {0, 1}, {200, -80}, {330, 96}, "CoinBar", dark, true);
    UiImage(coins->rectTransform(), "CoinIcon", {0, 0.5f}, {40, 4}, {104, 104}, "Coin", Color(1, 0.8f, 0.2f));
    Label(coins->rectTransform(), "12,480", 50, engine::TextAnchor::MiddleCenter, {28, 0});

    engine::Image* ribbon = UiImage(*canvasRt, "Ribbon", {0.5f, 1}, {130, -84}, {500, 130}, "Ribbon",
                                    Color(0.8f, 0.2f, 0.2f), true);
    Label(ribbon->rectTransform(), "Level 1-3", 54, engine::TextAnchor::MiddleCenter, {0, 6});

    auto* nodes = engine::RectTransform::Create("Levels", canvasRt);
    nodes->SetAnchors({0.5f, 1}, {0.5f, 1});
    nodes->SetSizeDelta({820, 100});
    nodes->SetAnchoredPosition({0, -240});
    auto* row = nodes->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // Without forced expansion the nodes keep their own sizes with 14 between them: seven of 72,
    // one of 88 and seven gaps make 690 of the 820 available.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->spacing = 14;
    for (int i = 0; i < 8; ++i) {
        // Two levels passed, the third current and larger, the rest locked, which agrees with the
        // ribbon's \"Level 1-3\".
        const char* sprite = i < 2 ? "NodePassed" : i == 2 ? "NodeCurrent" : "NodeLocked";
        const float size = i == 2 ? 88 : 72;
        // The position is left at zero because the layout group places the nodes in the row.
        engine::Image* node = UiImage(*nodes, "Node", {0.5f, 0.5f}, {}, {size, size}, sprite, dark);
        // The last node of the row carries the boss mark, 50 above its centre.
        if (i == 7)
            UiImage(node->rectTransform(), "BossTag", {0.5f, 0.5f}, {0, 50}, {70, 70}, "BossTag",
                    Color(0.9f, 0.2f, 0.2f));
    }

    // Bottom: the chest, recruiting, the play button and the speed toggle.
    UiImage(*canvasRt, "Chest", {0, 0}, {130, 230}, {190, 166}, "ChestFull", Color(0.6f, 0.4f, 0.2f));
    engine::Image* recruit = UiImage(*canvasRt, "Recruit", {0.5f, 0}, {-190, 150}, {300, 170}, "ButtonBlue",
                                     Color(0.25f, 0.5f, 0.9f), true);
    UiImage(recruit->rectTransform(), "Icon", {0.5f, 0.5f}, {-82, 10}, {96, 96}, "IconRecruit",
            Color::white());
    Label(recruit->rectTransform(), "100", 48, engine::TextAnchor::MiddleCenter, {42, 10});
    engine::Image* play = UiImage(*canvasRt, "Play", {0.5f, 0}, {150, 150}, {380, 170}, "ButtonGreen",
                                  Color(0.25f, 0.75f, 0.3f), true);
    UiImage(play->rectTransform(), "Icon", {0.5f, 0.5f}, {-118, 10}, {90, 90}, "IconPlay", Color::white());
    Label(play->rectTransform(), "Battle", 62, engine::TextAnchor::MiddleCenter, {36, 10});
    engine::Image* speed = UiImage(*canvasRt, "Speed", {1, 0}, {-110, 250}, {130, 130}, "ButtonRound", dark);
    UiImage(speed->rectTransform(), "Icon", {0.5f, 0.5f}, {0, 4}, {84, 84}, "IconSpeedOff", Color::white());
}
}  // namespace

GameObject* StandUpScene::Create(const StandUpOptions& options) {
    GameObject* root = GameObject::Create("StandUp");
    // The preview outlives scene changes, so it stays until the returned root is destroyed, and
    // everything built here goes with that root.
    engine::DontDestroyOnLoad(*root);
    BuildWorld(*root, options);
    if (options.interface) BuildInterface(*root);
    return root;
}
