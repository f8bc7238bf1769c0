#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "engine/ui/ui_event.h"
#include "game/core/singleton.h"
#include "game/ui/dialogs/dialog.h"

namespace Guides {

// The three one-time guides a new player meets on the home screen: the play button on the very first
// home screen, one recruit and then the play button on the first home screen of level 2, and the drag
// that merges two soldiers at level 3. Each answers true when it has taken its turn, so that the screen
// offers no other guide that time.
class GuideManager : public Core::Singleton<GuideManager> {
public:
    static constexpr int RecruitGuideLevel = 2;
    static constexpr int MergeGuideLevel = 3;
    // The kind the first recruits give, which the merge guide prefers to show merging.
    static constexpr int MergeGuideKind = 1;
    static constexpr const char* RecruitTips = "Tap to get more soldiers";
    static constexpr float MirroredHand = 180;

    static GuideManager* Instance() { return Core::Singleton<GuideManager>::Instance(); }

    bool IsShown(const std::string& key) const;
    void SetShown(const std::string& key);

    bool PlayGuide(engine::Transform* clickAtTransform, engine::UIEvent<>* clickEvt);
    bool RecruitGuide(engine::Transform* clickAtTransform1, engine::UIEvent<>* clickEvt1,
                      engine::Transform* clickAtTransform2, engine::UIEvent<>* clickEvt2);
    void DoRecruitGuide(engine::Transform* clickAtTransform, engine::UIEvent<>* clickEvt, std::string tips,
                        Dialogs::Action onComplete);
    bool MergeGuide();

    // The board positions the merge guide drags between: the last two cells in board order whose stacks
    // merge by the board's own rule (same kind, same level, below the cap), of the guided kind when there
    // are such; none when no two stacks on the board merge.
    static std::optional<std::pair<int, int>> MergeGuideCells();

private:
    friend class Core::Singleton<GuideManager>;
    GuideManager() = default;
};

}  // namespace Guides
