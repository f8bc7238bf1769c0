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
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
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
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

const char* kFallbackAtlas = "StandUpFallback";

// A plain white square: what a piece looks like, tinted, when the art kit has no sprite for it.
Sprite* WhiteSprite() {
    const std::string path = std::string("Atlas/") + kFallbackAtlas;
    if (!engine::Resources::LoadAsset(path)) {
        engine::Resources::RegisterAsset(path, [] {
            auto atlas = std::make_unique<engine::SpriteAtlas>(kFallbackAtlas, 8, 8);
            atlas->AddSprite("white", {0, 0, 8, 8}, {0.5f, 0.5f}, 8)->SetBorder({2, 2, 2, 2});
            return atlas;
        });
        engine::Resources::RegisterAsset(engine::Texture2D::ResourcePath(kFallbackAtlas), [] {
            auto t = std::make_unique<engine::Texture2D>(kFallbackAtlas, 8, 8);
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

// The road the enemies walk, from the far end of the field to the gate above the board.
const std::vector<Vector3> kRoad = {{-2.6f, 0, 17.5f}, {-2.6f, 0, 11.5f}, {2.6f, 0, 9.0f},
                                    {2.6f, 0, 5.5f},   {-2.2f, 0, 3.6f},  {-0.2f, 0, 1.6f}};

float RoadLength() {
    float len = 0;
    for (std::size_t i = 1; i < kRoad.size(); ++i)
        len += Vector3::Distance(kRoad[i - 1], kRoad[i]);
    return len;
}

Vector3 RoadPoint(float distance, Vector3* direction = nullptr) {
    for (std::size_t i = 1; i < kRoad.size(); ++i) {
        const float seg = Vector3::Distance(kRoad[i - 1], kRoad[i]);
        if (distance <= seg || i + 1 == kRoad.size()) {
            if (direction) *direction = (kRoad[i] - kRoad[i - 1]).normalized();
            return Vector3::LerpUnclamped(kRoad[i - 1], kRoad[i], std::clamp(distance / seg, 0.0f, 1.0f));
        }
        distance -= seg;
    }
    return kRoad.back();
}

// Walks its object along the road, over and over, with a little step bounce.
class StandUpWalker : public engine::Component {
public:
    float distance = 0;
    float speed = 0.9f;
    Vector3 lift;

protected:
    void Update() override {
        const float length = RoadLength();
        distance = std::fmod(distance + speed * static_cast<float>(engine::Time::deltaTime()), length);
        const float bounce = std::fabs(std::sin(distance * 5.0f)) * 0.06f;
        transform().SetPosition(RoadPoint(distance) + lift + Vector3(0, bounce, 0));
    }
};

// Keeps the horizontal view of the 1080 × 1920 layout on any window shape.
class StandUpView : public engine::Component {
protected:
    void Update() override {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        const float design = 1080.0f / 1920.0f;
        const float half =
            std::atan(design * std::tan(StandUpScene::kDesignFieldOfView * engine::Mathf::Deg2Rad * 0.5f));
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        GetComponent<engine::Camera>()->fieldOfView =
            2.0f * std::atan(std::tan(half) / aspect) * engine::Mathf::Rad2Deg;
    }
    void Awake() override { Update(); }

private:
    int width_ = 0, height_ = 0;
};

void BuildWorld(GameObject& root, const StandUpOptions& o) {
    Dice dice{20240601u};
    const char* arena = "PlainOfWar";

    GameObject* camObject = GameObject::Create("Main Camera", &root.transform());
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({0, 15.5f, -11.5f});
    camObject->transform().LookAt({0, 0, 1.2f});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->fieldOfView = StandUpScene::kDesignFieldOfView;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200;
    cam->backgroundColor = Color(0.36f, 0.62f, 0.32f);
    camObject->AddComponent<StandUpView>();

    // Ground: a field of tiles, wider than the view at its far end.
    GameObject* ground = GameObject::Create("Ground", &root.transform());
    Sprite* groundSprite = ArtSprite("Ground", std::string(arena) + "_ground");
    const float tile = 4.0f;
    int n = 0;
    for (float z = -10; z < 26; z += tile) {
        for (float x = -14; x < 14; x += tile) {
            GameObject* t = GameObject::Create("Ground " + std::to_string(n++), &ground->transform());
            t->transform().SetLocalPosition({x + tile * 0.5f, 0, z + tile * 0.5f});
            t->transform().SetLocalRotation(kFlat);
            auto* r = Piece(*t, groundSprite, Color(0.42f, 0.70f, 0.36f), {tile, tile});
            r->SetSize({tile + 0.02f, tile + 0.02f});  // a hair of overlap hides seams
            r->sortingOrder = -100;
        }
    }

    // The road, tile by tile along its line.
    GameObject* road = GameObject::Create("Road", &root.transform());
    Sprite* roadSprite = ArtSprite("Ground", std::string(arena) + "_road");
    const float length = RoadLength();
    n = 0;
    for (float d = 0; d <= length; d += 0.7f) {
        Vector3 dir;
        const Vector3 p = RoadPoint(d, &dir);
        GameObject* t = GameObject::Create("Road " + std::to_string(n++), &road->transform());
        t->transform().SetLocalPosition(p + Vector3(0, 0.01f, 0));
        const float yaw = std::atan2(dir.x, dir.z) * engine::Mathf::Rad2Deg;
        t->transform().SetLocalRotation(Quaternion::Euler({90, yaw, 0}));
        auto* r = Piece(*t, roadSprite, Color(0.80f, 0.68f, 0.45f), {1.5f, 1.5f});
        r->SetSize({1.5f, 1.5f});
        r->sortingOrder = -90;
    }

    // The board.
    GameObject* board = GameObject::Create("Board", &root.transform());
    Sprite* cellSprite = ArtSprite("Ground", "cell");
    const float pitch = 1.35f;
    std::vector<Vector3> cells;
    for (int row = 0; row < StandUpScene::kRows; ++row)
        for (int col = 0; col < StandUpScene::kColumns; ++col)
            cells.push_back(
                {(static_cast<float>(col) - 2.0f) * pitch, 0.02f, -1.2f - static_cast<float>(row) * pitch});
    for (std::size_t i = 0; i < cells.size(); ++i) {
        GameObject* c = GameObject::Create("Cell " + std::to_string(i), &board->transform());
        c->transform().SetLocalPosition(cells[i]);
        c->transform().SetLocalRotation(kFlat);
        auto* r = Piece(*c, cellSprite, Color(0.93f, 0.89f, 0.70f, 0.85f), {1.2f, 1.2f});
        r->SetSize({1.2f, 1.2f});
        r->sortingOrder = -80;
    }

    // Soldier stacks: 1, 2 or 4 figures by level, on the cells.
    static const char* kSoldiers[] = {"Swordsman", "Archer", "Alchemist", "Knight", "Ranger", "Bombardier"};
    static const Color kSoldierTints[] = {{0.25f, 0.45f, 0.95f}, {0.2f, 0.7f, 0.35f}, {0.75f, 0.35f, 0.85f},
                                          {0.2f, 0.3f, 0.8f},    {0.1f, 0.55f, 0.3f}, {0.6f, 0.2f, 0.7f}};
    static const std::array<std::vector<Vector2>, 3> kStack = {
        std::vector<Vector2>{{0, 0}}, std::vector<Vector2>{{-0.22f, 0.05f}, {0.22f, -0.05f}},
        std::vector<Vector2>{{-0.24f, 0.2f}, {0.24f, 0.2f}, {-0.24f, -0.2f}, {0.24f, -0.2f}}};
    GameObject* figures = GameObject::Create("Figures", &root.transform());
    int figure = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!o.fullBoard && dice.Next() < 0.5f) continue;
        const int kind = static_cast<int>(i % 6);
        const int level = static_cast<int>(i % 3);
        Sprite* s = ArtSprite("World", kSoldiers[kind]);
        for (const Vector2& off : kStack[static_cast<std::size_t>(level)]) {
            GameObject* f = GameObject::Create("Figure " + std::to_string(figure++), &figures->transform());
            f->transform().SetPosition(cells[i] + Vector3(off.x, 0, off.y));
            const float scale = level == 2 ? 1.15f : 1.35f;
            f->transform().SetLocalScale({scale, scale, scale});
            auto* r = Piece(*f, s, kSoldierTints[kind], {0.5f, 0.6f});
            r->facing = engine::Facing::Billboard;
            if (!s) f->transform().SetPosition(f->transform().position() + Vector3(0, 0.3f * scale, 0));
        }
    }

    // Enemies spread along the road.
    static const char* kEnemies[] = {"Grunt", "Runner", "Brute", "Bat", "Shaman"};
    GameObject* enemies = GameObject::Create("Enemies", &root.transform());
    for (int i = 0; i < o.enemies; ++i) {
        GameObject* e = GameObject::Create("Enemy " + std::to_string(i), &enemies->transform());
        const int kind = i % 5;
        Sprite* s = ArtSprite("World", kEnemies[kind]);
        auto* r = Piece(*e, s, Color(0.85f, 0.25f, 0.2f), {0.5f, 0.6f});
        r->facing = engine::Facing::Billboard;
        e->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
        auto* w = e->AddComponent<StandUpWalker>();
        w->distance = length * static_cast<float>(i) / static_cast<float>(std::max(1, o.enemies)) * 0.92f;
        w->speed = 0.7f + 0.25f * static_cast<float>(kind % 3);
        w->lift = s ? Vector3{} : Vector3(0, 0.39f, 0);
        e->transform().SetPosition(RoadPoint(w->distance) + w->lift);
    }

    // Scenery in the margins, away from the road and the board.
    GameObject* scenery = GameObject::Create("Scenery", &root.transform());
    static const char* kPieces[] = {"tree", "tree", "bush", "rock"};
    for (int i = 0; i < 40; ++i) {
        Vector3 p{dice.Range(-9, 9), 0, dice.Range(-6, 22)};
        bool clear = std::fabs(p.x) > 4.2f || p.z > 18.5f;
        for (float d = 0; d <= length && clear; d += 0.5f)
            clear = Vector3::Distance(RoadPoint(d), p) > 1.6f;
        if (!clear) continue;
        const char* piece = kPieces[i % 4];
        GameObject* t = GameObject::Create(std::string("Scenery ") + piece, &scenery->transform());
        t->transform().SetPosition(p);
        const float scale = dice.Range(1.1f, 1.6f);
        t->transform().SetLocalScale({scale, scale, scale});
        Sprite* s = ArtSprite("World", std::string(arena) + "_" + piece);
        auto* r = Piece(*t, s, piece[0] == 'r' ? Color(0.55f, 0.55f, 0.58f) : Color(0.15f, 0.45f, 0.2f),
                        {0.9f, 1.1f});
        r->facing = engine::Facing::Billboard;
        if (!s) t->transform().SetPosition(p + Vector3(0, 0.55f * scale, 0));
    }
}

engine::RectTransform* Panel(engine::RectTransform& parent, const char* name, Vector2 anchor,
                             Vector2 position, Vector2 size, const char* sprite, Color tint) {
    auto* rt = engine::RectTransform::Create(name, &parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    if (Sprite* s = ArtSprite("UI", sprite)) {
        img->SetSprite(s);
        img->type = engine::Image::Type::Sliced;
    } else {
        img->color = tint;
    }
    return rt;
}

engine::Text* Label(engine::RectTransform& parent, const char* text, int size, engine::TextAnchor align) {
    auto* rt = engine::RectTransform::Create("Label", &parent);
    rt->Stretch();
    auto* t = rt->gameObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = engine::FontStyle::Bold;
    t->alignment = align;
    t->color = Color::white();
    t->raycastTarget = false;
    return t;
}

void BuildInterface(GameObject& root) {
    auto* canvasRt = engine::RectTransform::Create("Interface", &root.transform());
    canvasRt->gameObject().AddComponent<engine::Canvas>();
    canvasRt->gameObject().AddComponent<engine::CanvasScaler>();

    engine::RectTransform* coins =
        Panel(*canvasRt, "Coins", {0, 1}, {210, -110}, {340, 110}, "panel", {0.1f, 0.15f, 0.3f, 0.7f});
    Label(*coins, "12,480", 58, engine::TextAnchor::MiddleCenter);
    engine::RectTransform* level =
        Panel(*canvasRt, "Level", {1, 1}, {-210, -110}, {340, 110}, "panel", {0.1f, 0.15f, 0.3f, 0.7f});
    Label(*level, "Level 1-3", 52, engine::TextAnchor::MiddleCenter);

    engine::RectTransform* play =
        Panel(*canvasRt, "Play", {0.5f, 0}, {160, 170}, {440, 170}, "button_green", {0.25f, 0.75f, 0.3f});
    Label(*play, "Battle", 72, engine::TextAnchor::MiddleCenter);
    engine::RectTransform* recruit =
        Panel(*canvasRt, "Recruit", {0.5f, 0}, {-260, 170}, {340, 170}, "button_blue", {0.25f, 0.5f, 0.9f});
    Label(*recruit, "Recruit", 60, engine::TextAnchor::MiddleCenter);
}
}  // namespace

GameObject* StandUpScene::Create(const StandUpOptions& options) {
    GameObject* root = GameObject::Create("StandUp");
    engine::DontDestroyOnLoad(*root);
    BuildWorld(*root, options);
    if (options.interface) BuildInterface(*root);
    return root;
}
