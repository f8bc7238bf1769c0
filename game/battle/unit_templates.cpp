/*
 * Turns the JSON files of the resource folder "Units" into shared recipes, and each recipe into a
 * prefab builder. Register reads the files in name order; ParseFamily fills one family recipe from
 * a file, and ParseUnit copies it and overrides what a unit states for itself. The parsing helpers
 * report a bad value by throwing with the path to it, and ParseFamily turns that into an error
 * text, so a bad file costs only its own units. Build later assembles a game object from the
 * recipe its builder captured. The loader asset walks the same recipe list, so its prefabs are
 * registered before it.
 */
#include "game/battle/unit_templates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/battle_soldier.h"
#include "game/battle/battle_soldier_loader.h"
#include "game/battle/battle_sprites.h"
#include "game/battle/figure_pose.h"
#include "game/battle/main_animator.h"
#include "game/battle/soldier_status_bar.h"
#include "game/battle/status_slider.h"
#include "game/battle/unit_look.h"

namespace UnitTemplates {
namespace {

using nlohmann::json;

// Created on the first call, so no static initialisation order matters. The recipes are shared and
// const: clearing the list does not end one that a registered prefab builder still holds.
std::vector<std::shared_ptr<const UnitRecipe>>& Store() {
    static std::vector<std::shared_ptr<const UnitRecipe>> units;  // registration data, kept across restarts
    return units;
}

// The message starts with the path to the bad value, e.g. "Units/X.units[0].trim: expected a
// colour ...". Since this never returns, callers go on after their check without an else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Returns a reference into the document, so the document must outlive it. A key whose value is
// null counts as present, which the collider in ParseFamily relies on. Anything that is not an
// object is reported as missing the key.
const json& Need(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
    return object.at(key);
}

float Number(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "expected a number");
    // Checked as a double first: one beyond the range of a float (or of the tier's integer) does not
    // convert to it.
    const double d = v.get<double>();
    // Written as a negated "<=" so that a NaN, which fails every such comparison, is refused too.
    // The limits themselves, 1e6 and -1e6, pass.
    if (!(std::fabs(d) <= 1e6)) Fail(where, v.dump() + " is out of range");
    return static_cast<float>(d);
}

std::string Text(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "expected a text");
    return v.get<std::string>();
}

// Exactly three numbers are taken; a bad element is reported under the path of the whole vector,
// without its index.
engine::Vector3 Vector(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) Fail(where, "expected [x, y, z]");
    return {Number(v[0], where), Number(v[1], where), Number(v[2], where)};
}

engine::Color ColorOf(const json& v, const std::string& where) {
    const std::optional<engine::Color> c = engine::Color::FromHex(Text(v, where));
    if (!c) Fail(where, "expected a colour \"#RRGGBB\"");
    return *c;
}

// A missing key and an explicit null both give the fallback. T is deduced from the fallback, so
// its type must suit what `read` returns: 1.0f goes with Number, a std::string with Text. `read`
// gets the path with the key already appended.
template <class T, class F>
T Optional(const json& object, const char* key, T fallback, const std::string& where, F read) {
    if (!object.contains(key) || object.at(key).is_null()) return fallback;
    return read(object.at(key), where + "." + key);
}

