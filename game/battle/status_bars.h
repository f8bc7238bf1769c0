#pragma once

#include "engine/core/engine.h"
#include "engine/core/slot_list.h"
#include "game/battle/soldier_status_bar.h"

// Advances every enabled hit-point bar once a frame (the Late phase, after the hits and LateUpdate). Under
// fire a battle has hundreds of bars shown or trailing, each with its slider, trailing fill and transforms
// apart in memory: the walk asks for those of the bars a few ahead, so that their misses overlap.
class StatusBars : public engine::EngineService {
public:
    explicit StatusBars(engine::Engine& engine);
    ~StatusBars() override;
    static StatusBars& Get();

    void Add(SoldierStatusBar& bar) { bars_.Add(bar); }
    void Remove(SoldierStatusBar& bar) { bars_.Remove(bar); }
    // Every bar that exists counts, enabled or not, so that the list has room for all of them before a hit
    // enables one: the frame of a new peak of bars under fire allocates nothing.
    void Made() { bars_.Reserve(++made_); }
    void Gone() { --made_; }

private:
    void AdvanceAll();

    engine::Engine& engine_;
    int system_ = 0;
    std::size_t made_ = 0;
    engine::SlotList<SoldierStatusBar, &SoldierStatusBar::slot_> bars_;
};
