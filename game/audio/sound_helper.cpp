/*
 * Turns game events into sound names and hands them to AudioController, which applies the player's
 * sound option.
 */
#include "game/audio/sound_helper.h"

#include <string>

#include "game/audio/audio_controller.h"

void SoundHelper::GameWin() { AudioController::Instance()->PlaySound("victory"); }
void SoundHelper::GameFail() { AudioController::Instance()->PlaySound("defeat"); }

void SoundHelper::BattleStart(int index) {
    if (index < 0 || index > 2) return;
    AudioController::Instance()->PlaySound("battle_start_" + std::to_string(index));
}
