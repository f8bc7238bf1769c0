/*
 * One Late-phase callback, registered by the constructor and removed by the destructor, walks the
 * list of enabled bars and advances each entry that is not null.
 */
#include "game/battle/status_bars.h"

StatusBars::StatusBars(engine::Engine& engine)
    : engine_(engine), system_(engine.AddSystem(engine::EnginePhase::Late, [this] { AdvanceAll(); })) {}

StatusBars::~StatusBars() {
    engine_.RemoveSystem(system_);
    // Back to the value of a bar in no list, as bars may outlive this service.
    for (SoldierStatusBar* bar : bars_.items())
        if (bar) bar->slot_ = -1;
}

StatusBars& StatusBars::Get() {
    return engine::Engine::Current().Service<StatusBars>();
}

void StatusBars::AdvanceAll() {
    constexpr std::size_t ahead = 6, near = 3;
    bars_.Compact();
    {
        // A bar that has nothing left to do disables itself, leaving a hole that is closed after the walk.
        const engine::SlotList<SoldierStatusBar, &SoldierStatusBar::slot_>::Walking walking(bars_);
        const std::vector<SoldierStatusBar*>& bars = bars_.items();
        const std::size_t n = bars.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The object is asked for three steps before its parts, because PrefetchParts reads
            // the part pointers out of it.
            if (i + ahead < n && bars[i + ahead]) bars[i + ahead]->Prefetch();
            if (i + near < n && bars[i + near]) bars[i + near]->PrefetchParts();
            if (SoldierStatusBar* bar = bars[i]) bar->Advance();
        }
    }
    bars_.Compact();
}
