/*
 * Pins the order in which the engine calls component hooks, by having components write down each
 * call and comparing the lists. Recorder appends "tag.Hook" to the list that `journal` points at,
 * which is the running fixture's `events`; a test changes objects, advances frames with Step() and
 * drains the list with Take(), so a comparison covers only what came since the previous drain.
 * Declared keeps its own list instead and checks that the per-frame passes respect the mask from
 * FrameHooks().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;

// Global because a recorder is given only its tag. The fixture sets it on construction and clears
// it in its destructor body, which runs before `events` and the base fixture are destroyed, so
// hooks called during that teardown write nothing.
std::vector<std::string>* journal = nullptr;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (journal) journal->push_back(tag_ + "." + hook);
    }
    std::string tag_;
};

class LifecycleTest : public mf::test::EngineTest {
protected:
    LifecycleTest() { journal = &events; }
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, ComponentOnActiveObjectAwakesAndStartsBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.Update"}));
}

// Adds a recorder in its Start: the new one starts with the next frame's new components, not in this pass.
class Spawner : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Start() override {
        // Noted first, so that "first.Start" precedes the Awake and OnEnable that AddComponent
        // runs at once, inside the Start pass.
        Recorder::Start();
        gameObject().AddComponent<Recorder>("spawned");
    }
};

TEST_F(LifecycleTest, AComponentAddedInAStartStartsWithTheNextFrame) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Spawner>("first");
    go->AddComponent<Recorder>("second");
    Take();
    Step();
    EXPECT_EQ(Take(), (Lines{"first.Start", "spawned.Awake", "spawned.OnEnable", "second.Start", "first.Update",
                             "second.Update"}))
        << "the spawned one neither starts nor updates in the frame it was added in";
    Step();
    // Starts come before the frame's updates, and the spawned component updates last because it
    // was added last.
    EXPECT_EQ(Take(), (Lines{"spawned.Start", "first.Update", "second.Update", "spawned.Update"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"first.Update", "second.Update", "spawned.Update"}));
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
    Step();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c.OnEnable"})) << "Awake and Start run once per component";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    // Awake and OnEnable have already run in AddComponent, so the Take below drops them with
    // whatever disabling adds; what is left to test is Start.
    r->SetEnabled(false);
    Take();
    Step();
    EXPECT_EQ(Take(), (Lines{}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndClearsRefs) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    engine::Ref<GameObject> parentRef(parent), childRef(child);
    Step();
    Take();

    engine::Destroy(parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    Step();
    // The destroyed pair still gets this frame's Update. Then the hooks go in two rounds, parent
    // before child: both OnDisable calls come before the first OnDestroy.
    EXPECT_EQ(Take(), (Lines{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    engine::Ref<Recorder> ref(r);
    Step();
    Take();
    engine::Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found any more";
    Step();
    // Though already hidden from GetComponent, it still gets the frame's Update before the two
    // closing hooks.
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    AllowCaughtExceptions();
    struct Faulty : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad")->AddComponent<Faulty>();
    auto* good = GameObject::Create("good")->AddComponent<Recorder>("good");
    // The faulty object is created first and throws in both frames; a count of 2 shows that
    // neither throw kept the other component from its Update.
    Step(2);
    EXPECT_EQ(good->updates, 2);
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    Take();
    // Reparenting alone changes whether the object is active in the hierarchy, so the hooks run
    // inside SetParent, without a Step.
    go->transform().SetParent(&hidden->transform());
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    go->transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneAndKeepsPersistentObjects) {
    // A builder runs when its scene is loaded, not when it is registered: "two.Awake" turns up
    // only after LoadScene.
    engine::SceneManager::Register("One", [](engine::Scene&) { GameObject::Create("one")->AddComponent<Recorder>("one"); });
    engine::SceneManager::Register("Two", [](engine::Scene&) { GameObject::Create("two")->AddComponent<Recorder>("two"); });
    engine::SceneManager::LoadSceneNow("One");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>("keeper");
    engine::DontDestroyOnLoad(*keeper);
    Step();
    Take();

    engine::SceneManager::LoadScene("Two");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "One") << "the load happens at the end of the frame";
    Step();
    Lines lines = Take();
    // Looks for single entries instead of comparing the whole list, so the order between the old
    // scene's end and the new one's start is left open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "one.OnDestroy"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "two.Awake"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "keeper.OnDisable"), lines.end());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Two");
    EXPECT_NE(engine::SceneManager::Find("keeper"), nullptr);
    EXPECT_EQ(engine::SceneManager::Find("one"), nullptr);
    EXPECT_NE(engine::SceneManager::FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace

namespace {

// Notes every hook, but tells the engine it uses only the per-frame hooks in `hooks`.
class Declared : public engine::Component {
public:
    explicit Declared(unsigned hooks) : hooks_(hooks) {}
    std::vector<std::string> calls;

protected:
    // The mask is fixed at construction, while the hooks below are overridden whatever it says; a
    // call the mask rules out would therefore show up in `calls`.
    unsigned FrameHooks() const override { return hooks_; }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void Start() override { calls.push_back("Start"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void OnDisable() override { calls.push_back("OnDisable"); }

private:
    unsigned hooks_;
};

TEST_F(LifecycleTest, EachPassCallsOnlyTheComponentsThatDeclareItsHook) {
    namespace Hook = engine::FrameHook;
    // `frame` lists the calls of the first frame only, so FixedUpdate is absent even for All.
    // Naming LateUpdate alone still brings Start, while None brings not even that.
    struct Case {
        unsigned hooks;
        Lines frame;
    } cases[] = {
        {Hook::All, {"OnEnable", "Start", "Update", "LateUpdate"}},
        {Hook::LateUpdate, {"OnEnable", "Start", "LateUpdate"}},
        {Hook::Start | Hook::Update, {"OnEnable", "Start", "Update"}},
        {Hook::None, {"OnEnable"}},
    };
    for (const Case& c : cases) {
        auto* d = GameObject::Create("d")->AddComponent<Declared>(c.hooks);
        // A started component takes part in the fixed step; a new one only from its Start on.
        Step(1, 0.02);
        Step(1, 0.02);
        Lines expected = c.frame;
        // For All the second frame adds FixedUpdate, Update and LateUpdate, in that order, to the
        // four calls of the first: seven in all. A Step of 0.02 is expected to hold exactly one
        // fixed step.
        if (c.hooks & Hook::FixedUpdate) expected.push_back("FixedUpdate");
        for (const char* h : {"Update", "LateUpdate"})
            if (std::find(c.frame.begin(), c.frame.end(), h) != c.frame.end()) expected.push_back(h);
        EXPECT_EQ(d->calls, expected) << "hooks " << c.hooks;
        d->gameObject().SetActive(false);
        EXPECT_EQ(d->calls.back(), "OnDisable") << "enable and disable come to every component";
        // Removes the object before the next row builds its own; `d` must not be used after this.
        engine::DestroyImmediate(&d->gameObject());
    }
}

}  // namespace
