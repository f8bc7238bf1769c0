/*
 * Turns a state machine description, given as JSON text or plain data, into a checked controller
 * whose names are resolved to indexes. Load asks the cache first, then reads the text resource and
 * passes it to FromJson, which parses it, lets ReadData copy the fields and hands the result to
 * Create. ReadData checks only the shape of the JSON, that is types and required keys; Create
 * checks what the values mean, so data built in code passes the same tests. Either stage stops at
 * the first problem with a message in `error` and a null result, so a half-built controller never
 * reaches a caller.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/resources.h"

namespace engine {
namespace {
using nlohmann::json;

// NaN compares false with everything, so a test such as `length < 0` alone would let it through;
// the range checks in Create ask this first.
bool Finite(float v) {
    return std::isfinite(v);
}

// Reads one JSON description field by field, stopping at the first problem with a message that names it.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    // Returns false so that a caller can report and leave in one statement. The message reads like
    // "clips[2].length: must be a number".
    bool Fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }
    // A missing or null optional field leaves `out` as it was, so the default member values of the
    // data structs serve as the JSON defaults. An empty text satisfies `required`; Create is what
    // refuses empty names.
    bool String(const json& obj, const char* key, const std::string& where, std::string& out, bool required) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null())
            return required ? Fail(where, std::string("needs \"") + key + "\"") : true;
        if (!it->is_string()) return Fail(where + "." + key, "must be text");
        out = it->get<std::string>();
        return true;
    }
    // `present` tells a value that was given from a default left in place: an "exitTime" of 1 and
    // no "exitTime" both leave 1 in `out`. Null counts as not given.
    bool Number(const json& obj, const char* key, const std::string& where, float& out, bool required,
                bool* present = nullptr) {
        auto it = obj.find(key);
        if (present) *present = false;
        if (it == obj.end() || it->is_null())
            return required ? Fail(where, std::string("needs \"") + key + "\"") : true;
        if (!it->is_number()) return Fail(where + "." + key, "must be a number");
        out = it->get<float>();
        if (present) *present = true;
        return true;
    }
    bool Bool(const json& obj, const char* key, const std::string& where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return true;
        if (!it->is_boolean()) return Fail(where + "." + key, "must be true or false");
        out = it->get<bool>();
        return true;
    }
    // On success `out` is never null: it points into `obj`, and is good only as long as that JSON
    // lives, or at a shared empty list when the key is absent.
    bool Array(const json& obj, const char* key, const std::string& where, const json*& out) {
        // Static because its address is handed out and has to outlive the call.
        static const json empty = json::array();
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            out = &empty;
            return true;
        }
        if (!it->is_array()) return Fail(where + "." + key, "must be a list");
        out = &*it;
        return true;
    }

private:
    std::string& error_;
};

// Appends to `data` as it goes, so after a failure `data` holds whatever was read before the
// problem and must be dropped. Keys it does not ask for are ignored.
bool ReadData(const json& root, AnimatorControllerData& data, std::string& error) {
    Reader r(error);
    if (!root.is_object()) return r.Fail("controller", "must be an object");
    if (!r.String(root, "name", "controller", data.name, false)) return false;
    if (!r.String(root, "defaultState", "controller", data.defaultState, false)) return false;

    const json* list = nullptr;
    if (!r.Array(root, "clips", "controller", list)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& c = (*list)[i];
        const std::string where = "clips[" + std::to_string(i) + "]";
        if (!c.is_object()) return r.Fail(where, "must be an object");
        AnimationClip clip;
        const json* events = nullptr;
        // The `||` chain stops at the first failure, which keeps a later field from overwriting
        // its message.
        if (!r.String(c, "name", where, clip.name, true) ||
            !r.Number(c, "length", where, clip.length, true) || !r.Bool(c, "loop", where, clip.loop) ||
            !r.Array(c, "events", where, events))
            return false;
        for (std::size_t k = 0; k < events->size(); ++k) {
            const json& e = (*events)[k];
            const std::string ew = where + ".events[" + std::to_string(k) + "]";
            if (!e.is_object()) return r.Fail(ew, "must be an object");
            AnimationEvent ev;
            if (!r.Number(e, "time", ew, ev.time, true) ||
                !r.String(e, "function", ew, ev.functionName, true) ||
                !r.String(e, "parameter", ew, ev.stringParameter, false))
                return false;
            clip.events.push_back(std::move(ev));
        }
        data.clips.push_back(std::move(clip));
    }

    if (!r.Array(root, "states", "controller", list)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        const std::string where = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) return r.Fail(where, "must be an object");
        AnimatorState state;
        if (!r.String(s, "name", where, state.name, true) || !r.String(s, "clip", where, state.clip, false) ||
            !r.Number(s, "speed", where, state.speed, false))
            return false;
        data.states.push_back(std::move(state));
    }

    if (!r.Array(root, "transitions", "controller", list)) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string where = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) return r.Fail(where, "must be an object");
        AnimatorTransition tr;
        // Without "from" the name stays empty, which Create takes as any state. Giving "exitTime"
        // is what switches `hasExitTime` on.
        if (!r.String(t, "from", where, tr.from, false) || !r.String(t, "to", where, tr.to, true) ||
            !r.String(t, "trigger", where, tr.trigger, false) ||
            !r.Number(t, "exitTime", where, tr.exitTime, false, &tr.hasExitTime) ||
            !r.Bool(t, "canTransitionToSelf", where, tr.canTransitionToSelf))
            return false;
        data.transitions.push_back(std::move(tr));
    }
    return true;
}

using ControllerCache = std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>;

// The map's `std::less<>` lets Load search by string_view without building a string first.
ControllerCache& Cache() {
    static ProcessLocal<ControllerCache> cache;
    return *cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerData data,
                                                                     std::string& error) {
    auto fail = [&](std::string message) -> std::shared_ptr<const AnimatorController> {
        error = std::move(message);
        return nullptr;
    };
    // The default state index starts at 0, which would point at nothing here.
    if (data.states.empty()) return fail("a controller needs at least one state");

    for (std::size_t i = 0; i < data.clips.size(); ++i) {
        AnimationClip& c = data.clips[i];
        const std::string where = "clip '" + c.name + "'";
        if (c.name.empty()) return fail("clips[" + std::to_string(i) + "] has no name");
        // Comparing with the earlier clips alone still finds every pair. FindClip returns the
        // first match, so a second clip of the same name could never be reached.
        for (std::size_t j = 0; j < i; ++j)
            if (data.clips[j].name == c.name) return fail(where + " is defined twice");
        if (!Finite(c.length) || c.length < 0) return fail(where + " has a negative length");
        // Animator::FireEvents divides by the length of a looping clip to count passes. A clip
        // that plays once may have length 0.
        if (c.loop && c.length <= 0) return fail(where + " loops but has no length");
        for (const AnimationEvent& e : c.events) {
            // Both ends are allowed: in a clip of 0.8 s, events at 0 and at 0.8 pass.
            if (!Finite(e.time) || e.time < 0 || e.time > c.length)
                return fail(where + ": event '" + e.functionName + "' at " + std::to_string(e.time) +
                            " lies outside the clip");
            if (e.functionName.empty()) return fail(where + ": an event has no function name");
        }
        // Animator::FireEvents relies on this order, taking the first and last events as the
        // earliest and latest. The stable sort keeps events at equal times in data order.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    // The constructor is private, so make_shared could not call it. A failure further down frees
    // the object through this pointer.
    std::shared_ptr<AnimatorController> built(new AnimatorController());
    AnimatorController& ctl = *built;
    // Moved in before the states are checked because FindClip and FindState search `data_`. From
    // here on read `d`, not the emptied `data`.
    ctl.data_ = std::move(data);
    const AnimatorControllerData& d = ctl.data_;

    for (std::size_t i = 0; i < d.states.size(); ++i) {
        const AnimatorState& s = d.states[i];
        if (s.name.empty()) return fail("states[" + std::to_string(i) + "] has no name");
        for (std::size_t j = 0; j < i; ++j)
            if (d.states[j].name == s.name) return fail("state '" + s.name + "' is defined twice");
        if (!Finite(s.speed)) return fail("state '" + s.name + "' has no usable speed");
        // −1 marks a state without a clip, which ClipOfState turns into null. One entry is pushed
        // per state, so `stateClip_` shares its indexes with `states()`.
        int clip = -1;
        if (!s.clip.empty()) {
            clip = ctl.FindClip(s.clip);
            if (clip < 0) return fail("state '" + s.name + "' plays the unknown clip '" + s.clip + "'");
        }
        ctl.stateClip_.push_back(clip);
    }

    if (!d.defaultState.empty()) {
        ctl.defaultState_ = ctl.FindState(d.defaultState);
        if (ctl.defaultState_ < 0) return fail("the default state '" + d.defaultState + "' does not exist");
    }

    // Kept apart so that the any-state links can go first. Animator::TryTransition takes the first
    // link whose conditions hold, so an any-state link wins over one from the state itself.
    std::vector<Link> fromAny, fromState;
    for (std::size_t i = 0; i < d.transitions.size(); ++i) {
        const AnimatorTransition& t = d.transitions[i];
        const std::string where = "transition " + std::to_string(i) + " (" +
                                  (t.from.empty() ? "any state" : t.from) + " -> " + t.to + ")";
        const int to = ctl.FindState(t.to);
        if (to < 0) return fail(where + " leads to an unknown state");
        // −1 means any state only when the name is empty; after a failed search it means unknown,
        // so the next line tests the name as well.
        const int from = t.from.empty() ? -1 : ctl.FindState(t.from);
        if (!t.from.empty() && from < 0) return fail(where + " starts from an unknown state");
        // With neither condition, TryTransition would find nothing to hold it back and would take
        // it at the first check.
        if (t.trigger.empty() && !t.hasExitTime)
            return fail(where + " has neither a trigger nor an exit time");
        // There is no upper limit, since the normalised time of a looping clip runs past 1.
        if (t.hasExitTime && (!Finite(t.exitTime) || t.exitTime < 0))
            return fail(where + " has a negative exit time");
        if (t.trigger.empty() && from < 0)
            return fail(where + " would fire from every state at once; give it a trigger");
        (from < 0 ? fromAny : fromState).push_back({from, to, static_cast<int>(i), !t.trigger.empty()});
    }
    ctl.links_ = std::move(fromAny);
    ctl.links_.insert(ctl.links_.end(), fromState.begin(), fromState.end());
    // States without links get an entry too, because LinksFrom and EarliestUntriggeredExit index
    // this list without a bounds check.
    ctl.stateLinks_.resize(ctl.data_.states.size());
    for (std::size_t s = 0; s < ctl.stateLinks_.size(); ++s)
        for (const Link& link : ctl.links_) {
            // An any-state link is copied into every state's list, its own target included;
            // `canTransitionToSelf` is looked at only when the animator runs. Going through
            // `links_` in order keeps its priority within each state.
            if (link.from >= 0 && link.from != static_cast<int>(s)) continue;
            StateLinks& links = ctl.stateLinks_[s];
            links.all.push_back(link);
            // A link with a trigger stays out of the earliest exit even if it has an exit time, as
            // Animator::MayTransition ignores that figure while a trigger is set.
            if (link.hasTrigger) continue;
            // A link without a trigger has an exit time (checked above).
            links.untriggered.push_back(link);
            // Exits at 1 and 0.5 without a trigger give 0.5. A state with none keeps infinity, so
            // with no trigger set the animator skips its transition check.
            links.earliestUntriggeredExit = std::min(
                links.earliestUntriggeredExit, d.transitions[static_cast<std::size_t>(link.transition)].exitTime);
        }
    return built;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                       std::string& error) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value
    // instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    AnimatorControllerData data;
    if (!ReadData(root, data, error)) return nullptr;
    return Create(std::move(data), error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto& cache = Cache();
    // Only successes are stored, so a path that failed is read, and its error logged, again on
    // each call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("AnimatorController: no resource at '" + std::string(path) + "'");
        return nullptr;
    }
    std::string error;
    auto controller = FromJson(*text, error);
    if (!controller) {
        Log::Error("AnimatorController '" + std::string(path) + "': " + error);
        return nullptr;
    }
    // The key is the path exactly as given, so two spellings of one path build two controllers.
    // The cache's own reference keeps a controller alive when no animator uses it.
    cache.emplace(std::string(path), controller);
    return controller;
}

// A linear search for an exact match. Create also calls it while building, once the states have
// been checked; as none has an empty name by then, a transition with an empty `to` ends up as
// unknown.
int AnimatorController::FindState(std::string_view n) const {
    for (std::size_t i = 0; i < data_.states.size(); ++i)
        if (data_.states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Create uses this to resolve each state's clip, so it may depend on nothing but `data_`, the one
// member filled by then.
int AnimatorController::FindClip(std::string_view n) const {
    for (std::size_t i = 0; i < data_.clips.size(); ++i)
        if (data_.clips[i].name == n) return static_cast<int>(i);
    return -1;
}


}  // namespace engine
