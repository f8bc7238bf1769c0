#pragma once

#include <cstdint>

#include "game/state/single_record_table.h"

// Coins that accrue while the player is away: one row of the table "IdleRewardsManager". Time is the trusted
// server time (SyncData), never the device clock, except for the very first claim time when no trusted
// time is known yet. The rate follows the price of the next recruit; at most 12 hours accrue.
class IdleRewardsManager : public SingleRecordTable<IdleRewardsManager> {
public:
    // The longest stretch that accrues, in seconds.
    static constexpr std::int32_t maxRewardTime = 43200;
    // The chest shows full once more than this share of the longest stretch has passed (6480 seconds).
    static constexpr double AdviseShare = 0.15;

    // The fractional coins left over from the last claim (0 ≤ value < 1 after a claim).
    float coinRemain = 0;
    // Unix seconds of the last claim; 0 means never recorded.
    std::int32_t lastClaimTimestamp = 0;

    // Not stored: the rate now, per minute and per second.
    std::int32_t MinuteCoins = 0;
    float secondsCoins = 0;

    IdleRewardsManager() = default;
    IdleRewardsManager(IdleRewardsManager&&) = default;
    IdleRewardsManager& operator=(IdleRewardsManager&&) = default;

    // The game calls this at start so that the record is loaded and its first claim time set.
    void Init() {}
    void OnInit() override;

    // At the first start (no claim time yet) the claim time becomes now: the trusted time, or the device's
    // time while no trusted time is known. A stored time that is not a real time (below 0) is replaced too.
    void TryRecordOfflineRewardTimeStamp();
    // The rate from the next recruit's price; runs at every reading, so a recruit raises the whole pending
    // amount.
    void CalculateReward();
    // The trusted time is known and more than 6480 seconds have passed since the last claim.
    bool CanAdviseClaim();
    // The coins earned so far (leftover fraction included), read at the trusted time, which goes to
    // `currentTime` (-1 while none is known: then only the leftover fraction counts). A time at or before
    // the last claim adds nothing; more than 12 hours count as 12.
    float GetReward(std::int32_t& currentTime);
    // Pays `coins` truncated, keeps the fraction, and records `currentTimestamp` as the claim time. A time
    // that is not later than the recorded one (no trusted time: -1; a clock that went back) leaves the claim
    // time as it is, so time already counted is never counted twice and unknown time is never recorded.
    // One action: false when it could not be stored, and then nothing was paid.
    bool ClaimRewards(float coins, std::int32_t currentTimestamp);
    // Saves the record.
    void Update();
    // The stretch now accruing began before this run: the game was closed for some of it (a claim time
    // stored by an earlier run). False when it began in this run, at the first start or a claim, so the
    // game has stayed open since and the army earned it fighting.
    bool EarnedWhileAway() const { return !stretchBeganThisRun_; }

private:
    static std::int32_t ServerTime();
    bool stretchBeganThisRun_ = false;
};
MF_RECORD(IdleRewardsManager, MF_FIELD(Id, PrimaryKey), MF_FIELD(coinRemain), MF_FIELD(lastClaimTimestamp));
