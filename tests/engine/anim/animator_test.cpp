#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using Lines = std::vector<std::string>;

// A unit's machine: idle by default; "Attack" from anywhere, back to idle when the clip ends; "Victory"
// has a state but no clip; "Die" is a trigger without any transition.
constexpr const char* kSoldier = R"({
  "name": "Soldier", "defaultState": "Idle",
  "clips": [
    { "name": "Idle", "length": 1, "loop": true,
      "events": [ { "time": 0.25, "function": "Step", "parameter": "left" },
                  { "time": 0.75, "function": "Step", "parameter": "right" } ] },
    { "name": "Attack", "length": 1,
      "events": [ { "time": 0, "function": "AnimationCallBack", "parameter": "Swing" },
                  { "time": 0.5, "function": "AnimationCallBack", "parameter": "Attack" },
                  { "time": 1, "function": "AnimationCallBack", "parameter": "End" } ] }
  ],
  "states": [ { "name": "Idle", "clip": "Idle" }, { "name": "Attack", "clip": "Attack" },
              { "name": "Victory" }, { "name": "Cheer", "clip": "Idle", "speed": 2 } ],
  "transitions": [
    { "to": "Attack", "trigger": "Attack" },
    { "to": "Victory", "trigger": "Victory", "canTransitionToSelf": false },
    { "from": "Attack", "to": "Idle", "exitTime": 1 },
    { "from": "Victory", "to": "Cheer", "exitTime": 1 }
  ]
})";

// Receives the clips' events by name, as game components do, noting when each arrived.
class Listener : public engine::Component {
public:
    Lines heard;
    bool ReceiveMessage(const std::string& method, const std::string& argument) override {
        if (method != "AnimationCallBack" && method != "Step") return false;
        heard.push_back(argument + "@" + std::to_string(engine::Time::time()));
        if (argument == "Attack" && onAttack) onAttack();
        return true;
    }
    std::function<void()> onAttack;
};

class Journal : public engine::StateMachineBehaviour {
public:
    explicit Journal(Lines& lines) : lines_(lines) {}
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo& s) override {
        lines_.push_back("enter " + std::string(s.name));
    }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo& s) override {
        lines_.push_back("exit " + std::string(s.name));
    }

private:
    Lines& lines_;
};

std::string At(const char* what, double t) {
    return std::string(what) + "@" + std::to_string(static_cast<float>(t));
}

class AnimatorTest : public mf::test::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 16;  // exact in binary, so event frames are not a rounding matter

    AnimatorTest() {
        std::string error;
        controller = AnimatorController::FromJson(kSoldier, error);
        EXPECT_NE(controller, nullptr) << error;
        GameObject* go = GameObject::Create("archer");
        listener = go->AddComponent<Listener>();
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }

    std::shared_ptr<const AnimatorController> controller;
    Listener* listener = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EventsFireAtTheirTimesScaledBySpeed) {
    struct Case {
        float speed;
        double swing, hit, end;  // engine times of the three attack events
    };
    // The trigger is set at time 0; the first frame ends at 1/16.
    for (Case c :
         {Case{1, 1.0 / 16, 0.5, 1.0}, Case{2, 1.0 / 16, 0.25, 0.5}, Case{0.5f, 1.0 / 16, 1.0, 2.0}}) {
        SCOPED_TRACE(c.speed);
        Restart();
        animator = GameObject::Create("archer")->AddComponent<Animator>();
        listener = animator->gameObject().AddComponent<Listener>();
        animator->SetController(controller);
        animator->speed = c.speed;
        animator->SetTrigger("Attack");
        StepSeconds(2.25, kFrame);
        ASSERT_GE(listener->heard.size(), 3u);
        EXPECT_EQ(Lines(listener->heard.begin(), listener->heard.begin() + 3),
                  (Lines{At("Swing", c.swing), At("Attack", c.hit), At("End", c.end)}));
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));  // back when the clip ended
    }
}

TEST_F(AnimatorTest, LoopingClipRepeatsItsEventsAndStateSpeedMultiplies) {
    StepSeconds(2, kFrame);
    EXPECT_EQ(listener->heard,
              (Lines{At("left", 0.25), At("right", 0.75), At("left", 1.25), At("right", 1.75)}));
    listener->heard.clear();
    animator->Play("Cheer");  // the same clip at twice the speed
    StepSeconds(0.5, kFrame);
    EXPECT_EQ(listener->heard, (Lines{At("left", 2.125), At("right", 2.375)}));
    // At speed 0 nothing moves; in unscaled mode a paused game still animates.
    listener->heard.clear();
    animator->speed = 0;
    StepSeconds(1, kFrame);
    EXPECT_TRUE(listener->heard.empty());
    animator->speed = 1;
    engine::Time::SetTimeScale(0);
    StepSeconds(1, kFrame);
    EXPECT_TRUE(listener->heard.empty());
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    StepSeconds(0.5, kFrame);
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(AnimatorTest, TriggersWithoutAClipOrATransitionAreHarmless) {
    Lines journal;
    animator->AddStateBehaviour<Journal>("", journal);
    EXPECT_FALSE(animator->HasClip("Die"));
    EXPECT_FALSE(animator->HasClip("Victory"));
    EXPECT_EQ(animator->GetClipLength("Die"), -1.0f);
    EXPECT_EQ(animator->GetClipLength("Attack"), 1.0f);

    // No transition uses "Die": nothing happens, and it waits until reset.
    animator->SetTrigger("Die");
    Step(3, kFrame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("Die"));
    animator->ResetTrigger("Die");
    EXPECT_FALSE(animator->IsTriggerSet("Die"));

    // A state without a clip is over as soon as it is entered: its exit-time transition follows in the same
    // frame.
    journal.clear();
    animator->SetTrigger("Victory");
    Step(1, kFrame);
    EXPECT_EQ(journal, (Lines{"exit Idle", "enter Victory", "exit Victory", "enter Cheer"}));
    EXPECT_FALSE(animator->IsTriggerSet("Victory"));

    // Without a controller everything is a no-op.
    animator->SetController(nullptr);
    animator->SetTrigger("Attack");
    EXPECT_FALSE(animator->Play("Attack"));
    Step(1, kFrame);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "");
}

