#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/records/soldier.h"
#include "game/config/records/soldier_data.h"
#include "game/ui/dialogs/dialog.h"

namespace Dialogs {

class CardDialogContext : public DialogContext {
public:
    std::shared_ptr<SoldierData> soldierData;
    std::function<void()> onCloseAction;
    // The card also puts the soldier on the board.
    bool isCreateNewSoldier = false;
    std::optional<std::string> title;
    std::optional<std::string> buttonTxt;
};

// The card of a soldier kind: its head, name and tier stars, under a banner with the card's title.
class CardInfo : public engine::Component {
public:
    static constexpr const char* Template = "UI/Card";
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> soldierIcon;
    engine::Ref<engine::RectTransform> starLayout;

    void Init(const Soldier& soldier, const std::optional<std::string>& title = std::nullopt);
    // The card's parts by name: "Flip" and inside it "Ready", "Hero", "bg", "FX", "BgLight", "StarLayOut";
    // "Banner" beside it.
    engine::Transform* Part(const std::string& path) const;
};

// A card that flies in from the corner, turns over to show a soldier kind and waits for "Collect"; the
// soldier then flies onto the board (when the card brings one) and the card shrinks away. A back request
// is its button (Collect, or the "New Ascension!" card's OK): the soldier is never left uncollected.
class CardDialog : public ContextDialog<CardDialogContext> {
public:
    static constexpr const char* Name = "CardDialog";

    std::string_view DefaultFocus() const override { return "CollectButton"; }

    engine::Ref<CardInfo> card;
    engine::Ref<CardInfo> cardInfo;
    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    engine::Ref<engine::CanvasGroup> collectCanvasGroup;
    engine::Ref<engine::Text> buttonTxt;
    engine::Sequence cardTween;

    static void ShowDialog(std::shared_ptr<SoldierData> soldier, bool isCreateNewSoldier = true,
                           std::function<void()> onCloseAction = {});
    static void ShowDialog(std::shared_ptr<SoldierData> soldier, const std::string& title, const std::string& buttonTxt,
                           std::function<void()> onCloseAction = {});

    using Dialog::Show;
    void Show() override;
    bool HandleBackEvent() override {
        OnCollectClick();
        return true;
    }
    void CloseSound() override {}

    void Init();
    void OnCollectClick();

    static void RegisterTemplate();

private:
    void PlayCardAnimation();
    void PlayCloseAnimation();
    bool collected = false;
};

}  // namespace Dialogs
