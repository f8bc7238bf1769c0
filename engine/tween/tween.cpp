/*
 * Turns calls on handles into work on the manager's slots. Each call looks its TweenId up afresh
 * and does nothing, or returns zero, false or null, when the tween is gone. Plain settings and
 * flags are read from or written to the slot here, while whatever moves time, kills or edits a
 * timeline goes on to TweenManager by slot index. That index is good because the lookup has just
 * checked the generation.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

struct Found {
    TweenManager* manager = nullptr;
    TweenManager::Slot* slot = nullptr;
    explicit operator bool() const { return slot != nullptr; }
};

Found Lookup(TweenId id) {
    TweenManager* m = TweenManager::Find();
    if (!m) return {};
    return {m, m->Resolve(id)};
}

}  // namespace

bool Tween::IsActive() const {
    return static_cast<bool>(Lookup(id_));
}

// A tween still waiting out its delay counts as playing, because just the flags are looked at.
bool Tween::IsPlaying() const {
    Found f = Lookup(id_);
    return f && f.slot->parent == TweenManager::kNone && f.slot->playing && !f.slot->complete;
}

bool Tween::IsComplete() const {
    Found f = Lookup(id_);
    return f && f.slot->complete;
}

bool Tween::IsNested() const {
    Found f = Lookup(id_);
    return f && f.slot->parent != TweenManager::kNone;
}

bool Tween::IsSequence() const {
    Found f = Lookup(id_);
    return f && f.slot->kind == TweenKind::Sequence;
}

float Tween::Duration(bool includeLoops) const {
    Found f = Lookup(id_);
    if (!f) return 0;
    if (!includeLoops || f.slot->parent != TweenManager::kNone) return static_cast<float>(f.slot->duration);
    if (f.slot->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(f.slot->duration * std::max(1, f.slot->loops));
}

float Tween::Elapsed(bool includeLoops) const {
    Found f = Lookup(id_);
    if (!f) return 0;
    const double p = f.slot->position;
    if (includeLoops || f.slot->duration <= 0) return static_cast<float>(p);
    // On completion completedLoops already counts the last loop, so the subtraction below would
    // give 0: 3 loops of 2 s end at position 6, and 6 - 2 * 3 is 0. Midway, position 5 with 2
    // loops done gives 1.
    if (f.slot->complete) return static_cast<float>(f.slot->duration);
    return static_cast<float>(p - f.slot->duration * f.slot->completedLoops);
}

int Tween::CompletedLoops() const {
    Found f = Lookup(id_);
    return f ? f.slot->completedLoops : 0;
}

int Tween::Loops() const {
    Found f = Lookup(id_);
    return f ? f.slot->loops : 0;
}

float Tween::Delay() const {
    Found f = Lookup(id_);
    return f ? static_cast<float>(f.slot->delay) : 0;
}

float Tween::timeScale() const {
    Found f = Lookup(id_);
    return f ? f.slot->timeScale : 0;
}

Object* Tween::target() const {
    Found f = Lookup(id_);
    return f ? f.slot->target.get() : nullptr;
}

void Tween::Kill(bool complete) {
    if (Found f = Lookup(id_)) f.manager->Kill(id_.index, complete);
}

void Tween::Complete(bool withCallbacks) {
    if (Found f = Lookup(id_)) f.manager->Complete(id_.index, withCallbacks);
}

void Tween::Pause() {
    if (Found f = Lookup(id_)) f.slot->playing = false;
}

void Tween::Play() {
    if (Found f = Lookup(id_)) f.slot->playing = true;
}

void Tween::TogglePause() {
    if (Found f = Lookup(id_)) f.slot->playing = !f.slot->playing;
}

void Tween::Restart(bool includeDelay) {
    Found f = Lookup(id_);
    // Checked here as well as in the manager's Rewind, so that playing stays untouched on a nested
    // tween.
    if (!f || f.slot->parent != TweenManager::kNone) return;
    f.manager->Rewind(id_.index, includeDelay);
    f.slot->playing = true;
}

void Tween::Rewind(bool includeDelay) {
    if (Found f = Lookup(id_)) f.manager->Rewind(id_.index, includeDelay);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (Found f = Lookup(id_)) f.manager->Goto(id_.index, seconds, andPlay);
}

namespace detail {

void SetEase(TweenId id, Ease ease, float overshootOrAmplitude, float period) {
    if (Found f = Lookup(id)) {
        f.slot->ease = ease;
        f.slot->overshoot = overshootOrAmplitude;
        f.slot->period = period;
    }
}

void SetDelay(TweenId id, float seconds) {
    // Refused once nested, as Insert has already built the delay into the item's start time and
    // cleared it.
    if (Found f = Lookup(id); f && f.slot->parent == TweenManager::kNone)
        f.slot->delay = std::max(0.0f, seconds);
}

void SetLoops(TweenId id, int loops, LoopType type) {
    if (Found f = Lookup(id)) {
        // Any negative count becomes -1, the endless mark, and 0 becomes 1, so the slot holds -1
        // or at least 1.
        f.slot->loops = loops < 0 ? -1 : std::max(1, loops);
        f.slot->loopType = type;
    }
}

void SetUpdate(TweenId id, bool unscaled) {
    if (Found f = Lookup(id)) f.slot->unscaled = unscaled;
}

void SetAutoKill(TweenId id, bool autoKill) {
    if (Found f = Lookup(id)) f.slot->autoKill = autoKill;
}

void SetTarget(TweenId id, Object* target) {
    if (Found f = Lookup(id)) {
        f.slot->target = Ref<Object>(target);
        // Kept apart from the reference, which reads null both when nothing was bound and when the
        // object was destroyed; TargetsAlive needs to tell the two apart.
        f.slot->hasTarget = target != nullptr;
    }
}

void SetLink(TweenId id, Object* link) {
    if (Found f = Lookup(id)) {
        f.slot->link = Ref<Object>(link);
        f.slot->hasLink = link != nullptr;
    }
}

void SetTimeScale(TweenId id, float scale) {
    // A negative scale becomes 0, which freezes the tween, since Update advances it by positive
    // steps alone.
    if (Found f = Lookup(id)) f.slot->timeScale = std::max(0.0f, scale);
}

// The new callback replaces the old one of that kind. This also works from inside the running
// callback, because Fire has moved that one out of the slot.
void SetCallback(TweenId id, CallbackKind kind, TweenCallback callback) {
    Found f = Lookup(id);
    if (!f) return;
    TweenManager::Slot& s = *f.slot;
    switch (kind) {
        case CallbackKind::Start:
            s.onStart = std::move(callback);
            break;
        case CallbackKind::Update:
            s.onUpdate = std::move(callback);
            break;
        case CallbackKind::StepComplete:
            s.onStepComplete = std::move(callback);
            break;
        case CallbackKind::Complete:
            s.onComplete = std::move(callback);
            break;
        case CallbackKind::Kill:
            s.onKill = std::move(callback);
            break;
    }
}

void SetRelative(TweenId id, bool relative) {
    // Startup reads this flag once to work out the end value, so a later change could not take
    // effect.
    if (Found f = Lookup(id); f && !f.slot->started) f.slot->relative = relative;
}

void From(TweenId id, bool relative) {
    if (Found f = Lookup(id)) f.manager->From(id.index, nullptr, relative);
}

void FromValue(TweenId id, const TweenValue& from, bool relative) {
    if (Found f = Lookup(id)) f.manager->From(id.index, &from, relative);
}

}  // namespace detail

// Passes the current length as the start time, and the tween's own delay comes on top: a tween
// with a 0.5 s delay appended to a 2 s sequence begins at 2.5.
Sequence Sequence::Append(const Tween& tween) {
    Found s = Lookup(id_), t = Lookup(tween.id());
    if (s && t) s.manager->Insert(id_.index, s.slot->duration, tween.id().index, false);
    return *this;
}

// lastInsert is the time the last tween was added at, before its delay, so a joined tween does not
// wait for that delay.
Sequence Sequence::Join(const Tween& tween) {
    Found s = Lookup(id_), t = Lookup(tween.id());
    if (s && t) s.manager->Insert(id_.index, s.slot->lastInsert, tween.id().index, false);
    return *this;
}

Sequence Sequence::Insert(float seconds, const Tween& tween) {
    Found s = Lookup(id_), t = Lookup(tween.id());
    if (s && t) s.manager->Insert(id_.index, seconds, tween.id().index, false);
    return *this;
}

Sequence Sequence::Prepend(const Tween& tween) {
    Found s = Lookup(id_), t = Lookup(tween.id());
    if (s && t) s.manager->Insert(id_.index, 0, tween.id().index, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (Found s = Lookup(id_)) s.manager->Extend(id_.index, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    if (Found s = Lookup(id_)) s.manager->Shift(id_.index, seconds);
    return *this;
}

// Leaves lastInsert alone, so a Join after a callback still pairs with the last tween.
Sequence Sequence::AppendCallback(TweenCallback callback) {
    if (Found s = Lookup(id_))
        s.manager->InsertCallback(id_.index, s.slot->duration, std::move(callback), false);
    return *this;
}

Sequence Sequence::InsertCallback(float seconds, TweenCallback callback) {
    if (Found s = Lookup(id_)) s.manager->InsertCallback(id_.index, seconds, std::move(callback), false);
    return *this;
}

Sequence Sequence::PrependCallback(TweenCallback callback) {
    if (Found s = Lookup(id_)) s.manager->InsertCallback(id_.index, 0, std::move(callback), true);
    return *this;
}

}  // namespace engine
