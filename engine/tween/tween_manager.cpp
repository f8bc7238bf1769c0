/*
 * Owns the tween slots and plays them. Each frame Update walks the top-level tweens and sends each
 * through Advance, which uses up the delay, and GotoFull, which crosses loop ends, renders and
 * fires callbacks; RenderPass then sets a value or has RenderSequence drive the nested tweens.
 * Killing just marks a slot, and Sweep recycles marked slots at the end of Update, so a Slot
 * reference held up the call stack stays valid while callbacks run. Those callbacks may kill the
 * tween being played, which is why killed is tested again so often.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/error_log.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A sequence (or nested tween) that has drawn nothing yet in its current pass.
constexpr double kBefore = -1e30;
// Frame deltas are summed in double; positions this close to a boundary count as on it, so that sixty
// frames of 1/60 s reach a one-second mark exactly.
constexpr double kEps = 1e-6;

TweenManager* current = nullptr;
// Never reset: a handle from an earlier engine must never name a tween of a later one.
std::uint32_t lastSerial = 0;

bool Reached(double at, double position) {
    return position >= at - kEps;
}

TweenValue Add(const TweenValue& a, const TweenValue& b) {
    TweenValue r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = a.v[i] + b.v[i];
    return r;
}

// Interpolates along the shorter arc, flipping b when needed since q and -q are the same rotation.
// For t outside [0, 1], as Back and Elastic give, it carries on past the ends.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Nearly equal rotations have a sine close to 0, so dividing by it is avoided with plain
    // linear weights; normalizing afterwards restores unit length.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        const float theta = std::acos(std::min(d, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

// One hop per jump: 0 at each landing, 1 at the top (the rise eases out and the fall eases in).
float Hop(float jumpsSoFar) {
    // Hop(1.5) has fraction 0.5 and gives 4 * 0.5 * 0.5 = 1, the top; whole numbers give 0.
    const float f = jumpsSoFar - std::floor(jumpsSoFar);
    return 4 * f * (1 - f);
}

// A swing that starts towards the punch and dies out by the end.
float PunchSwing(float t, float swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    // With 2 swings, t = 0.25 gives sin(pi / 2) * 0.75 = 0.75 towards the punch, and t = 0.75
    // gives -0.25, which an elasticity of 0.5 halves to -0.125.
    float w = std::sin(3.14159265358979f * std::max(1.0f, swings) * t) * (1 - t);
    if (w < 0) w *= std::clamp(elasticity, 0.0f, 1.0f);
    return w;
}

// Brings an angle into (-180, 180]: 270 becomes -90, and -180 becomes 180.
float WrapAngle(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

void LogException(const char* where, const char* what) {
    ErrorLog::Caught(std::string("exception in a tween ") + where + ": " + what);
}

}  // namespace

// Serials start at 1, so a default TweenId, whose manager is 0, resolves to nothing.
TweenManager::TweenManager(Engine& engine) : engine_(engine), serial_(++lastSerial) {
    systemId_ = engine_.AddSystem(EnginePhase::Tweens, [this] { Update(); });
    current = this;
}

TweenManager::~TweenManager() {
    // Callbacks are released with the slots, not run; handles go quiet first.
    if (current == this) current = nullptr;
    engine_.RemoveSystem(systemId_);
}

TweenManager& TweenManager::Get() {
    return Engine::Current().Service<TweenManager>();
}

TweenManager* TweenManager::Find() {
    return current;
}

// A killed slot stops resolving at once, although Sweep recycles it later. The generation check
// turns away handles to an earlier tween in a reused slot.
TweenManager::Slot* TweenManager::Resolve(TweenId id) {
    if (id.manager != serial_ || id.index >= slots_.size()) return nullptr;
    Slot& s = *slots_[id.index];
    if (s.generation != id.generation || !s.inUse || s.killed) return nullptr;
    return &s;
}

const TweenManager::Slot* TweenManager::Resolve(TweenId id) const {
    return const_cast<TweenManager*>(this)->Resolve(id);
}

// Takes the slot freed last, or adds one. Slots are held by pointer, so growing slots_ leaves Slot
// references valid when a callback makes new tweens.
std::uint32_t TweenManager::Allocate(TweenKind kind) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Slot>());
    }
    Slot& s = *slots_[index];
    s.inUse = true;
    s.kind = kind;
    s.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad;
    s.rendered = kBefore;
    active_.push_back(index);
    return index;
}

void TweenManager::Recycle(std::uint32_t index) {
    Slot& s = *slots_[index];
    std::vector<SequenceItem> items = std::move(s.items);
    items.clear();  // keeps its capacity for the next sequence in this slot
    const std::uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    s.items = std::move(items);
    free_.push_back(index);
}

void TweenManager::Sweep() {
    // Releasing a slot's callbacks can kill more tweens (their captures' destructors); go on until quiet.
    // The two lists trade their storage back and forth, so a steady state allocates nothing here.
    do {
        std::size_t out = 0;
        // Killed slots leave active_ before they are recycled; a reused index would otherwise be
        // listed twice. Nested tweens leave too, as their sequence drives them.
        for (std::uint32_t index : active_) {
            const Slot& s = *slots_[index];
            if (s.inUse && !s.killed && s.parent == kNone) active_[out++] = index;
        }
        active_.resize(out);
        // Swapped out first, so that kills made by destructors during Recycle go to killed_ and
        // not to the list being walked.
        recycling_.swap(killed_);
        for (std::uint32_t index : recycling_)
            Recycle(index);
        recycling_.clear();
    } while (!killed_.empty());
}

Tweener TweenManager::NewTweener(TweenPlugin plugin, TweenGetter getter, TweenSetter setter,
                                 const TweenValue& end, float duration) {
    const std::uint32_t index = Allocate(TweenKind::Tweener);
    Slot& s = *slots_[index];
    s.plugin = plugin;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    s.end = end;
    s.duration = std::max(0.0f, duration);
    return Tweener(IdOf(index));
}

Sequence TweenManager::NewSequence() {
    return Sequence(IdOf(Allocate(TweenKind::Sequence)));
}

void TweenManager::Update() {
    const double dt = engine_.time().deltaTime;
    const double unscaledDt = engine_.time().unscaledDeltaTime;
    updating_ = true;
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Slot& s = *slots_[index];
        if (!s.inUse || s.killed || s.parent != kNone) continue;
        try {
            // Tested before playing, so a paused or completed tween also dies with its object.
            if (!TargetsAlive(s)) {
                KillSlot(index, true);
                continue;
            }
            if (!s.playing || s.complete) continue;
            const double step = (s.unscaled ? unscaledDt : dt) * s.timeScale;
            if (step > 0) Advance(index, step);
        } catch (const std::exception& e) {
            LogException("update", e.what());
            // An exception from a getter or setter ends the tween, without onKill; one from a
            // callback is already caught in Fire and leaves the tween alive.
            KillSlot(index, false);
        } catch (...) {
            LogException("update", "unknown");
            KillSlot(index, false);
        }
    }
    updating_ = false;
    Sweep();
}

bool TweenManager::TargetsAlive(const Slot& s) const {
    return (!s.hasTarget || s.target.get()) && (!s.hasLink || s.link.get());
}

// Runs one of the slot's callbacks and logs what it throws. While it runs the member is empty, so
// firing the same callback from within does nothing.
void TweenManager::Fire(std::uint32_t index, TweenCallback Slot::*callback) {
    Slot& s = *slots_[index];
    if (!(s.*callback)) return;
    // Called from a moved-out copy, so that a callback that replaces itself does not destroy itself mid-call.
    TweenCallback call = std::move(s.*callback);
    try {
        call();
    } catch (const std::exception& e) {
        LogException("callback", e.what());
    } catch (...) {
        LogException("callback", "unknown");
    }
    if (!(s.*callback)) s.*callback = std::move(call);
}

void TweenManager::Advance(std::uint32_t index, double dt) {
    Slot& s = *slots_[index];
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay - kEps) return;
        // Time left over from the delay goes to the tween: delay 0.5, elapsed 0.4 and dt 0.2 leave
        // 0.1 to play.
        dt = std::max(0.0, s.delayElapsed - s.delay);
        s.delayElapsed = s.delay;
    }
    GotoFull(index, s.position + dt, true);
    Finish(index);
}

void TweenManager::Finish(std::uint32_t index) {
    Slot& s = *slots_[index];
    if (s.complete && s.autoKill && !s.killed) KillSlot(index, true);
}

// Fixes the start, end and change that later renders work from, then fires onStart. started is set
// first, so a Complete or Goto made by onStart does not start the tween again.
void TweenManager::Startup(std::uint32_t index) {
    Slot& s = *slots_[index];
    s.started = true;
    if (s.kind == TweenKind::Tweener) {
        if (!s.fromSet && s.getter && TargetsAlive(s)) s.getter(s.start);
        if (s.relative) {
            // A relative rotation is combined by multiplying quaternions, not by adding
            // components. Punch keeps its end as it is, since ApplyValue already adds it to the
            // start.
            if (s.plugin == TweenPlugin::Slerp) {
                s.end = TweenValueTraits<Quaternion>::Pack(TweenValueTraits<Quaternion>::Unpack(s.start) *
                                                           TweenValueTraits<Quaternion>::Unpack(s.end));
            } else if (s.plugin != TweenPlugin::Punch) {
                s.end = Add(s.start, s.end);
            }
        }
        for (int i = 0; i < 4; ++i) {
            s.change.v[i] = s.end.v[i] - s.start.v[i];
            // From 350 to 10 the difference is -340, which wraps to 20, so the turn goes forward
            // through 360.
            if (s.plugin == TweenPlugin::Euler && i < 3) s.change.v[i] = WrapAngle(s.change.v[i]);
        }
    }
    Fire(index, &Slot::onStart);
}

// Plays forward to a position counted across all loops, finishing each loop in between at its full
// length and firing onStepComplete for it. It cannot go back, since completedLoops just grows
// here; Goto rewinds first. With d = 2 and 3 loops, position 5 finishes loops 0 and 1 and renders
// loop 2 at 1.
void TweenManager::GotoFull(std::uint32_t index, double position, bool internalCallbacks) {
    Slot& s = *slots_[index];
    if (!s.started) {
        Startup(index);
        if (s.killed) return;
    }
    const double d = s.duration;
    const bool endless = s.loops < 0;
    const int loops = endless ? 0 : std::max(1, s.loops);
    position = std::max(position, 0.0);

    auto beginLoop = [&] {
        // Restart and incremental loops start the timeline again; a yoyo turns round where it is.
        if (s.kind == TweenKind::Sequence && s.loopType != LoopType::Yoyo) RewindSequence(index);
    };

    if (d <= 0 && endless) {
        // An empty endless loop plays one loop per advance rather than spinning for ever.
        RenderPass(index, s.completedLoops, 0, internalCallbacks);
        if (s.killed) return;
        ++s.completedLoops;
        Fire(index, &Slot::onUpdate);
        if (s.killed) return;
        Fire(index, &Slot::onStepComplete);
        if (s.killed) return;
        beginLoop();
        return;
    }

    int targetLoop;
    double passPosition;
    bool reachesEnd = false;
    if (d <= 0) {
        targetLoop = loops - 1;
        passPosition = 0;
        position = 0;
        reachesEnd = true;
    } else if (!endless && position >= d * loops - kEps) {
        // Position 6 of 3 loops of 2 s must be the end of loop 2; the floor below would make it
        // the start of a loop 3 that does not exist.
        position = d * loops;
        targetLoop = loops - 1;
        passPosition = d;
        reachesEnd = true;
    } else {
        targetLoop = static_cast<int>(std::floor(position / d));
        passPosition = position - d * targetLoop;
    }

    while (s.completedLoops < targetLoop) {
        RenderPass(index, s.completedLoops, d, internalCallbacks);
        if (s.killed) return;
        ++s.completedLoops;
        Fire(index, &Slot::onStepComplete);
        if (s.killed) return;
        beginLoop();
    }
    RenderPass(index, targetLoop, passPosition, internalCallbacks);
    if (s.killed) return;
    s.position = position;
    Fire(index, &Slot::onUpdate);
    if (s.killed || !reachesEnd) return;
    s.completedLoops = loops;
    s.complete = true;
    Fire(index, &Slot::onStepComplete);
    if (s.killed) return;
    Fire(index, &Slot::onComplete);
}

// In an odd Yoyo loop time runs backwards: at 0.25 of a 1 s pass the timeline is drawn at 0.75.
// The last moment of one loop and the first of the next then draw the same point.
void TweenManager::RenderPass(std::uint32_t index, int loop, double passPosition, bool internalCallbacks) {
    Slot& s = *slots_[index];
    const double d = s.duration;
    const double mapped = s.loopType == LoopType::Yoyo && loop % 2 == 1 ? d - passPosition : passPosition;
    if (s.kind == TweenKind::Tweener) {
        ApplyValue(s, d > 0 ? mapped / d : 1.0, loop);
        return;
    }
    double eased = mapped;
    if (s.ease != Ease::Linear && d > 0)
        eased = Easing::Evaluate(s.ease, static_cast<float>(mapped / d), s.overshoot, s.period) * d;
    RenderSequence(index, eased, internalCallbacks);
}

void TweenManager::ApplyValue(Slot& s, double progress, int loop) {
    if (!s.setter || !TargetsAlive(s)) return;
    const float e = Easing::Evaluate(s.ease, static_cast<float>(progress), s.overshoot, s.period);
    TweenValue v;
    switch (s.plugin) {
        case TweenPlugin::Lerp:
        case TweenPlugin::Euler:
        case TweenPlugin::Jump: {
            // Incremental adds the whole change once per finished loop: start 0, change 10, loop 2
            // and e = 0.5 give 25.
            const float loopsDone = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
            for (int i = 0; i < 4; ++i)
                v.v[i] = s.start.v[i] + s.change.v[i] * (e + loopsDone);
            // Euler is left out, since start plus the wrapped change can differ from end: 350 to
            // 10 finishes at 370.
            if (e == 1 && loopsDone == 0 && s.plugin == TweenPlugin::Lerp) v = s.end;  // exactly, not nearly
            // extra[0] is the height and extra[1] the number of jumps, at least 1. With 2 jumps, e
            // = 0.25 gives Hop(0.5) = 1, the top of the first.
            if (s.plugin == TweenPlugin::Jump) v.v[1] += s.extra[0] * Hop(e * std::max(1.0f, s.extra[1]));
            break;
        }
        case TweenPlugin::Slerp:
            v = TweenValueTraits<Quaternion>::Pack(
                SlerpUnclamped(TweenValueTraits<Quaternion>::Unpack(s.start),
                               TweenValueTraits<Quaternion>::Unpack(s.end), e));
            break;
        case TweenPlugin::Punch: {
            const float w = PunchSwing(e, s.extra[0], s.extra[1]);
            for (int i = 0; i < 4; ++i)
                v.v[i] = s.start.v[i] + s.end.v[i] * w;
            break;
        }
    }
    s.setter(v);
}

// Moves a sequence from the last drawn time to a new one and lets the items crossed on the way
// act, in timeline order going forward and in reverse going back. Besides Yoyo, an ease such as
// Back can send the time backwards.
void TweenManager::RenderSequence(std::uint32_t index, double to, bool internalCallbacks) {
    Slot& s = *slots_[index];
    const double from = s.rendered;
    if (from == to) return;
    s.rendered = to;
    auto fire = [&](SequenceItem& item) {
        if (!internalCallbacks || !item.callback) return;
        try {
            item.callback();
        } catch (const std::exception& e) {
            LogException("sequence callback", e.what());
        } catch (...) {
            LogException("sequence callback", "unknown");
        }
    };
    auto local = [](const SequenceItem& item, double at) {
        const double l = std::clamp(at - item.start, 0.0, item.duration);
        return l >= item.duration - kEps ? item.duration : l;
    };
    // The items cannot change once the sequence has started, so indices stay valid through callbacks.
    if (to > from) {
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (item.child == kNone) {
                // A callback at 1 fires on the step from 0.9 to 1.1 and not on the next one, from
                // 1.1 to 1.3. After a rewind from is kBefore, so a callback at 0 fires too.
                if (Reached(item.start, to) && !Reached(item.start, from)) fire(item);
            } else if (Reached(item.start, to) && !Reached(item.start + item.duration, from)) {
                // An item passed over in one step still gets its end: start 1 and duration 0.5,
                // stepped from 0.9 to 2, is driven once at 0.5. One that had ended by from is left
                // alone.
                DriveChild(item.child, local(item, to), internalCallbacks);
            }
            if (s.killed) return;
        }
    } else {
        for (std::size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& item = s.items[i];
            if (item.child == kNone) {
                if (Reached(item.start, from) && !Reached(item.start, to)) fire(item);
            } else if (Reached(item.start, from) && !Reached(item.start + item.duration, to)) {
                DriveChild(item.child, local(item, to), internalCallbacks);
            }
            if (s.killed) return;
        }
    }
}

// Puts a nested tween at its local time. It gets onStart, onUpdate and onComplete but no
// onStepComplete, because its loops are ignored; internalCallbacks holds back just the callback
// items of sequences.
void TweenManager::DriveChild(std::uint32_t index, double local, bool internalCallbacks) {
    Slot& c = *slots_[index];
    if (c.killed) return;
    if (!c.started) {
        if (!TargetsAlive(c)) return;  // its object is gone: the rest of the sequence plays on without it
        Startup(index);
        if (c.killed) return;
    }
    const double d = c.duration;
    if (c.kind == TweenKind::Tweener) {
        ApplyValue(c, d > 0 ? local / d : 1.0, 0);
        c.rendered = local;
    } else {
        double eased = local;
        if (c.ease != Ease::Linear && d > 0)
            eased = Easing::Evaluate(c.ease, static_cast<float>(local / d), c.overshoot, c.period) * d;
        RenderSequence(index, eased, internalCallbacks);
    }
    if (c.killed) return;
    c.position = local;
    Fire(index, &Slot::onUpdate);
    if (c.killed) return;
    const bool atEnd = local >= d - kEps;
    if (atEnd && !c.complete) {
        c.complete = true;
        Fire(index, &Slot::onComplete);
    } else if (!atEnd) {
        c.complete = false;
    }
}

void TweenManager::RewindSequence(std::uint32_t index) {
    Slot& s = *slots_[index];
    // Latest first, so that where two tweens animate one value the earlier one's start value wins.
    for (std::size_t i = s.items.size(); i-- > 0;)
        if (s.items[i].child != kNone) RewindChild(s.items[i].child);
    // Items at time 0 then count as not yet reached, and their callbacks fire again in the next
    // pass.
    s.rendered = kBefore;
}

void TweenManager::RewindChild(std::uint32_t index) {
    Slot& c = *slots_[index];
    // A child that has not started has nothing to undo. A started one keeps its start values and
    // does not fire onStart again.
    if (!c.started || c.killed) return;
    if (c.kind == TweenKind::Tweener)
        ApplyValue(c, 0, 0);
    else
        RewindSequence(index);
    c.rendered = kBefore;
    c.position = 0;
    c.complete = false;
}

void TweenManager::KillSlot(std::uint32_t index, bool fireOnKill) {
    Slot& s = *slots_[index];
    if (s.killed || !s.inUse) return;
    // Marked before the children and onKill, so that a kill of the same tween from within returns
    // above and the index enters killed_ once.
    s.killed = true;
    killed_.push_back(index);
    for (const SequenceItem& item : s.items)
        if (item.child != kNone) KillSlot(item.child, false);
    if (fireOnKill) Fire(index, &Slot::onKill);
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    Slot& s = *slots_[index];
    if (!s.inUse || s.killed || s.parent != kNone) return;
    // Complete may already have killed the tween through autoKill; KillSlot then returns and
    // onKill runs once.
    if (complete) Complete(index, false);
    KillSlot(index, true);
}

void TweenManager::Complete(std::uint32_t index, bool withCallbacks) {
    Slot& s = *slots_[index];
    if (!s.inUse || s.killed || s.parent != kNone || s.loops < 0 || s.complete) return;
    s.delayElapsed = s.delay;
    GotoFull(index, s.duration * std::max(1, s.loops), withCallbacks);
    Finish(index);
}

// started stays true, so the start values read the first time are used again and onStart is not
// repeated. The tween is left paused; Restart sets it playing afterwards.
void TweenManager::Rewind(std::uint32_t index, bool includeDelay) {
    Slot& s = *slots_[index];
    if (!s.inUse || s.killed || s.parent != kNone) return;
    if (s.started) {
        if (s.kind == TweenKind::Tweener)
            ApplyValue(s, 0, 0);
        else
            RewindSequence(index);
    }
    s.position = 0;
    s.completedLoops = 0;
    s.complete = false;
    s.rendered = kBefore;
    if (includeDelay) s.delayElapsed = 0;
    s.playing = false;
}

void TweenManager::Goto(std::uint32_t index, double seconds, bool andPlay) {
    Slot& s = *slots_[index];
    if (!s.inUse || s.killed || s.parent != kNone) return;
    // GotoFull plays forward alone, so an earlier time is reached from the start: going from 5 to
    // 3 with 2 s loops plays loop 0 again, onStepComplete included.
    if (seconds < s.position || s.complete) Rewind(index, false);
    s.delayElapsed = s.delay;
    GotoFull(index, seconds, false);
    if (s.killed) return;
    s.playing = andPlay;
    Finish(index);
}

void TweenManager::From(std::uint32_t index, const TweenValue* from, bool relative) {
    Slot& s = *slots_[index];
    if (s.kind != TweenKind::Tweener || s.started || s.plugin == TweenPlugin::Jump ||
        s.plugin == TweenPlugin::Punch) {
        Log::Warning("Tween.From: only for a value tween that has not started");
        return;
    }
    if (!s.getter || !s.setter || !TargetsAlive(s)) return;
    TweenValue now;
    s.getter(now);
    if (from) {
        s.start = relative ? Add(now, *from) : *from;
    } else {
        // The ends swap: at 5 with end 10 it plays from 10 to 5, and with a relative end of 3 from
        // 8 to 5. relative is cleared because the end is now a final value, which Startup must not
        // add to.
        s.start = s.relative || relative ? Add(now, s.end) : s.end;
        s.end = now;
        s.relative = false;
    }
    s.fromSet = true;
    s.setter(s.start);
}

bool TweenManager::Editable(std::uint32_t seq, const char* what) {
    const Slot& s = *slots_[seq];
    if (s.kind == TweenKind::Sequence && !s.started && s.parent == kNone) return true;
    Log::Warning(std::string("Sequence.") + what +
                 ": the sequence has started or is nested; nothing changed");
    return false;
}

// Adds a tween to the timeline, keeping items sorted by start. Appending one with delay 0.5 and
// duration 1 to a 2 s sequence sets lastInsert to 2, its start to 2.5 and the length to 3.5.
bool TweenManager::Insert(std::uint32_t seq, double at, std::uint32_t child, bool prepend) {
    if (!Editable(seq, prepend ? "Prepend" : "Insert")) return false;
    Slot& s = *slots_[seq];
    Slot& c = *slots_[child];
    if (child == seq || c.parent != kNone || c.started) {
        Log::Warning("Sequence: a tween can join one sequence, once, before it starts");
        return false;
    }
    // Its delay becomes its place in the timeline; its loops, time scale and clock no longer count.
    const double length = c.delay + c.duration;
    SequenceItem item;
    item.child = child;
    item.duration = c.duration;
    std::vector<SequenceItem>::iterator where;
    // The others make room for delay and duration together. The lower bound puts the new tween
    // ahead of items with the same start, while the upper bound below puts it after them, so
    // tweens inserted at equal starts play in the order added.
    if (prepend) {
        for (SequenceItem& other : s.items)
            other.start += length;
        s.duration += length;
        s.lastInsert = 0;
        item.start = c.delay;
        where = std::lower_bound(s.items.begin(), s.items.end(), item.start,
                                 [](const SequenceItem& a, double t) { return a.start < t; });
    } else {
        at = std::max(0.0, at);
        s.lastInsert = at;
        item.start = at + c.delay;
        s.duration = std::max(s.duration, item.start + c.duration);
        where = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                                 [](double t, const SequenceItem& a) { return t < a.start; });
    }
    s.items.insert(where, std::move(item));
    c.parent = seq;
    c.delay = 0;
    c.delayElapsed = 0;
    return true;
}

// A callback takes no time, so prepending moves nothing; it just goes ahead of other items at 0.
// One placed beyond the end makes the sequence longer.
bool TweenManager::InsertCallback(std::uint32_t seq, double at, TweenCallback callback, bool prepend) {
    if (!Editable(seq, "InsertCallback")) return false;
    Slot& s = *slots_[seq];
    SequenceItem item;
    item.start = prepend ? 0.0 : std::max(0.0, at);
    item.callback = std::move(callback);
    auto where = prepend ? std::lower_bound(s.items.begin(), s.items.end(), item.start,
                                            [](const SequenceItem& a, double t) { return a.start < t; })
                         : std::upper_bound(s.items.begin(), s.items.end(), item.start,
                                            [](double t, const SequenceItem& a) { return t < a.start; });
    s.duration = std::max(s.duration, item.start);
    s.items.insert(where, std::move(item));
    return true;
}

bool TweenManager::Shift(std::uint32_t seq, double seconds) {
    if (!Editable(seq, "PrependInterval")) return false;
    Slot& s = *slots_[seq];
    seconds = std::max(0.0, seconds);
    for (SequenceItem& item : s.items)
        item.start += seconds;
    s.duration += seconds;
    // Moved along with the items, so that Join still lines up with the last tween.
    s.lastInsert += seconds;
    return true;
}

bool TweenManager::Extend(std::uint32_t seq, double seconds) {
    if (!Editable(seq, "AppendInterval")) return false;
    slots_[seq]->duration += std::max(0.0, seconds);
    return true;
}

// Kills the top-level tweens bound to target and returns how many. Nested tweens are passed over,
// even with that target, and null matches nothing. The count is fixed before the walk, so tweens
// made by callbacks on the way are not killed.
int TweenManager::KillByTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        const Slot& s = *slots_[index];
        if (!s.inUse || s.killed || s.parent != kNone || !s.hasTarget || s.target.get() != target) continue;
        Kill(index, complete);
        ++n;
    }
    return n;
}

int TweenManager::CompleteByTarget(const Object* target) {
    if (!target) return 0;
    int n = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        const Slot& s = *slots_[index];
        if (!s.inUse || s.killed || s.parent != kNone || !s.hasTarget || s.target.get() != target) continue;
        // Complete would return without doing anything for these, so they are not counted.
        if (s.loops < 0 || s.complete) continue;
        Complete(index, false);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        const Slot& s = *slots_[index];
        if (!s.inUse || s.killed || s.parent != kNone) continue;
        Kill(index, complete);
        ++n;
    }
    return n;
}

// Counts nested tweens as well, unlike KillAll, which counts a sequence as one.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& s : slots_)
        if (s->inUse && !s->killed) ++n;
    return n;
}

}  // namespace engine
