/*
 * Checks the engine's object layer and the services around it: transforms, prefab copies, resource
 * text, preferences, settings, events and process-local values. Objects are built through
 * GameObject and changed through their transforms, then world values are compared either with
 * worked numbers or with a recomputation from local values. The file-backed services read files
 * under dataDir(), and Restart() stands between saving preferences and reading them back. Marker
 * and Counter are small probes: one shows what Awake saw, the other which delegate was called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/prefab.h"
#include "engine/core/process_state.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/math_expect.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

using mf::test::ExpectNear;

class ObjectsTest : public mf::test::EngineTest {};

// Remembers `value` as it was when Awake ran. The -1 stays if Awake has not run, and a copy woken
// before its fields were filled would show 0 instead of 7.
struct Marker : engine::Component {
    int value = 0;
    int awakeSawValue = -1;
    void Awake() override { awakeSawValue = value; }
};

TEST_F(ObjectsTest, TransformsComposeUpTheHierarchyAndKeepWorldValuesOnReparent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    // The way back undoes the steps in reverse: (12,0,0) less (10,0,0) is (2,0,0), the turn back
    // gives (0,0,2), and halving gives (0,0,1).
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()), {0, 0, 1});

    // With true the world values are kept, so the local ones take them over: position (12,0,0) and
    // scale 2.
    child->transform().SetParent(nullptr, true);
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    ExpectNear(child->transform().localPosition(), {12, 0, 0});  // the local values stay

    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
    GameObject* grand = GameObject::Create("grand", &child->transform());
    EXPECT_EQ(parent->transform().Find("child/grand"), &grand->transform());
    // Would close a loop, since grand sits below parent; the call is refused with a log entry and
    // parent stays a root.
    parent->transform().SetParent(&grand->transform());
    EXPECT_TRUE(Logged("own descendant"));
    EXPECT_EQ(parent->transform().parent(), nullptr);
}

// A transform's world values worked out afresh from the local values up its hierarchy, the way the kept ones
// are meant to be: the rotation and scale from the root down, the position through each parent in turn.
void ExpectKeptWorldValuesAreFresh(const engine::Transform& t) {
    // Everything expected is built from local values, so a stale kept value cannot slip into both
    // sides of the comparison.
    std::vector<const engine::Transform*> chain;  // the root first
    for (const engine::Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
    Quaternion rotation = chain.front()->localRotation();
    Vector3 scale = chain.front()->localScale();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        rotation = rotation * chain[i]->localRotation();
        scale = Vector3::Scale(scale, chain[i]->localScale());
    }
    Vector3 position = t.localPosition();
    // Starts at t's parent and ends at the root: with three in the chain, i is 1, then 0. For a
    // root the body is skipped and the position is the local one. The decrement sits in the test
    // because i is unsigned.
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        const engine::Transform& p = *chain[i];
        position = p.localPosition() + p.localRotation() * Vector3::Scale(p.localScale(), position);
    }
    EXPECT_EQ(t.position(), position) << t.name();
    EXPECT_EQ(t.rotation(), rotation) << t.name();
    EXPECT_EQ(t.lossyScale(), scale) << t.name();
}

TEST_F(ObjectsTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    engine::Transform& root = GameObject::Create("root")->transform();
    engine::Transform& a = GameObject::Create("a", &root)->transform();
    engine::Transform& b = GameObject::Create("b", &a)->transform();
    engine::Transform& c = GameObject::Create("c", &b)->transform();
    engine::Transform& side = GameObject::Create("side", &root)->transform();
    for (engine::Transform* t : {&a, &b, &c, &side}) t->SetLocalPosition({0.5f, 1, 0.25f});
    // Each change is followed by a read of one transform only, so that the next change meets a branch that
    // is partly kept and partly not.
    struct Step {
        // Within this test the name Step means this struct and hides the fixture's frame-advancing
        // Step().
        const char* what;
        std::function<void()> change;
        engine::Transform* read;
    };
    // The rows build on each other, so their order matters. After "a turns" only b is read, so c
    // is still behind when the root turns too and then has to catch up with both changes. The last
    // two rows repeat one of the two values given to SetLocalPositionAndScale: an unchanged scale
    // or position must not hide the change in the other.
    const Step steps[] = {
        {"the root moves", [&] { root.SetLocalPosition({1, 2, 3}); }, &c},
        {"a moves, after c was read through it", [&] { a.SetLocalPosition({-2, 0, 1}); }, &c},
        {"a turns", [&] { a.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, &b},
        {"the root turns while c waits", [&] { root.SetLocalRotation(Quaternion::Euler(10, 0, 5)); }, &c},
        {"b grows unevenly", [&] { b.SetLocalScale({2, 1, 3}); }, &c},
        {"c is put at a world point", [&] { c.SetPosition({4, 5, 6}); }, &c},
        {"c is turned in the world", [&] { c.SetRotation(Quaternion::Euler(0, -45, 0)); }, &c},
        {"b moves under side, keeping its world values", [&] { b.SetParent(&side, true); }, &c},
        {"side moves", [&] { side.SetLocalPosition({-1, 0, 2}); }, &c},
        {"c goes to the scene's root, keeping its local values", [&] { c.SetParent(nullptr, false); }, &c},
        {"a turns after c left", [&] { a.SetLocalRotation(Quaternion::Euler(0, 60, 0)); }, &b},
        {"c comes back under a", [&] { c.SetParent(&a, true); }, &c},
        {"the root shrinks", [&] { root.SetLocalScale({0.5f, 0.5f, 0.5f}); }, &c},
        {"a moves and grows at once", [&] { a.SetLocalPositionAndScale({3, 1, 0}, {1, 2, 1}); }, &c},
        {"a moves at once with the scale it has", [&] { a.SetLocalPositionAndScale({0, -1, 2}, {1, 2, 1}); }, &c},
        {"a grows at once where it stands", [&] { a.SetLocalPositionAndScale({0, -1, 2}, {3, 3, 1}); }, &b},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectKeptWorldValuesAreFresh(*step.read);
    }
    // The steps read only b and c; this last round also covers root, a and side.
    for (engine::Transform* t : {&root, &a, &b, &c, &side}) ExpectKeptWorldValuesAreFresh(*t);
}

TEST_F(ObjectsTest, SiblingOrderCanBeChanged) {
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &root->transform());
    root->transform().GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "c");
    // The order is now c, a, b, so index 1 holds a, which was first; its own index has to have
    // followed.
    EXPECT_EQ(root->transform().GetChild(1)->GetSiblingIndex(), 1);
}

TEST_F(ObjectsTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{30, 45, 60}, Vector3{0, 270, 0}, Vector3{10, 0, 350}, Vector3{80, 120, 5}}) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(back);
        // Compares rotations, not the angles themselves, since different triples can describe one
        // turn: 350 about an axis equals -10.
        EXPECT_LT(Quaternion::Angle(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
}

TEST_F(ObjectsTest, PrefabCopiesAreConfiguredBeforeAwakeAndNamedAsClones) {
    engine::Resources::RegisterPrefab("Prefabs/Test/marker", [](GameObject& root) {
        root.AddComponent<Marker>()->value = 7;
        GameObject::Create("child", &root.transform())->AddComponent<Marker>()->value = 8;
    });
    GameObject* templ = engine::Resources::Load("Prefabs/Test/marker");
    ASSERT_NE(templ, nullptr);
    EXPECT_FALSE(templ->activeInHierarchy()) << "a template never runs";
    EXPECT_EQ(templ->GetComponent<Marker>()->awakeSawValue, -1);

    GameObject* copy = engine::Instantiate(*templ);
    EXPECT_EQ(copy->name(), "marker(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetComponent<Marker>()->awakeSawValue, 7);

    const Marker* childTemplate = templ->transform().Find("child")->gameObject().GetComponent<Marker>();
    Marker* childCopy = engine::Instantiate(*childTemplate);
    ASSERT_NE(childCopy, nullptr);
    EXPECT_EQ(childCopy->value, 8) << "copying a component copies its whole template and returns the same place";
    EXPECT_EQ(engine::Resources::Load("Prefabs/Test/none"), nullptr);
}

TEST_F(ObjectsTest, ResourceTextIsFoundByPathAndCannotLeaveTheFolder) {
    std::filesystem::create_directories(dataDir() / "res" / "Levels");
    std::ofstream(dataDir() / "res" / "Levels" / "1.json") << "{\"a\":1}";
    engine::Resources::SetRoot(dataDir() / "res");
    EXPECT_EQ(engine::Resources::LoadText("Levels/1").value_or(""), "{\"a\":1}");
    EXPECT_FALSE(engine::Resources::LoadText("Levels/2"));
    // The path would lead back to the existing Levels/1.json, so it is the ".." itself that is
    // refused, not a missing file.
    EXPECT_FALSE(engine::Resources::LoadText("../res/Levels/1"));
    EXPECT_FALSE(engine::Resources::LoadText("/etc/passwd"));
}

TEST_F(ObjectsTest, PreferencesPersistAcrossARestartAndKeepTheirTypes) {
    engine::PlayerPrefs::SetInt("game_bgm_on", 1);
    engine::PlayerPrefs::SetFloat("volume", 0.25f);
    // Tab and newline also separate the parts of prefs.txt, so this value comes back whole only if
    // they are escaped when saved.
    engine::PlayerPrefs::SetString("language_option", "line\tbreak\nand \\ slash");
    Step();  // the engine saves at the end of the frame
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_bgm_on"), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("language_option"), "line\tbreak\nand \\ slash");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("language_option", 5), 5) << "a string does not read as an int";

    // Appended, so the good entries stay. The first bad line has no tabs; the second has the shape
    // of an int entry but no number.
    std::ofstream(dataDir() / "prefs.txt", std::ios::app) << "garbage line\ni\tbroken\tnot-a-number\n";
    Restart();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_bgm_on"), 1) << "bad lines are skipped, good ones kept";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("broken"));
}

TEST_F(ObjectsTest, SettingsComeFromTheFileAndTheEnvironmentOverridesThem) {
    std::ofstream(dataDir() / "settings.conf") << "# deployment\napi.domain = http://example.test/\nclock=system\n";
    EXPECT_EQ(engine::Settings::Get("api.domain", ""), "http://example.test/");
    ::setenv("MERGEFRONT_CLOCK", "fixed", 1);
    // Set after the settings were already asked for another key, and it still wins over the file's
    // "system".
    EXPECT_EQ(engine::Settings::Get("clock", ""), "fixed");
    ::unsetenv("MERGEFRONT_CLOCK");
    EXPECT_EQ(engine::Settings::Get("missing", "fallback"), "fallback");
}

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

TEST_F(ObjectsTest, DelegatesCompareByObjectAndMethodAndEventsSurviveChangesWhileRaised) {
    Counter a, b;
    using D = engine::Delegate<void()>;
    EXPECT_EQ(D(&a, &Counter::Hit), D(&a, &Counter::Hit));
    EXPECT_FALSE(D(&a, &Counter::Hit) == D(&b, &Counter::Hit));
    EXPECT_FALSE(D(&a, &Counter::Hit) == D(&a, &Counter::Other));
    D lambda = [] {};
    D copy = lambda;
    // A copy equals its source, though two separately written lambdas with the same body do not;
    // to unsubscribe a lambda, the delegate that was added has to be kept.
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == D([] {}));

    engine::Event<> onWin;
    onWin += D(&a, &Counter::Hit);
    onWin += D([&] { onWin -= D(&b, &Counter::Hit); });  // removes a later listener while raised
    onWin += D(&b, &Counter::Hit);
    // Listeners run in the order added: a is hit, then the lambda removes b before its turn comes.
    // The freshly built delegate in -= finds the listener because equality goes by object and
    // method.
    onWin();
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 0);
    onWin.Clear();
    onWin();
    EXPECT_EQ(a.hits, 1);
}

TEST_F(ObjectsTest, ProcessLocalValuesResetWithTheProcess) {
    static engine::ProcessLocal<int> counter;
    *counter = 5;
    engine::ProcessState::ResetAll();
    EXPECT_EQ(*counter, 0);
}

}  // namespace
