#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vector3;

constexpr int kPlaneLayer = 8;

class PhysicsTest : public mf::test::EngineTest {
protected:
    // Repeating the same number and name is accepted, so this holds even when the layer is already
    // defined.
    PhysicsTest() { EXPECT_TRUE(LayerMask::DefineLayer(kPlaneLayer, "Plane")); }

    // The collider is already on its object when the size is assigned, so queries must use the
    // size and transform as they stand when asked. The overlap test relies on this when it turns a
    // box between two queries.
    BoxCollider* Box(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    SphereCollider* Sphere(const char* name, Vector3 pos, float radius, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        auto* s = go->AddComponent<SphereCollider>();
        s->radius = radius;
        return s;
    }
    // Keeps the order of the hits, so comparing with a name list checks sorting as well as
    // membership.
    static std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.collider->name());
        return out;
    }
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (const auto* c : cs)
            out.push_back(c->name());
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(PhysicsTest, RayFindsTheGroundLayerThroughWhatStandsOnIt) {
    // Centred at y = -0.05 and 0.1 thick, so the top face lies at y = 0 and a ray from y = 10
    // travels 10 units to it.
    Box("ground", {0, -0.05f, 0}, {20, 0.1f, 20}, kPlaneLayer);
    Sphere("figure", {0, 1, 0}, 0.5f);
    // Centred 3 units off the ray with radius 0.5, so it must appear in none of the lists below.
    Sphere("far figure", {0, 0.4f, 3}, 0.5f);
    Sphere("ignored", {0, 3, 0}, 0.5f, LayerMask::NameToLayer("Ignore Raycast"));
    const Ray down({0, 10, 0}, {0, -1, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit, INFINITY, LayerMask::GetMask("Plane")));
    EXPECT_EQ(hit.collider->name(), "ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-5f);

    // The default mask leaves out "Ignore Raycast", so the figure is nearest; every hit comes nearest first.
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.collider->name(), "figure");
    EXPECT_NEAR(hit.distance, 8.5f, 1e-5f);
    EXPECT_EQ(NamesOf(Physics::RaycastAll(down)), (Names{"figure", "ground"}));
    EXPECT_EQ(NamesOf(Physics::RaycastAll(down, INFINITY, Physics::AllLayers)),
              (Names{"ignored", "figure", "ground"}));
    EXPECT_EQ(NamesOf(Physics::RaycastAll(down, INFINITY, LayerMask::GetMask("Plane", "Ignore Raycast"))),
              (Names{"ignored", "ground"}));
    // The figure's top is at y = 1.5, which is 8.5 away and past the limit. The ignored sphere's
    // top is only 6.5 away, but the default mask leaves it out.
    EXPECT_FALSE(Physics::Raycast(down, 8.0f));  // nothing within reach

    // A slanted camera ray reaches the ground where the line meets y = 0.
    std::vector<RaycastHit> hits;
    Physics::RaycastAll(Ray({0, 4, -4}, {0, -1, 1}), hits, INFINITY, LayerMask::GetMask("Plane"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.z, 0.0f, 1e-4f);

    // Only the nearest hits fit a short buffer.
    std::array<RaycastHit, 1> one;
    // Two colliders lie on the ray, but the return value counts the hits written to the buffer,
    // not those found.
    EXPECT_EQ(Physics::RaycastNonAlloc(down, one), 1);
    EXPECT_EQ(one[0].collider->name(), "figure");
}

TEST_F(PhysicsTest, OnlyLiveEnabledCollidersAnswerAndTiesKeepEnablingOrder) {
    // Three equal spheres in one place give equal distances of 4, so only the tie rule can decide
    // their order.
    SphereCollider* a = Sphere("a", {0, 0, 5}, 1);
    SphereCollider* b = Sphere("b", {0, 0, 5}, 1);
    SphereCollider* c = Sphere("c", {0, 0, 5}, 1);
    const Ray ahead({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(NamesOf(Physics::RaycastAll(ahead)), (Names{"a", "b", "c"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ahead, hit));
    EXPECT_EQ(hit.collider, a);

    // Each sphere is taken out in a different way: component disabled, object deactivated, object
    // destroyed. The pointer c must not be used after this.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    engine::Destroy(c->gameObject());
    Step();
    EXPECT_TRUE(Physics::RaycastAll(ahead).empty());
    b->gameObject().SetActive(true);
    a->SetEnabled(true);  // re-enabled later, so it now comes after b
    EXPECT_EQ(NamesOf(Physics::RaycastAll(ahead)), (Names{"b", "a"}));

    // A ray that starts inside a shape does not hit it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1})));
    Box("crate", {0, 0, 20}, {2, 2, 2});
    // The ray starts inside the crate and skips it, yet still reaches the spheres behind it at z =
    // 6. Starting inside one shape does not stop the search for others.
    EXPECT_EQ(NamesOf(Physics::RaycastAll(Ray({0, 0, 20}, {0, 0, -1}))), (Names{"b", "a"}));
}

TEST_F(PhysicsTest, OverlapSphereRespectsMaskShapeAndScale) {
    Sphere("touching", {3, 0, 0}, 1);  // surfaces meet at x = 2
    Sphere("apart", {3.1f, 0, 0}, 1);
    Box("ground", {0, -1, 0}, {10, 0.2f, 10}, kPlaneLayer);
    // Radius 3 brings the surface to z = 1, within reach of the query. Scaling by the z axis alone
    // would give radius 0.5 and a surface at z = 3.5, which the query would miss.
    SphereCollider* scaled = Sphere("scaled", {0, 0, 4}, 1);
    scaled->transform().SetLocalScale({0.5f, 3, 0.5f});  // the largest axis counts: radius 3
    // Half the diagonal of a 1.5 square is about 1.06, so once turned the nearest corner is at x =
    // -1.84, inside the radius of 2.
    BoxCollider* turned = Box("turned", {-2.9f, 0, 0}, {1.5f, 1.5f, 1.5f});
    turned->transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));  // a corner points at the origin

    std::vector<Collider*> out;
    Physics::OverlapSphere({0, 0, 0}, 2, out);
    EXPECT_EQ(NamesOf(out), (Names{"touching", "ground", "scaled", "turned"}));
    // The same vector is passed again without clearing. Each call replaces its contents, or the
    // earlier names would still be listed.
    Physics::OverlapSphere({0, 0, 0}, 2, out, ~LayerMask::GetMask("Plane"));
    EXPECT_EQ(NamesOf(out), (Names{"touching", "scaled", "turned"}));
    Physics::OverlapSphere({0, 0, 0}, 2, out, LayerMask::GetMask("Plane"));
    EXPECT_EQ(NamesOf(out), (Names{"ground"}));
    // Unturned, the box's near face is at x = −2.15 and the sphere misses it.
    turned->transform().SetRotation(engine::Quaternion::identity());
    Physics::OverlapSphere({0, 0, 0}, 2, out, ~LayerMask::GetMask("Plane"));
    EXPECT_EQ(NamesOf(out), (Names{"touching", "scaled"}));

    std::array<Collider*, 1> first{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 2, first), 1);
    EXPECT_EQ(first[0]->name(), "touching");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

// A query tells a far collider from its transform's position and scales before it works out the exact
// world sphere: the answer must be the exact test's wherever the centre sits, however the holders above are
// turned and stretched, right at the surface too.
TEST_F(PhysicsTest, OverlapSphereAgreesWithTheExactSphereUnderTurnedStretchedHolders) {
    GameObject* outer = GameObject::Create("outer");
    outer->transform().SetPosition({4, 1, -2});
    outer->transform().SetLocalScale({2, 0.5f, 1.5f});
    outer->transform().SetRotation(engine::Quaternion::Euler(10, 30, 0));
    GameObject* inner = GameObject::Create("inner", &outer->transform());
    inner->transform().SetLocalPosition({1, 0, 0.5f});
    inner->transform().SetLocalScale({0.7f, 3, 1});
    inner->transform().SetLocalRotation(engine::Quaternion::Euler(0, -70, 20));
    auto* sphere = inner->AddComponent<SphereCollider>();
    sphere->center = {0.4f, -0.3f, 1.2f};
    sphere->radius = 0.6f;
    const Vector3 c = sphere->worldCenter();
    const float reach = sphere->worldRadius() + 0.5f;
    const Vector3 directions[] = {{1, 0, 0}, {0, -1, 0}, {0.6f, 0.8f, 0}, {-0.48f, 0.6f, -0.64f}};
    for (const Vector3& d : directions) {
        for (const float gap : {-0.01f, -1e-4f, 1e-4f, 0.01f, 3.0f}) {
            const Vector3 p = c + d.normalized() * (reach + gap);
            const bool exact = (c - p).sqrMagnitude() <= reach * reach;
            EXPECT_EQ(sphere->OverlapsSphere(p, 0.5f), exact) << d.x << "," << d.y << "," << d.z << " gap " << gap;
        }
    }
}

// What an area query's caller reads from its hits: the owner it set, as its own type only, while it lives.
TEST_F(PhysicsTest, ColliderLeadsToItsOwnerOfTheTypeItWasSetWith) {
    struct Unit : engine::Component {};
    struct Other : engine::Component {};
    SphereCollider* shape = Sphere("unit", {0, 0, 0}, 1);
    EXPECT_EQ(shape->owner<Unit>(), nullptr);
    GameObject* holder = GameObject::Create("holder");
    auto* unit = holder->AddComponent<Unit>();
    shape->SetOwner(unit);
    EXPECT_EQ(shape->owner<Unit>(), unit);
    EXPECT_EQ(shape->owner<Other>(), nullptr);
    EXPECT_EQ(shape->owner<engine::Component>(), nullptr);
    engine::DestroyImmediate(holder);
    EXPECT_EQ(shape->owner<Unit>(), nullptr);
}

TEST_F(PhysicsTest, TurnedBoxIsHitOnTheFaceTheRayMeets) {
    BoxCollider* box = Box("box", {0, 0, 10}, {2, 2, 2});
    box->transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // Along the diagonal of a turned unit box the edge is √2 from its centre.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    // Runs along x at z = 0, while the box comes no nearer than z = 8.59.
    EXPECT_FALSE(Physics::Raycast(Ray({1, 0, 0}, {-1, 0, 0}), hit));
    // Shifted off the centre line because a ray that meets the edge itself could report either
    // face's normal. At x = -0.3 it clearly meets the left face, whose normal points equally
    // towards -x and -z.
    ASSERT_TRUE(Physics::Raycast(Ray({-0.3f, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST_F(PhysicsTest, LayerNamesAreCheckedWhenDefined) {
    EXPECT_TRUE(LayerMask::DefineLayer(kPlaneLayer, "Plane"));  // the same again is fine
    EXPECT_FALSE(LayerMask::DefineLayer(kPlaneLayer, "Road"));  // taken
    EXPECT_FALSE(LayerMask::DefineLayer(9, "Plane"));           // name in use
    EXPECT_FALSE(LayerMask::DefineLayer(3, "Low"));             // engine layers
    EXPECT_FALSE(LayerMask::DefineLayer(32, "High"));
    EXPECT_FALSE(LayerMask::DefineLayer(9, ""));
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // The refused definition above must leave no trace: the name stays unknown and layer 8 keeps
    // its own.
    EXPECT_EQ(LayerMask::NameToLayer("Road"), -1);
    EXPECT_EQ(LayerMask::LayerToName(kPlaneLayer), "Plane");
    // Default is layer 0, so its bit is 1. The unknown name adds no bit and is logged instead of
    // spoiling the mask.
    EXPECT_EQ(LayerMask::GetMask("Default", "Road"), 1);
    EXPECT_TRUE(Logged("no layer is named 'Road'"));
}

}  // namespace