// Poses look up their clip only when the serial moves on: it must move with every change of state or
// controller, and with a restart, and stay while a state plays on.
TEST_F(AnimatorTest, StateSerialMovesOnWithEveryChangeOfState) {
    std::string error;
    const auto other = AnimatorController::FromJson(kSoldier, error);
    ASSERT_NE(other, nullptr) << error;
    struct Case {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    const Case cases[] = {
        {"the first advance enters the default state", [&] { Step(1, kFrame); }, true},
        {"plays on in a looping state", [&] { Step(20, kFrame); }, false},
        {"a trigger's transition", [&] { animator->SetTrigger("Attack"); Step(1, kFrame); }, true},
        {"plays on in the attack", [&] { Step(4, kFrame); }, false},
        {"the exit at the clip's end", [&] { Step(14, kFrame); }, true},
        {"Play, even of the same state", [&] { animator->Play("Idle", 0.5f); }, true},
        {"a trigger no transition uses", [&] { animator->SetTrigger("Die"); Step(2, kFrame); }, false},
        {"another controller", [&] { animator->SetController(other); }, true},
        {"disabled and enabled again", [&] { animator->SetEnabled(false); animator->SetEnabled(true); }, true},
        {"no controller", [&] { animator->SetController(nullptr); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = animator->stateSerial();
        c.act();
        EXPECT_EQ(animator->stateSerial() != before, c.moves);
    }
}

TEST_F(AnimatorTest, BehavioursHearEnterAndExitAndMayStopTheObject) {
    Lines journal;
    animator->AddStateBehaviour<Journal>("Attack", journal);
    animator->AddStateBehaviour<Journal>("", journal);
    Step(1, kFrame);
    EXPECT_EQ(journal, (Lines{"enter Idle"}));  // the default state is entered on the first frame
    journal.clear();
    animator->SetTrigger("Attack");
    StepSeconds(1.5, kFrame);
    EXPECT_EQ(journal, (Lines{"exit Idle", "enter Attack", "enter Attack", "exit Attack", "exit Attack",
                              "enter Idle"}));

    // Retriggering from any state restarts the attack; the trigger is used once.
    journal.clear();
    animator->SetTrigger("Attack");
    Step(2, kFrame);
    animator->SetTrigger("Attack");
    Step(1, kFrame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "enter Attack"), 4);

    // A hit that deactivates the unit stops the clip at once: the rest of its events do not fire.
    listener->heard.clear();
    listener->onAttack = [this] { animator->gameObject().SetActive(false); };
    animator->Play("Attack", 0.4f);
    StepSeconds(1, kFrame);
    EXPECT_EQ(listener->heard.size(), 1u);
    // Activated again it starts over in the default state with no trigger set.
    animator->SetTrigger("Attack");
    animator->gameObject().SetActive(true);
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
    GameObject* bare = GameObject::Create("bare");
    auto* a = bare->AddComponent<Animator>();
    a->SetController(controller);
    StepSeconds(0.5, kFrame);
    EXPECT_TRUE(Logged("AnimationEvent 'Step' of clip 'Idle' on 'bare' has no receiver"));
}

TEST_F(AnimatorTest, ControllerDataIsCheckedWhenLoaded) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "clip": "Nope"}]})", "unknown clip 'Nope'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A' is defined twice"},
        {R"({"clips": [{"name": "C", "length": -1}], "states": [{"name": "A"}]})", "negative length"},
        {R"({"clips": [{"name": "C", "length": 0, "loop": true}], "states": [{"name": "A"}]})",
         "loops but has no length"},
        {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}], "states": [{"name": "A"}]})",
         "lies outside the clip"},
        {R"({"clips": [{"name": "C", "length": "long"}], "states": [{"name": "A"}]})",
         "clips[0].length: must be a number"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "trigger": "T"}]})",
         "leads to an unknown state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "neither a trigger nor an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1}]})",
         "would fire from every state"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state 'B' does not exist"},
        {R"({"states": [{"clip": "C"}]})", "states[0]: needs \"name\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }

    // A resource is read once and shared; a broken one is reported, not thrown.
    std::filesystem::create_directories(dataDir() / "Anim");
    std::ofstream(dataDir() / "Anim" / "Soldier.json") << kSoldier;
    std::ofstream(dataDir() / "Anim" / "Broken.json") << R"({"states": "none"})";
    engine::Resources::SetRoot(dataDir());
    auto loaded = AnimatorController::Load("Anim/Soldier");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(AnimatorController::Load("Anim/Soldier"), loaded);
    EXPECT_EQ(loaded->states().size(), 4u);
    EXPECT_EQ(AnimatorController::Load("Anim/Broken"), nullptr);
    EXPECT_TRUE(Logged("states: must be a list"));
    EXPECT_EQ(AnimatorController::Load("Anim/Missing"), nullptr);
}

}  // namespace
