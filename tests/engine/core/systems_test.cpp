#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/slot_list.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::EnginePhase;

class SystemsTest : public mf::test::EngineTest {};

// A subsystem often registers the first time something needs it, and that can happen inside another
// system's call (an animation event showing the first particle effect). The running call must survive it.
TEST_F(SystemsTest, SystemsAddedOrRemovedWhileSystemsRunLeaveTheRunningCallIntact) {
    std::vector<std::string> ran;
    engine::Engine* e = &engine();
    // Two pointers: small enough to live inside the stored callable itself.
    engine().AddSystem(EnginePhase::Animation, [e, &ran] {
        for (int i = 0; i < 64; ++i)
            e->AddSystem(EnginePhase::FrameEnd, [] {});
        e->AddSystem(EnginePhase::Animation, [&ran] { ran.push_back("late animation"); });
        e->AddSystem(EnginePhase::Tweens, [&ran] { ran.push_back("tweens"); });
        ran.push_back("animation");  // uses this call's own captures after the list grew
    });
    // One that removes itself mid-call finishes the call and never runs again.
    int selfId = 0, selfRuns = 0;
    selfId = engine().AddSystem(EnginePhase::FrameStart, [e, &selfId, &selfRuns] {
        e->RemoveSystem(selfId);
        ++selfRuns;
    });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"animation", "late animation", "tweens"}));
    Step();
    EXPECT_EQ(selfRuns, 1);
}

}  // namespace

namespace {

struct Member {
    int id = 0;
    int slot = -1;
};
using Members = engine::SlotList<Member, &Member::slot>;

std::vector<int> Ids(const Members& list) {
    std::vector<int> ids;
    for (const Member* m : list.items())
        if (m) ids.push_back(m->id);
    return ids;
}

TEST(SlotListTest, MembersKeepTheirOrderThroughLeavingCompactingAndGrowing) {
    std::vector<Member> members(40);
    for (int i = 0; i < 40; ++i) members[static_cast<std::size_t>(i)].id = i;
    Members list;
    for (int i = 0; i < 8; ++i) list.Add(members[static_cast<std::size_t>(i)]);
    list.Remove(members[2]);
    list.Remove(members[2]);  // twice: nothing more
    list.Remove(members[30]);  // never listed
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
    // Nobody compacts: the list closes its holes itself rather than grow, keeping the order.
    for (int i = 8; i < 40; ++i) {
        list.Remove(members[static_cast<std::size_t>(i - 8)]);
        list.Add(members[static_cast<std::size_t>(i)]);
    }
    EXPECT_LE(list.items().size(), 16u) << "a list that nobody compacts stays the size of its members";
    std::vector<int> last;
    for (int i = 32; i < 40; ++i) last.push_back(i);
    EXPECT_EQ(Ids(list), last);
    for (const Member* m : list.items()) {
        if (m) {
            EXPECT_EQ(list.items()[static_cast<std::size_t>(m->slot)], m);
        }
    }
}

TEST(SlotListTest, AWalkSeesNoMemberMoveAndNewcomersWaitAtTheEnd) {
    std::vector<Member> members(64);
    Members list;
    for (int i = 0; i < 4; ++i) list.Add(members[static_cast<std::size_t>(i)]);
    list.Remove(members[0]);
    {
        const Members::Walking walking(list);
        const Member* second = list.items()[1];
        for (int i = 4; i < 64; ++i) list.Add(members[static_cast<std::size_t>(i)]);  // grows, holes and all
        list.Compact();
        EXPECT_EQ(list.items()[1], second);
        EXPECT_EQ(list.items()[0], nullptr) << "the hole stays while the walk lasts";
    }
    list.Compact();
    EXPECT_EQ(list.items().size(), 63u);
    EXPECT_EQ(list.items().front(), &members[1]);
}

}  // namespace
