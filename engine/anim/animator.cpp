#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/slot_list.h"
#include "engine/core/time.h"

namespace engine {

// The engine's list of enabled animators, advanced once per frame at the Animation phase. Animators may be
// enabled, disabled or destroyed by the events they fire while the list is walked: leavers leave a hole
// that is closed before the next walk, and newcomers wait for the next frame.
class AnimatorSystem : public EngineService {
public:
    explicit AnimatorSystem(Engine& engine) {
        engine.AddSystem(EnginePhase::Animation, [this] { Tick(); });
    }
    static AnimatorSystem& Get() { return Engine::Current().Service<AnimatorSystem>(); }

    void Add(Animator& a) { list_.Add(a); }
    void Remove(Animator& a) { list_.Remove(a); }

private:
    void Tick() {
        list_.Compact();
        {
            const SlotList<Animator, &Animator::slot_>::Walking walking(list_);
            const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
            const std::vector<Animator*>& list = list_.items();
            const std::size_t n = list.size();
            for (std::size_t i = 0; i < n; ++i) {
                // A battle's animators are hundreds of objects apart in memory: asked for a few ahead, their
                // misses overlap instead of following one another.
                if (i + kAhead < n && list[i + kAhead]) list[i + kAhead]->Prefetch();
                Animator* a = list[i];
                if (a) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
            }
        }
        list_.Compact();
    }

    static constexpr std::size_t kAhead = 6;
    SlotList<Animator, &Animator::slot_> list_;
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
    Restart();
    AnimatorSystem::Get().Add(*this);
}

void Animator::OnDisable() {
    AnimatorSystem::Get().Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

void Animator::Restart() {
    triggers_.clear();
    EnterState(controller_ ? controller_->defaultStateIndex() : -1);
    SetTime(0);
    entered_ = false;
    includeEntryTime_ = true;
    ++serial_;
}

void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

const AnimationClip* Animator::GetClip(std::string_view clipName) const {
    if (!controller_) return nullptr;
    const int i = controller_->FindClip(clipName);
    return i < 0 ? nullptr : &controller_->clips()[static_cast<std::size_t>(i)];
}

bool Animator::HasClip(std::string_view clipName) const {
    return GetClip(clipName) != nullptr;
}

float Animator::GetClipLength(std::string_view clipName) const {
    const AnimationClip* c = GetClip(clipName);
    return c ? c->length : -1.0f;
}

const std::vector<AnimationClip>& Animator::clips() const {
    static const std::vector<AnimationClip> none;
    return controller_ ? controller_->clips() : none;
}

void Animator::EnterState(int state) {
    state_ = state;
    clip_ = controller_ ? controller_->ClipOfState(state) : nullptr;
    SetTime(time_);
    const bool known = controller_ && state >= 0;
    stateSpeed_ = known ? controller_->states()[static_cast<std::size_t>(state)].speed : 1.0f;
    earliestExit_ = known ? controller_->EarliestUntriggeredExit(state) : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
    const AnimationClip* c = controller_->ClipOfState(state_);
    info.name = s.name;
    info.length = c ? c->length : 0.0f;
    info.loop = c && c->loop;
    info.speed = s.speed;
    info.normalizedTime = normalizedTime();
    return info;
}

bool Animator::Notify(bool enter) {
    if (behaviours_.empty()) return true;
    // A behaviour may replace the controller: the state's name in `info` stays valid while it runs.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    Ref<Animator> self(this);
    const std::uint64_t serial = serial_;
    // By index: a behaviour may add others while it runs.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i].state.empty() && behaviours_[i].state != info.name) continue;
        StateMachineBehaviour* b = behaviours_[i].behaviour.get();
        if (enter) {
            b->OnStateEnter(*this, info);
        } else {
            b->OnStateExit(*this, info);
        }
        if (!self || !isActiveAndEnabled() || serial_ != serial) return false;
    }
    return true;
}

bool Animator::ChangeState(int next, double time) {
    if (entered_ && !Notify(false)) return false;
    EnterState(next);
    SetTime(time);
    entered_ = true;
    includeEntryTime_ = true;
    ++serial_;
    return Notify(true);
}

bool Animator::Play(std::string_view stateName, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) {
        Log::Error("Animator on '" + name() + "': no state '" + std::string(stateName) + "'");
        return false;
    }
    const AnimationClip* c = controller_->ClipOfState(s);
    ChangeState(s, c ? std::max(0.0f, normalizedTime) * c->length : 0.0);
    return true;
}

bool Animator::TryTransition() {
    const AnimatorController& ctl = *controller_;
    // Most advances have no trigger set: then only the links that need none are looked at.
    for (const AnimatorController::Link& link : ctl.LinksFrom(state_, triggers_.empty())) {
        const AnimatorTransition& t = ctl.transitions()[static_cast<std::size_t>(link.transition)];
        if (link.from < 0 && link.to == state_ && !t.canTransitionToSelf) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        return ChangeState(link.to, 0);  // one transition per check
    }
    return true;
}

bool Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimationClip* clip = clip_;
    if (!clip || clip->events.empty()) return true;
    // Most advances of a clip that plays once pass none of its events (kept in time order).
    if (!clip->loop && (static_cast<double>(clip->events.front().time) > to ||
                        static_cast<double>(clip->events.back().time) < from ||
                        (!includeFrom && static_cast<double>(clip->events.back().time) == from)))
        return true;
    const std::uint64_t serial = serial_;
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    auto fire = [&](const AnimationEvent& e) {
        // Taken only when an event fires: most advances pass none. The receiver may replace the
        // controller, whose clip this walk reads.
        const std::shared_ptr<const AnimatorController> keep = controller_;
        Ref<Animator> self(this);
        if (!gameObject().SendMessage(e.functionName, e.stringParameter))
            Log::Warning("AnimationEvent '" + e.functionName + "' of clip '" + clip->name + "' on '" +
                         name() + "' has no receiver");
        return self && isActiveAndEnabled() && serial_ == serial;
    };
    if (!clip->loop) {
        for (const AnimationEvent& e : clip->events)
            if (inWindow(e.time) && !fire(e)) return false;
        return true;
    }
    const double length = clip->length;
    const double firstPass = std::floor(from / length);
    // A frame longer than a thousand passes of a clip is a stall, not an animation; skip the surplus.
    const double lastPass = std::min(std::floor(to / length), firstPass + 1000);
    for (double pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : clip->events)
            if (inWindow(e.time + pass * length) && !fire(e)) return false;
    return true;
}

bool Animator::MayTransition() const {
    // With no trigger set only the links without one can fire, and none before its exit time.
    return !triggers_.empty() || normalizedTime() >= earliestExit_;
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0) return;
    if (!entered_ && !ChangeState(state_, time_)) return;
    if (MayTransition() && !TryTransition()) return;
    const double step =
        static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed) * std::max(0.0f, stateSpeed_);
    if (step > 0) {
        const double from = time_;
        SetTime(time_ + step);
        const bool include = includeEntryTime_;
        includeEntryTime_ = false;
        const bool hasEvents = clip_ && !clip_->events.empty();  // most clips have none
        if (hasEvents && !FireEvents(from, time_, include)) return;
    }
    if (MayTransition()) TryTransition();
}

}  // namespace engine
