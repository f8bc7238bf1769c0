#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// At `time` seconds into its clip, calls `functionName` with `stringParameter` on the components of the
// animator's game object (Component::ReceiveMessage).
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; a looping clip needs a positive length
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time once the controller is built
};

// A state plays one clip (or none: then it is over as soon as it is entered) at `speed` times the
// animator's speed.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
};

// From `from` (empty: from any state) to `to`, when `trigger` is set (if it has one) and, with
// `hasExitTime`, once the state's normalised time has reached `exitTime` (1 is the end of the clip; loops
// count on: 2.5 is halfway through the third pass). A transition needs a trigger or an exit time.
// A transition from any state also fires from its own target state when `canTransitionToSelf`, restarting it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = true;
};

struct AnimatorControllerData {
    std::string name;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
};

// A checked, indexed state machine description, shared by every animator that uses it. Built from plain
// data (code) or from JSON text of this shape:
//   { "name": "Soldier", "defaultState": "Idle",
//     "clips": [ { "name": "Attack", "length": 0.8, "loop": false,
//                  "events": [ { "time": 0.4, "function": "AnimationCallBack", "parameter": "Attack" } ] } ],
//     "states": [ { "name": "Attack", "clip": "Attack", "speed": 1 } ],
//     "transitions": [ { "to": "Attack", "trigger": "Attack" },
//                      { "from": "Attack", "to": "Idle", "exitTime": 1 } ] }
// ("from" left out: from any state; "exitTime" given: hasExitTime; "canTransitionToSelf" optional.)
class AnimatorController {
public:
    // Null with `error` set when the data does not hold together (unknown names, duplicates, negative
    // lengths, events outside their clip, a transition without a condition...).
    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerData data, std::string& error);
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view json, std::string& error);
    // The controller in the text resource at `path` (Resources::LoadText), built once per process and then
    // shared; null (logged) when the resource is missing or invalid.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const std::string& name() const { return data_.name; }
    const std::vector<AnimationClip>& clips() const { return data_.clips; }
    const std::vector<AnimatorState>& states() const { return data_.states; }
    const std::vector<AnimatorTransition>& transitions() const { return data_.transitions; }

    // −1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;
    int defaultStateIndex() const { return defaultState_; }
    // The clip of a state, or null.
    const AnimationClip* ClipOfState(int state) const {
        if (state < 0 || static_cast<std::size_t>(state) >= stateClip_.size()) return nullptr;
        const int clip = stateClip_[static_cast<std::size_t>(state)];
        return clip < 0 ? nullptr : &data_.clips[static_cast<std::size_t>(clip)];
    }

    // A transition with its names resolved: from −1 means any state.
    struct Link {
        int from;
        int to;
        int transition;  // index into transitions()
        bool hasTrigger;  // it cannot fire while no trigger is set
    };
    const std::vector<Link>& links() const { return links_; }
    // The links that can leave `state`, in the order of links(); with `withoutTrigger`, only those that
    // need no trigger (an animator with no trigger set looks at these alone).
    const std::vector<Link>& LinksFrom(int state, bool withoutTrigger) const {
        const StateLinks& s = stateLinks_[static_cast<std::size_t>(state)];
        return withoutTrigger ? s.untriggered : s.all;
    }
    // The lowest exit time of the links from `state` that need no trigger (infinity when there are none):
    // until then, with no trigger set, nothing can leave the state.
    float EarliestUntriggeredExit(int state) const {
        return stateLinks_[static_cast<std::size_t>(state)].earliestUntriggeredExit;
    }

private:
    AnimatorController() = default;
    AnimatorControllerData data_;
    std::vector<int> stateClip_;
    std::vector<Link> links_;  // any-state links first, then the others, each in data order
    struct StateLinks {
        std::vector<Link> all, untriggered;
        float earliestUntriggeredExit = std::numeric_limits<float>::infinity();
    };
    std::vector<StateLinks> stateLinks_;  // by state
    int defaultState_ = 0;
};

}  // namespace engine
