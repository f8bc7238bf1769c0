#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/config/db/save_transaction.h"
#include "game/core/events/app_event.h"

// Tells the player, on the game screen, when an action could not be stored ("Progress could not be saved:
// the disk is full."). The action was undone, so the screen already shows what the file holds.
class SaveFailureNotice : public engine::Component {
public:
    static constexpr float Lifetime = 4;

    // The player's words for a failure.
    static std::string Message(const Db::SaveFailure& failure);

protected:
    unsigned FrameHooks() const override { return engine::FrameHook::None; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSaveFailed(Core::Events::AppEvent& event);
};