// Every clip is reached from any state by its trigger; an attack goes back to idle when it is over.
std::shared_ptr<const engine::AnimatorController> MakeController(const std::string& family, const json& clips,
                                                                 const std::string& where,
                                                                 float& attackPeak) {
    engine::AnimatorControllerData data;
    data.name = family;
    data.defaultState = MainAnimator::Idle;
    // Each name serves as the key in "clips", the clip, the state and the trigger at once, so a
    // trigger fired under one of these names finds its state. A family must supply all five clips.
    for (const char* name : {MainAnimator::Idle, MainAnimator::Run, MainAnimator::Attack, MainAnimator::Die,
                             MainAnimator::Victory}) {
        const std::string at = where + ".clips." + name;
        const json& c = Need(clips, name, where + ".clips");
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = Number(Need(c, "length", at), at + ".length");
        clip.loop = Optional(c, "loop", false, at, [](const json& v, const std::string& w) {
            if (!v.is_boolean()) Fail(w, "expected true or false");
            return v.get<bool>();
        });
        // Attack and Die are the clips whose events drive the game: the hit or the release of a
        // projectile, and the recycling of the dead unit. Without the event an attack would play
        // and do nothing, so the time is required here and not optional.
        const bool needsEvent = clip.name == MainAnimator::Attack || clip.name == MainAnimator::Die;
        if (needsEvent) {
            const float t = Number(Need(c, "event", at), at + ".event");
            if (!(t >= 0 && t <= clip.length)) Fail(at + ".event", "outside the clip");
            clip.events.push_back(MainAnimator::CreateAnimationEvent(clip.name, t));
            // Normalises the hit time for the figure's pose: an event at 0.3 in a clip of length
            // 0.6 gives 0.5. A clip of length 0 would divide by zero, so it leaves the recipe's
            // default in place.
            if (clip.name == MainAnimator::Attack && clip.length > 0) attackPeak = t / clip.length;
        }
        data.clips.push_back(clip);
        data.states.push_back({clip.name, clip.name, 1});
        engine::AnimatorTransition enter;
        enter.to = clip.name;
        enter.trigger = clip.name;
        data.transitions.push_back(enter);
    }
    // Attack is the one state that ends by itself: exit time 1 is the end of the clip in
    // normalised time, and no trigger is set. Die and Victory get no way back, so they hold until
    // another trigger comes.
    engine::AnimatorTransition back;
    back.from = MainAnimator::Attack;
    back.to = MainAnimator::Idle;
    back.hasExitTime = true;
    back.exitTime = 1;
    data.transitions.push_back(back);
    std::string error;
    // `data` is moved away here and must not be read afterwards. A null result means the
    // controller was refused, with the reason in `error`.
    auto controller = engine::AnimatorController::Create(std::move(data), error);
    if (!controller) Fail(where + ".clips", error);
    return controller;
}

void AddSprite(engine::SpriteRenderer& r, const char* atlas, const std::string& name) {
    r.SetSprite(BattleSprites::Find(atlas, name));
}

// Runs each time the prefab's builder is called, with the recipe captured at registration. The
// logic components sit on the root, while the picture, the attack point and the bar are children,
// so the figure can be offset, scaled and posed without moving the unit itself.
void Build(const UnitRecipe& recipe, engine::GameObject& root) {
    const int unitLayer = engine::LayerMask::NameToLayer(UnitLayer);
    // A negative number means that no layer has this name; the root then keeps the layer it has.
    // The layer therefore has to be registered before a unit is built.
    if (unitLayer >= 0) root.SetLayer(unitLayer);

    auto* soldier = root.AddComponent<BattleSoldier>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(recipe.controller);
    auto* main = root.AddComponent<MainAnimator>();
    main->animator = animator;
    soldier->mainAnimator = main;

    auto* look = root.AddComponent<UnitLook>();
    look->family = recipe.family;
    look->body = recipe.body;
    look->weapon = recipe.weapon;
    look->tier = recipe.tier;
    look->primary = recipe.primary;
    look->secondary = recipe.secondary;
    look->trim = recipe.trim;
    look->atlas = BattleSprites::World;
    look->sprite = recipe.kindName;

    if (recipe.hasCollider) {
        auto* collider = root.AddComponent<engine::SphereCollider>();
        collider->center = recipe.colliderCenter;
        collider->radius = recipe.colliderRadius;
        collider->SetOwner(soldier);
    }

    engine::GameObject* figure = engine::GameObject::Create("Figure", &root.transform());
    figure->transform().SetLocalPosition(recipe.figureOffset);
    figure->transform().SetLocalScale(engine::Vector3::one() * recipe.figureScale);
    auto* figureRenderer = figure->AddComponent<engine::SpriteRenderer>();
    figureRenderer->facing = engine::Facing::Billboard;
    AddSprite(*figureRenderer, BattleSprites::World, recipe.kindName);

    // The rest position and scale repeat the values given to the figure's transform above. Whoever
    // changes one of the two places must change the other, or the pose would rest somewhere else
    // than where the figure was put.
    auto* pose = root.AddComponent<FigurePose>();
    pose->animator = animator;
    pose->figure = &figure->transform();
    pose->renderer = figureRenderer;
    pose->restPosition = recipe.figureOffset;
    pose->restScale = engine::Vector3::one() * recipe.figureScale;
    pose->attackPeak = recipe.attackPeak;

    // Without an attack point in the data no child is made, and the soldier's pointer keeps its
    // initial value.
    if (recipe.attackPoint) {
        engine::GameObject* point = engine::GameObject::Create("AttackPoint", &root.transform());
        point->transform().SetLocalPosition(*recipe.attackPoint);
        soldier->attackPoint = &point->transform();
    }

    if (recipe.barHeight) {
        // The bar's object turns to face the camera as the figure's billboard does, and the bar stands its
        // height over the feet in that turned frame: along the picture's up, where the figure's head is, not
        // along the world's, which the battle camera's tilt shortens to about half.
        engine::GameObject* holder = engine::GameObject::Create("StatusBar", &root.transform());
        auto* bar = holder->AddComponent<SoldierStatusBar>();
        engine::GameObject* sliderObject = engine::GameObject::Create("Bar", &holder->transform());
        sliderObject->transform().SetLocalPosition({0, *recipe.barHeight, 0});
        auto* slider = sliderObject->AddComponent<StatusSlider>();
        // Makes one layer of the bar as a child of the slider object. The rising orders 10, 11 and
        // 12 stack the fill over the trail and the trail over the background.
        auto part = [&](const char* name, const std::string& sprite, int order) {
            engine::GameObject* o = engine::GameObject::Create(name, &sliderObject->transform());
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->sortingOrder = order;
            AddSprite(*r, BattleSprites::World, sprite);
            return r;
        };
        slider->bgSpriteRenderer = part("Background", "BarBg", 10);
        slider->deepRenderer = part("Trail", "BarTrail", 11);
        slider->spriteRenderer = part("Fill", recipe.barFill, 12);
        // Read back from the renderer, so this must come after the fill part has been given its
        // sprite.
        bar->plainFill = slider->spriteRenderer->sprite();
        // Under the colour-blind aid a foe's bar is striped and a friend's stays plain.
        engine::Sprite* aid = BattleSprites::Find(BattleSprites::World, recipe.barFill + "Aid");
        // A fill without a striped variant uses the plain sprite in both modes, so switching the
        // aid on never leaves the bar without its fill on that account.
        bar->aidFill = aid ? aid : bar->plainFill.get();
        bar->hpBar = slider;
        soldier->soldierStatusBar = bar;
    }
}

