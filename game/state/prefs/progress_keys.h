#pragma once

#include <array>
#include <string_view>

// The key-value entries that belong to the player's progress. Once the database is open they live in a
// table of it (KVStorage::AttachProgressTable), so that they commit together with the action that changes
// them: a recruit's count with its coins and its soldier.
namespace ProgressKeys {

// Recruits made so far, the free ones included (drives the price).
inline constexpr const char* TotalRecruitNum = "total_recruit_num";
// The starting recruits are still to be given.
inline constexpr const char* RecruitInit = "recruit_init";
// The last level has been won once: the campaign is finished and its moment was shown (1).
inline constexpr const char* CampaignComplete = "campaign_complete";

inline constexpr std::array<const char*, 3> All = {TotalRecruitNum, RecruitInit, CampaignComplete};

inline bool Contains(std::string_view key) {
    for (const char* k : All)
        if (key == k) return true;
    return false;
}

}  // namespace ProgressKeys
