#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine {

enum class TweenKind : std::uint8_t { Tweener, Sequence };

// How a tweener turns its eased progress into a value.
enum class TweenPlugin : std::uint8_t {
    Lerp,   // start + change × progress, per component
    Euler,  // as Lerp; the change of each angle is taken the short way at the start (RotateMode::Fast)
    Slerp,  // quaternions, spherical
    Jump,   // x and z as Lerp; y as Lerp plus a hop of `extra[0]` per jump, `extra[1]` jumps
    Punch,  // start + end × a decaying swing: `extra[0]` swings, back swings scaled by `extra[1]`
};

using TweenGetter = InlineFunction<void(TweenValue&)>;
using TweenSetter = InlineFunction<void(const TweenValue&)>;

// The engine's tweens: a pool of recycled slots, advanced in the Tweens phase of every frame. Made on
// first use (one per engine) through Tweens::*; game code does not talk to it directly.
class TweenManager final : public EngineService {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    // The running engine's manager (made if there is none yet); throws when no engine runs.
    static TweenManager& Get();
    // The running engine's manager if it has one, else null. Handles use this so that they are safe
    // calls after their engine (or their tween) is gone.
    static TweenManager* Find();

    Tweener NewTweener(TweenPlugin plugin, TweenGetter getter, TweenSetter setter, const TweenValue& end,
                       float duration);
    Sequence NewSequence();

    // Kills (or completes) the top-level tweens bound to `target`; returns how many.
    int KillByTarget(const Object* target, bool complete);
    int CompleteByTarget(const Object* target);
    int KillAll(bool complete);
    // Live tweens, nested ones included.
    int ActiveCount() const;
    // Slots made so far (live and recycled): the pool's size.
    int PoolSize() const { return static_cast<int>(slots_.size()); }

    void Update();

    struct SequenceItem {
        double start = 0;
        double duration = 0;
        std::uint32_t child = kNone;  // a nested tween, else a callback
        TweenCallback callback;
    };

    struct Slot {
        std::uint32_t generation = 1;
        bool inUse = false;
        bool killed = false;
        TweenKind kind = TweenKind::Tweener;
        std::uint32_t parent = kNone;

        double duration = 0, delay = 0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        float overshoot = Easing::DefaultOvershoot, period = 0;
        float timeScale = 1;
        bool unscaled = false, autoKill = true, relative = false, fromSet = false, playing = true;
        bool hasTarget = false, hasLink = false;
        Ref<Object> target, link;

        double delayElapsed = 0, position = 0;
        int completedLoops = 0;
        bool started = false, complete = false;
        double rendered = 0;  // last loop-local position drawn (sequences and nested tweens); kBefore: none

        TweenPlugin plugin = TweenPlugin::Lerp;
        TweenValue start, end, change;
        float extra[2] = {0, 0};
        TweenGetter getter;
        TweenSetter setter;

        std::vector<SequenceItem> items;  // by start time; ties in the order they were added
        double lastInsert = 0;

        TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    };

    // The live slot a handle names, or null.
    Slot* Resolve(TweenId id);
    const Slot* Resolve(TweenId id) const;
    TweenId IdOf(std::uint32_t index) const { return {serial_, index, slots_[index]->generation}; }

    // Controls (see Tween).
    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index, bool withCallbacks);
    void Rewind(std::uint32_t index, bool includeDelay);
    void Goto(std::uint32_t index, double seconds, bool andPlay);
    void From(std::uint32_t index, const TweenValue* from, bool relative);
    bool Insert(std::uint32_t seq, double at, std::uint32_t child, bool prepend);
    bool InsertCallback(std::uint32_t seq, double at, TweenCallback callback, bool prepend);
    bool Shift(std::uint32_t seq, double seconds);   // PrependInterval
    bool Extend(std::uint32_t seq, double seconds);  // AppendInterval

private:
    std::uint32_t Allocate(TweenKind kind);
    void Recycle(std::uint32_t index);
    void Sweep();
    bool Editable(std::uint32_t seq, const char* what);

    void Advance(std::uint32_t index, double dt);
    void GotoFull(std::uint32_t index, double position, bool internalCallbacks);
    void Finish(std::uint32_t index);
    void Startup(std::uint32_t index);
    void RenderPass(std::uint32_t index, int loop, double passPosition, bool internalCallbacks);
    void ApplyValue(Slot& slot, double progress, int loop);
    void RenderSequence(std::uint32_t index, double to, bool internalCallbacks);
    void DriveChild(std::uint32_t index, double local, bool internalCallbacks);
    void RewindSequence(std::uint32_t index);
    void RewindChild(std::uint32_t index);
    void KillSlot(std::uint32_t index, bool fireOnKill);
    bool TargetsAlive(const Slot& slot) const;
    void Fire(std::uint32_t index, TweenCallback Slot::*callback);

    Engine& engine_;
    int systemId_ = 0;
    std::uint32_t serial_;
    std::vector<std::unique_ptr<Slot>> slots_;  // stable addresses: callbacks may add tweens mid-update
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // top-level tweens in the order they were made
    std::vector<std::uint32_t> killed_;  // to recycle at the next sweep
    std::vector<std::uint32_t> recycling_;
    bool updating_ = false;
};

}  // namespace engine