// Starts from a copy of the family, so whatever is not overridden below (collider, attack point,
// bar fill, attack peak) comes from there. The controller is a shared pointer: all units of a
// family use the same one.
std::shared_ptr<const UnitRecipe> ParseUnit(const json& u, const UnitRecipe& family,
                                            const std::string& where) {
    auto recipe = std::make_shared<UnitRecipe>(family);
    recipe->kindName = Text(Need(u, "name", where), where + ".name");
    if (recipe->kindName.empty()) Fail(where + ".name", "empty");
    // `enemy` comes from the family copy. The suffix keeps a soldier and an enemy of the same name
    // apart as prefabs, while kindName, which names the sprite, stays without it.
    recipe->templateName =
        recipe->enemy ? recipe->kindName + BattleSoldierLoader::EnemySuffix : recipe->kindName;
    // Read as a float, then cut to a whole number: 3.0 gives 3. The limit in Number keeps the
    // value well inside an int.
    recipe->tier = static_cast<int>(Optional(u, "tier", 1.0f, where, Number));
    // An explicit "" takes the weapon away from a unit whose family has one; null or no key keeps
    // the family's.
    recipe->weapon = Optional(u, "weapon", family.weapon, where, Text);
    recipe->body = Optional(u, "body", family.body, where, Text);
    recipe->primary = ColorOf(Need(u, "primary", where), where + ".primary");
    recipe->secondary = ColorOf(Need(u, "secondary", where), where + ".secondary");
    recipe->trim = ColorOf(Need(u, "trim", where), where + ".trim");
    recipe->figureScale = Optional(u, "figureScale", family.figureScale, where, Number);
    recipe->figureOffset = Optional(u, "figureOffset", family.figureOffset, where, Vector);
    // A unit can move the bar but not drop it: the copied height stays when the key is missing,
    // and null is refused by Number.
    if (u.contains("barHeight")) recipe->barHeight = Number(u.at("barHeight"), where + ".barHeight");
    return recipe;
}

}  // namespace

