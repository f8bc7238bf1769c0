/*
 * Takes objects out of the pools, pushes them back, destroys them while idle, and clears or
 * recycles the lists, to pin down the order and ownership rules of both pool classes. The fixture
 * registers prefabs and gives the loaded Unit templates to the pool before a test body runs,
 * because popping a name without a template throws. The named pool is reached through static
 * calls, so the steps of a test build on the idle lists left by the steps before them.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/foundation/drovane/object_pool.h"
#include "game/foundation/drovane/simple_object_pool.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Unit : engine::Component {};
struct Popup : engine::Component {};

class PoolTest : public mf::test::EngineTest {
protected:
    PoolTest() {
        engine::Resources::RegisterPrefab("Units/Archer", [](engine::GameObject& r) { r.AddComponent<Unit>(); });
        engine::Resources::RegisterPrefab("Units/Knight", [](engine::GameObject& r) { r.AddComponent<Unit>(); });
        // Registered without being pooled, so the simple pool test can first look at a pool that
        // has no template.
        engine::Resources::RegisterPrefab("Misc/Popup", [](engine::GameObject& r) { r.AddComponent<Popup>(); });
        Pool::AddObjectTemplate("Archer", engine::Resources::Load<Unit>("Units/Archer"));
        Pool::AddObjectTemplate("Knight", engine::Resources::Load<Unit>("Units/Knight"));
    }
    using Pool = Drovane::ObjectPool<Unit>;
};

TEST_F(PoolTest, PopPushPopReusesTheSameObjectNamedAfterItsTemplate) {
    engine::GameObject* parent = engine::GameObject::Create("field");
    Unit* a = Pool::PopObject("Archer", &parent->transform());
    EXPECT_EQ(a->gameObject().name(), "Archer");
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // The object's own name serves as the key, which works because a popped copy carries exactly
    // its template's name.
    Pool::PushObject(a->name(), a);
    Pool::PushObject(a->name(), a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(Pool::IdleCount("Archer"), 1u) << "pushing twice stores once";
    EXPECT_EQ(Pool::PopObject("Archer"), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_THROW(Pool::PopObject("Dragon"), std::runtime_error);
    Unit* none = nullptr;
    EXPECT_FALSE(Pool::TryPopObject("Dragon", none));
}

TEST_F(PoolTest, NamesShareNothingAndDestroyedIdleObjectsAreSkipped) {
    Unit* knight = Pool::PopObject("Knight");
    Pool::PushObject("Archer", knight);  // kept under the name it was pushed with
    EXPECT_EQ(Pool::PopObject("Archer"), knight);
    EXPECT_EQ(Pool::IdleCount("Knight"), 0u);

    Unit* first = Pool::PopObject("Archer");
    Unit* second = Pool::PopObject("Archer");
    Pool::PushObject("Archer", first);
    Pool::PushObject("Archer", second);
    // The idle list is last in, first out, so second lies on top and the next pop has to step over
    // its dead entry to reach first.
    engine::DestroyImmediate(&second->gameObject());
    EXPECT_EQ(Pool::PopObject("Archer"), first) << "the destroyed top entry is dropped";
    // Both idle entries are used up by now, so this pop has to make a new copy.
    Unit* fresh = Pool::PopObject("Archer");
    EXPECT_NE(fresh, first);
}

TEST_F(PoolTest, ClearingKeepsOrForgetsTheTemplate) {
    Unit* a = Pool::PopObject("Archer");
    Pool::PushObject("Archer", a);
    Pool::ClearByName("Archer", false);
    Step();
    EXPECT_NE(Pool::PopObject("Archer"), nullptr) << "a fresh copy from the kept template";
    Pool::ClearByName("Archer", true);
    EXPECT_FALSE(Pool::HasObjectTemplate("Archer"));
    EXPECT_TRUE(Pool::HasObjectTemplate("Knight"));

    Unit* k1 = Pool::PopObject("Knight");
    Unit* k2 = Pool::PopObject("Knight");
    Pool::PushObject("Knight", k1);
    Pool::PushObject("Knight", k2);
    // With k1 pushed before k2, a plain pop would return k2.
    Pool::RecycleByName("Knight");
    EXPECT_EQ(Pool::PopObject("Knight"), k1) << "recycling reverses the order";
}

TEST_F(PoolTest, SimplePoolHasOneTemplate) {
    using Simple = Drovane::SimpleObjectPool<Popup>;
    // Without a template the simple pool answers null, where the named pool throws.
    EXPECT_EQ(Simple::PopObject(), nullptr);
    Simple::AddObjectTemplate(engine::Resources::Load<Popup>("Misc/Popup"));
    Popup* p = Simple::PopObject();
    ASSERT_NE(p, nullptr);
    Simple::PushObject(p);
    Simple::PushObject(p);
    EXPECT_EQ(Simple::IdleCount(), 1u);
    EXPECT_EQ(Simple::PopObject(), p);
    Simple::Clear(true);
    EXPECT_FALSE(Simple::HasObjectTemplate());
}

}  // namespace
