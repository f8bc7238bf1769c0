#pragma once

// The sum of the rewards of levels 1 to `levelId`, for the developer's level jump. It belongs to the
// economy, above this layer, which the game's wiring provides to the run's services.
class AllRewardsCalculator {
public:
    virtual ~AllRewardsCalculator() = default;
    virtual int AllRewardsAtLevel(int levelId, float extraRewardPercent) = 0;
};
