#pragma once

#include <cstdint>

#include "engine/tween/ease.h"
#include "engine/tween/inline_function.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Object;

// How a looping tween starts its next loop: from the start again, backwards, or (plain tweens only) from
// where the last loop ended, adding the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

// Euler rotation tweens: the shortest way to the end angles (each axis turns at most 180°), or exactly the
// difference between the angles as given.
enum class RotateMode { Fast, FastBeyond360 };

// Callbacks allocate nothing when they capture up to a few pointers (or hold a std::function).
using TweenCallback = InlineFunction<void()>;

// Names one tween of the running engine. Slots are recycled; the generation tells a handle's tween from a
// later tween in the same slot, and the manager serial a tween of an earlier engine.
struct TweenId {
    std::uint32_t manager = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const TweenId&, const TweenId&) = default;
};

// A handle to a tween or sequence. Handles are cheap values; once the tween is killed (or killed itself on
// completion) the handle tests false and every call on it does nothing, even after the engine is gone.
//
// Timing: a tween advances in the engine's Tweens phase of every frame, by the frame's scaled delta (or the
// unscaled one after SetUpdate(true)) times its own time scale, starting with the frame in which it was
// made (tweens made during the tween update itself start with the next frame). Its start value is read
// when it starts, after its delay. A complete tween kills itself unless SetAutoKill(false).
//
// A tween nested in a sequence is driven only by that sequence: its own delay becomes its place in the
// sequence, and its loops, time scale and update clock are ignored; the controls below (Kill, Complete,
// Pause, Play, Restart, Goto) do nothing on it.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    // Alive: neither killed nor killed itself.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsNested() const;
    bool IsSequence() const;
    // Seconds of one loop (includeLoops: of all loops; infinity for endless loops); 0 for a dead tween.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the start, delay excluded (includeLoops: across loops).
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    float timeScale() const;
    // The object the tween was bound to (null when none or destroyed).
    Object* target() const;

    // Stops the tween for good; with `complete`, completes it first (which does nothing on endless loops).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop: the end value is set and OnComplete runs (then the tween kills
    // itself unless told to stay). Nothing on a tween that loops endlessly. A sequence's own callbacks on
    // the way run only `withCallbacks`; its nested tweens' callbacks run either way.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing from the start (a complete tween kept by SetAutoKill(false) too).
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    // To `seconds` after the start (across loops), running no sequence callbacks on the way.
    void Goto(float seconds, bool andPlay = false);

    TweenId id() const { return id_; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }

protected:
    TweenId id_;
};

namespace detail {
// The settings shared by tweens and sequences, applied to the tween a handle names (nothing for a dead one).
void SetEase(TweenId id, Ease ease, float overshootOrAmplitude, float period);
void SetDelay(TweenId id, float seconds);
void SetLoops(TweenId id, int loops, LoopType type);
void SetUpdate(TweenId id, bool unscaled);
void SetAutoKill(TweenId id, bool autoKill);
void SetTarget(TweenId id, Object* target);
void SetLink(TweenId id, Object* link);
void SetTimeScale(TweenId id, float scale);
enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenId id, CallbackKind kind, TweenCallback callback);
}  // namespace detail

// The chainable settings: each returns the handle again, so `Tweens::DOScale(t, 1, 0.5f).SetEase(...)`.
template <class Self>
class TweenSettings : public Tween {
public:
    using Tween::Tween;

    // The curve parameters are explained at Easing::Evaluate; SetEase(ease) restores their defaults.
    Self SetEase(Ease ease) { return Set(detail::SetEase, ease, Easing::DefaultOvershoot, 0.0f); }
    Self SetEase(Ease ease, float overshoot) { return Set(detail::SetEase, ease, overshoot, 0.0f); }
    Self SetEase(Ease ease, float amplitude, float period) {
        return Set(detail::SetEase, ease, amplitude, period);
    }
    // Before the start (a sequence: before the whole sequence, once, not per loop).
    Self SetDelay(float seconds) { return Set(detail::SetDelay, seconds); }
    // `loops` -1 loops without end; 0 counts as 1.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) { return Set(detail::SetLoops, loops, type); }
    // true: runs on unscaled real time, so it plays on while the game is paused.
    Self SetUpdate(bool unscaled) { return Set(detail::SetUpdate, unscaled); }
    Self SetAutoKill(bool autoKill) { return Set(detail::SetAutoKill, autoKill); }
    // The object the tween works on: it dies with it, and Tweens::DOKill(target) finds it.
    Self SetTarget(Object* target) { return Set(detail::SetTarget, target); }
    // An object the tween dies with, besides its target.
    Self SetLink(Object* link) { return Set(detail::SetLink, link); }
    // Its own speed factor (1 normal, 2 twice as fast).
    Self SetTimeScale(float scale) { return Set(detail::SetTimeScale, scale); }
    Self OnStart(TweenCallback c) {
        return Set(detail::SetCallback, detail::CallbackKind::Start, std::move(c));
    }
    Self OnUpdate(TweenCallback c) {
        return Set(detail::SetCallback, detail::CallbackKind::Update, std::move(c));
    }
    Self OnStepComplete(TweenCallback c) {
        return Set(detail::SetCallback, detail::CallbackKind::StepComplete, std::move(c));
    }
    Self OnComplete(TweenCallback c) {
        return Set(detail::SetCallback, detail::CallbackKind::Complete, std::move(c));
    }
    Self OnKill(TweenCallback c) {
        return Set(detail::SetCallback, detail::CallbackKind::Kill, std::move(c));
    }

private:
    template <class F, class... A>
    Self Set(F f, A&&... args) {
        f(id_, std::forward<A>(args)...);
        return static_cast<Self&>(*this);
    }
};

namespace detail {
void SetRelative(TweenId id, bool relative);
void From(TweenId id, bool relative);
void FromValue(TweenId id, const TweenValue& from, bool relative);
}  // namespace detail

// A tween of one value from its start to an end value.
class Tweener : public TweenSettings<Tweener> {
public:
    using TweenSettings::TweenSettings;

    // The end value is taken as an offset from the start value.
    Tweener SetRelative(bool relative = true) {
        detail::SetRelative(id_, relative);
        return *this;
    }
    // Plays the other way: the value is set to the end value now and tweens back to its current value
    // (with `relative`, the end value is an offset from the current one).
    Tweener From(bool relative = false) {
        detail::From(id_, relative);
        return *this;
    }
    // Plays from `from` (set now) to the end value.
    template <class T>
    Tweener From(const T& from, bool relative = false) {
        detail::FromValue(id_, TweenValueTraits<T>::Pack(from), relative);
        return *this;
    }
};

// A timeline of tweens, intervals and callbacks, played as one tween (its default ease is Linear).
// It is built before it starts; changes to a sequence that has started, or that is nested, are refused.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // At the end of the timeline.
    Sequence Append(const Tween& tween);
    // At the start time of the tween added last (so it plays together with it).
    Sequence Join(const Tween& tween);
    // At `seconds` from the start; the sequence grows if the tween ends after its end.
    Sequence Insert(float seconds, const Tween& tween);
    // At the start, moving everything else later by the tween's length.
    Sequence Prepend(const Tween& tween);
    Sequence AppendInterval(float seconds);
    Sequence PrependInterval(float seconds);
    Sequence AppendCallback(TweenCallback callback);
    Sequence InsertCallback(float seconds, TweenCallback callback);
    Sequence PrependCallback(TweenCallback callback);
};

}  // namespace engine
