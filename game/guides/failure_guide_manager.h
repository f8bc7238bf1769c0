#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/singleton.h"

namespace Guides {

enum class FailureGuideType : std::int32_t { UpgradeHeroes = 0, AdjustFormation = 1, AcquireHeroes = 2 };

// One piece of advice after a lost level; it applies from its chapter and level on.
struct FailureGuideModel {
    std::string detailText;
    FailureGuideType type = FailureGuideType::UpgradeHeroes;
    std::int32_t chapterLimit = 1;
    std::int32_t levelLimit = 1;

    FailureGuideModel() = default;
    FailureGuideModel(FailureGuideType type, std::string detailText, std::int32_t chapterLimit = 1,
                      std::int32_t levelLimit = 1)
        : detailText(std::move(detailText)), type(type), chapterLimit(chapterLimit), levelLimit(levelLimit) {}
    bool operator==(const FailureGuideModel&) const = default;
};

// Chooses the advice the level-end dialog shows after a loss: the catalogue filtered by the player's
// progress, with the first piece ("Enhance your soldiers.") always there while the player is in the
// first chapter.
class FailureGuideManager : public Core::Singleton<FailureGuideManager> {
public:
    static FailureGuideManager* Instance() { return Core::Singleton<FailureGuideManager>::Instance(); }

    // The catalogue, in its order; it never changes.
    const std::vector<FailureGuideModel> configModels;
    // Set when the first-chapter rule chose the advice; only in memory.
    bool IsGuideEnable = false;

    // The advice for a dialog with `num` cells.
    std::vector<FailureGuideModel> GetGuideModels(int num);
    // The first-chapter rule: true when it applies, having made sure `models` holds the first piece.
    bool TryShowGuide(std::vector<FailureGuideModel>& models);
    // Stores "fail_guide" once the first-chapter rule has applied. Nothing calls it yet: it is there for
    // the step that will record that the player took the advice.
    void RecordGuideStatus();

private:
    friend class Core::Singleton<FailureGuideManager>;
    FailureGuideManager();
    const FailureGuideModel* CatalogueModel(FailureGuideType type) const;
};

}  // namespace Guides
