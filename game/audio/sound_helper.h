#pragma once

// The sound effects the game flow plays, by meaning.
struct SoundHelper {
    static void GameWin();   // "victory"
    static void GameFail();  // "defeat"
    // The three steps of the battle-start animation: "battle_start_0" … "battle_start_2"; other indices play
    // nothing.
    static void BattleStart(int index);
    // Button releases are silent in this game.
    static void Button() {}
};
