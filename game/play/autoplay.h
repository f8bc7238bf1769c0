#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/play/game_session.h"
#include "game/play/player_hands.h"

// Plays the campaign like a simple, patient player, through the real interface and pointer: on the home
// screen it first does what a guide shows (the guided recruit, the guided drag; the guided play button
// once its army is ready), recruits while a recruit is affordable and a cell is free, merges every equal
// pair, and places the stacks where the roads need them (RoadPlacement: each road's share of the level's
// enemy strength); then it presses play, lets the battle run, and continues from the level-end dialog. A
// lost level is played again, up to MaxTries.
class Autoplay {
public:
    static constexpr int MaxTries = 10;
    static constexpr const char* DefaultStrategy = "greedy";

    struct Options {
        int firstLevel = 1, lastLevel = 55;
        std::string strategy = DefaultStrategy;
    };
    struct LevelResult {
        int level = 0;
        std::string outcome;  // "win", or "wall" when MaxTries did not win it
        int tries = 0;
        double battleSeconds = 0;  // game seconds of the last try's battle
        int coinsBefore = 0;       // when the level was first shown
        int coinsAfter = 0;        // after its last try
        int armyValue = 0;         // level-1 recruits merged into the stacks that fought the last try
    };

    // The strategies there are; Run refuses any other.
    static std::vector<std::string> Strategies();

    explicit Autoplay(GameSession& session);

    // Plays the levels in order from the session's home screen; the first level, when it lies ahead, is
    // reached by paying the rewards of the levels before it and spending them as the strategy would.
    // `onLevel` sees each result as it is made. False with `error()` when the game could not be driven
    // (a wall is a result, not an error).
    bool Run(const Options& options, const std::function<void(const LevelResult&)>& onLevel);
    const std::string& error() const { return error_; }

    // Level-1 recruits in a stack of this kind and level (ascensions counted through the kinds' chain).
    static int RecruitsIn(int kind, int lv);

private:
    bool PrepareArmy();
    bool RecruitOnce(bool& recruited);
    bool MergeOnce(bool& merged);
    bool ArrangeForRoads();
    bool PlayOnce(double& battleSeconds);
    // Reads the level-end dialog's outcome and continues from it to the home screen.
    bool BackHome(bool& won);
    // Closes what the home screen opened on arrival and follows a guide; false when the guide's target
    // could not be reached.
    bool CloseArrivalDialogs();
    bool FollowGuides();
    // A dialog other than a guide counts as showing.
    static bool OtherDialogShowing();
    bool CollectCards();
    // Frames until `done`, for at most `maxSeconds` of game time at the fixed frame; whether it came.
    bool WaitFor(const std::function<bool()>& done, double maxSeconds);
    void WaitSeconds(double seconds);
    void Frames(int count);
    int ArmyValue() const;

    GameSession& session_;
    PlayerHands hands_;
    std::string error_;
};