// All or nothing: either every unit of the file is returned, in file order, or an empty list with
// `error` set. On success `error` is not touched, so the caller should pass an empty string.
std::vector<std::shared_ptr<const UnitRecipe>> ParseFamily(const std::string& fileName,
                                                           const std::string& text, std::string& error) {
    std::vector<std::shared_ptr<const UnitRecipe>> out;
    try {
        const json doc = json::parse(text);
        const std::string where = fileName;
        UnitRecipe family;
        family.family = Text(Need(doc, "family", where), where + ".family");
        const std::string side = Text(Need(doc, "side", where), where + ".side");
        if (side != "Soldier" && side != "Enemy") Fail(where + ".side", "expected \"Soldier\" or \"Enemy\"");
        family.enemy = side == "Enemy";
        family.body = Text(Need(doc, "body", where), where + ".body");
        family.weapon = Optional(doc, "weapon", std::string(), where, Text);
        const json& figure = Need(doc, "figure", where);
        family.figureScale = Number(Need(figure, "scale", where + ".figure"), where + ".figure.scale");
        family.figureOffset = Optional(figure, "offset", engine::Vector3::zero(), where + ".figure", Vector);
        // The key itself is required, so a family without a collider has to say so with null. The
        // attack point and the status bar may simply be left out.
        const json& collider = Need(doc, "collider", where);
        if (!collider.is_null()) {
            family.hasCollider = true;
            family.colliderCenter =
                Vector(Need(collider, "center", where + ".collider"), where + ".collider.center");
            family.colliderRadius =
                Number(Need(collider, "radius", where + ".collider"), where + ".collider.radius");
        }
        if (doc.contains("attackPoint") && !doc.at("attackPoint").is_null())
            family.attackPoint = Vector(doc.at("attackPoint"), where + ".attackPoint");
        if (doc.contains("statusBar") && !doc.at("statusBar").is_null()) {
            const json& bar = doc.at("statusBar");
            family.barHeight = Number(Need(bar, "height", where + ".statusBar"), where + ".statusBar.height");
            family.barFill = Text(Need(bar, "fill", where + ".statusBar"), where + ".statusBar.fill");
        }
        // Must come before the units are parsed: ParseUnit copies the family, and a controller or
        // attack peak set later would not reach the copies.
        family.controller =
            MakeController(family.family, Need(doc, "clips", where), where, family.attackPeak);
        const json& units = Need(doc, "units", where);
        if (!units.is_array() || units.empty()) Fail(where + ".units", "expected a list of units");
        for (std::size_t i = 0; i < units.size(); ++i)
            out.push_back(ParseUnit(units[i], family, where + ".units[" + std::to_string(i) + "]"));
    } catch (const json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they need a
        // clause of their own. Their text does not know the file, so its name is added here;
        // messages from Fail already begin with it.
        error = fileName + ": " + e.what();
        out.clear();
    } catch (const std::runtime_error& e) {
        error = e.what();
        out.clear();
    }
    return out;
}

// The live list, not a copy: the next Register empties and refills it, so copy a recipe's shared
// pointer to keep it beyond that.
const std::vector<std::shared_ptr<const UnitRecipe>>& Units() {
    return Store();
}

std::vector<std::string> Register() {
    std::vector<std::string> problems;
    std::vector<std::string> families;
    std::error_code ec;
    // With the error code a folder that cannot be opened does not throw: the loop runs zero times
    // and the reason is reported below.
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::root() / "Units", ec))
        if (entry.path().extension() == ".json") families.push_back(entry.path().stem().string());
    if (ec) problems.push_back("Units: " + ec.message());
    // Directory order is unspecified; sorting makes the order of the templates the same on every
    // machine.
    std::sort(families.begin(), families.end());

    std::vector<std::shared_ptr<const UnitRecipe>> soldiers, enemies;
    for (const std::string& family : families) {
        const std::string path = "Units/" + family;
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        std::string error;
        std::vector<std::shared_ptr<const UnitRecipe>> units =
            text ? ParseFamily(path, *text, error) : std::vector<std::shared_ptr<const UnitRecipe>>{};
        if (!text) error = path + ": cannot be read";
        if (!error.empty()) {
            engine::Log::Error("unit templates: " + error);
            problems.push_back(error);
            continue;
        }
        for (auto& u : units)
            (u->enemy ? enemies : soldiers).push_back(u);
    }

    // Replaced only after all files have been read. With no good file the list ends up empty.
    std::vector<std::shared_ptr<const UnitRecipe>>& all = Store();
    all.clear();
    for (auto* side : {&soldiers, &enemies})
        for (const auto& u : *side) {
            all.push_back(u);
            // The shared pointer is captured by value, so the builder keeps its recipe alive even
            // after a later Register has cleared the list.
            engine::Resources::RegisterPrefab(PrefabFolder + u->templateName,
                                              [u](engine::GameObject& root) { Build(*u, root); });
        }

    // The factory reads Store when it runs, not now, and so sees the units of the latest Register.
    // Both template lists keep the order of Units().
    engine::Resources::RegisterAsset("Asset/BattleSoldierLoader", [] {
        auto loader = std::make_unique<BattleSoldierLoader>();
        for (const auto& u : Store()) {
            auto* unit = engine::Resources::Load<BattleSoldier>(PrefabFolder + u->templateName);
            (u->enemy ? loader->enemySoldierTemplates : loader->soldierTemplates).push_back(unit);
        }
        return loader;
    });
    return problems;
}

}  // namespace UnitTemplates
