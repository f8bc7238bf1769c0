#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "game/config/records/level_data.h"

class GeneratorJob;
namespace Game::Battle {
class Battlefield;
}

// The gate of one road: for a level it receives the road's spawn list, and when the level starts it opens
// and releases the waves, one job per wave, the head of the queue advanced every frame.
class EnemyGenerator : public engine::Component {
public:
    EnemyGenerator();
    ~EnemyGenerator() override;

    // The gate, opened by squashing its local y scale to 0; may be absent.
    engine::Ref<engine::Transform> door;
    // Its children, in sibling order, are the road's nodes.
    engine::Ref<engine::Transform> roadContainer;
    engine::Ref<Game::Battle::Battlefield> battlefield;
    // The road's spawn list for this level; absent when the level has none for this road.
    std::shared_ptr<const Spawning> spawning;
    // The waves still spawning; absent before the first launch.
    std::optional<std::deque<std::shared_ptr<GeneratorJob>>> jobQueue;

    // The walking path, built once by Init: each node's world position raised by 0.02.
    const std::vector<engine::Vector3>& RoadNodesPositions() const { return roadNodesPositions_; }
    bool HasRoadNodesPositions() const { return roadNodesBuilt_; }
    // Launched and every wave spawned. A road without a spawn list for this level is launched empty.
    bool GenerationComplete() const { return jobQueue && jobQueue->empty(); }

    // `spawning` is copied; null clears a list left from an earlier level.
    void SetConfig(Game::Battle::Battlefield* battlefield, const Spawning* spawning);
    void Init();
    void Launch();
    void InitJobQueue();
    std::shared_ptr<GeneratorJob> CreateGeneratorJob(const EnemyWave& wave);
    void OpenDoor();
    void Win() { CloseDoor(); }
    void CloseDoor();
    void OnUpdate();
    void SwitchToNextJob();

private:
    std::vector<engine::Vector3> roadNodesPositions_;
    bool roadNodesBuilt_ = false;
    engine::Tween doorTween_;

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
};
