/*
 * Registers what the interface later creates by name: the "UI" sorting layer, the coin and screen
 * templates, and the dialogs' prefabs.
 */
#include "game/ui/interface_content.h"

#include "engine/render/renderer.h"
#include "game/economy/coins/coin_collection_anim.h"
#include "game/economy/coins/misc_asset_loader.h"
#include "game/ui/dialogs/battle_dialog.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/chapter_complete_dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/dialogs/idle_reward_dialog.h"
#include "game/ui/dialogs/import_save_dialog.h"
#include "game/ui/dialogs/loading_dialog.h"
#include "game/ui/dialogs/pause_dialog.h"
#include "game/ui/dialogs/rate_us_dialog.h"
#include "game/ui/dialogs/retreat_dialog.h"
#include "game/ui/dialogs/settings_dialog.h"
#include "game/ui/dialogs/shop_dialog.h"
#include "game/ui/dialogs/tips_dialog.h"
#include "game/ui/screen/game_screen_templates.h"

void InterfaceContent::Register() {
    // The flag outlives the call, so a second Register returns at once. It is set before the work
    // starts, so a call made from within the registrations would return too.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Equal values are taken to mean that "UI" has no layer of its own yet; one that already
    // differs from "Default" is kept.
    if (engine::SortingLayer::GetLayerValueFromName("UI") == engine::SortingLayer::GetLayerValueFromName("Default"))
        engine::SortingLayer::Add("UI");
    CoinCollectionAnim::RegisterTemplates();
    MiscAssetLoader::Register();
    GameScreenTemplates::Register();
    // For the pause, retreat and settings dialogs this only stores a builder under the template
    // folder and the dialog's Name; no dialog is built here.
    Dialogs::BattleDialog::RegisterTemplate();
    Dialogs::GameEndDialog::RegisterTemplate();
    Dialogs::CardDialog::RegisterTemplate();
    Dialogs::TipsDialog::RegisterTemplate();
    Dialogs::RateUsDialog::RegisterTemplate();
    Dialogs::LoadingDialog::RegisterTemplate();
    Dialogs::IdleRewardDialog::RegisterTemplate();
    Dialogs::ShopDialog::RegisterTemplate();
    Dialogs::PauseDialog::RegisterTemplate();
    Dialogs::RetreatDialog::RegisterTemplate();
    Dialogs::SettingsDialog::RegisterTemplate();
    Dialogs::ImportSaveDialog::RegisterTemplate();
    Dialogs::ChapterCompleteDialog::RegisterTemplate();
    Dialogs::CampaignCompleteDialog::RegisterTemplate();
}
