#include "game/play/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/battle/enemy_generator.h"
#include "game/board/battlefield.h"
#include "game/board/generation_soldiers_in_board.h"
#include "game/board/merge_manager.h"
#include "game/board/soldier_place_holder.h"
#include "game/config/db/database_helper.h"
#include "game/config/db/save_transaction.h"
#include "game/config/progression/level_manager.h"
#include "game/economy/recruit/recruit_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/scene_navigation.h"
#include "game/guides/common_guide_dialog.h"
#include "game/guides/drag_guide_dialog.h"
#include "game/guides/guide_manager.h"
#include "game/state/user_data_store.h"
#include "game/ui/dialogs/campaign_complete_dialog.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/dialogs/dialog.h"
#include "game/ui/dialogs/game_end_dialog.h"
#include "game/ui/flow_navigation.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
// A recruit's flight to its cell, and a merge's animation, with a little to spare.
constexpr double kSettleSeconds = 1.0;
constexpr double kLongestBattle = 900;

GameController* Controller() { return engine::SceneManager::FindObjectOfType<GameController>(); }
SoldierStore& Store() { return UserDataStore::Instance()->SoldierStore(); }
int Coins() { return UserDataStore::Instance()->GetCurrencyBalance(CurrencyType::Coins); }

struct Stack {
    int position;
    std::shared_ptr<SoldierData> data;
};

std::vector<Stack> BoardStacks() {
    std::vector<Stack> stacks;
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    const int cells = field ? static_cast<int>(field->GetPlaceHolders().size()) : 0;
    for (int position = 0; position < cells; ++position)
        if (const FightSoldierInfo* placed = Store().GetFightSoldierInfoByPosition(position))
            if (auto data = Store().GetSoldierDataByRecordID(placed->Id)) stacks.push_back({position, data});
    return stacks;
}

// How near a cell is to the enemies' path: the distance on the ground to the nearest road segment.
float RoadDistance(const Game::Battle::Battlefield& field, engine::Vector3 cell) {
    float best = std::numeric_limits<float>::max();
    for (const auto& generator : field.enemyGenerators) {
        if (!generator) continue;
        const std::vector<engine::Vector3>& nodes = generator->RoadNodesPositions();
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            const engine::Vector3 a{nodes[i].x, 0, nodes[i].z}, b{nodes[i + 1].x, 0, nodes[i + 1].z};
            const engine::Vector3 p{cell.x, 0, cell.z};
            const engine::Vector3 ab = b - a;
            const float length2 = engine::Vector3::Dot(ab, ab);
            const float t = length2 > 0 ? std::clamp(engine::Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0;
            best = std::min(best, engine::Vector3::Distance(p, a + ab * t));
        }
    }
    return best;
}
}  // namespace

std::vector<std::string> Autoplay::Strategies() { return {DefaultStrategy}; }

Autoplay::Autoplay(GameSession& session)
    : session_(session), hands_([this] { session_.engine().Step(kFrame); }) {}

void Autoplay::Frames(int count) {
    for (int i = 0; i < count && !engine::Application::quitRequested(); ++i) session_.engine().Step(kFrame);
}

void Autoplay::WaitSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

bool Autoplay::WaitFor(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !done() && !engine::Application::quitRequested(); ++i)
        Frames(1);
    return done();
}

int Autoplay::RecruitsIn(int kind, int lv) {
    // A kind's first level holds 8 recruits of the kind it ascends from (two level-3 stacks), less the
    // levels it starts above 1.
    DatabaseHelper* db = DatabaseHelper::Instance();
    int base = 1;
    for (int current = kind, guard = 0; guard < 16; ++guard) {
        const Soldier* from = nullptr;
        for (const Soldier& s : db->Soldiers())
            if (s.AscensionId == current) from = &s;
        if (!from) break;
        base *= 8 >> std::clamp(from->AscensionLv - 1, 0, 3);
        current = from->Id;
    }
    return base << std::clamp(lv - 1, 0, 20);
}

int Autoplay::ArmyValue() const {
    int value = 0;
    for (const Stack& s : BoardStacks()) value += RecruitsIn(s.data->SoldierId, s.data->Lv);
    return value;
}

bool Autoplay::CollectCards() {
    // A first soldier of a kind shows its card; the player collects it.
    for (int i = 0; i < 8 && Dialogs::Dialog::CheckDialogShowing(Dialogs::CardDialog::Name); ++i) {
        Frames(30);  // the card's entrance
        if (!hands_.Tap("CollectButton", error_)) return false;
        if (!WaitFor([] { return !Dialogs::Dialog::CheckDialogShowing(Dialogs::CardDialog::Name); }, 3)) continue;
        WaitSeconds(kSettleSeconds);
    }
    return true;
}

bool Autoplay::RecruitOnce(bool& recruited) {
    recruited = false;
    const int price = Recruit::RecruitManager::Instance()->CalculatePrice();
    if (Coins() < price || !Game::Battle::GenerationSoldiersInBoard(nullptr).GetEmptyHolder()) return true;
    const int before = Coins();
    if (!hands_.Tap("RecruitEntry", error_)) return false;
    WaitSeconds(kSettleSeconds);
    if (!CollectCards()) return false;
    recruited = Coins() < before;
    return true;
}

bool Autoplay::MergeOnce(bool& merged) {
    merged = false;
    std::vector<Stack> stacks = BoardStacks();
    // The lowest levels first: they are the ones that free cells.
    std::stable_sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) { return a.data->Lv < b.data->Lv; });
    for (std::size_t i = 0; i < stacks.size(); ++i)
        for (std::size_t j = i + 1; j < stacks.size(); ++j) {
            if (!Game::MergeManager::CanMerge(*stacks[i].data, *stacks[j].data)) continue;
            const int count = static_cast<int>(BoardStacks().size());
            if (!hands_.Drag(stacks[j].position, stacks[i].position, error_)) return false;
            WaitSeconds(kSettleSeconds);
            if (!CollectCards()) return false;
            merged = static_cast<int>(BoardStacks().size()) < count;
            return true;
        }
    return true;
}

bool Autoplay::ArrangeByRange() {
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    if (!field) return true;
    // Cells by their distance to the roads; stacks by reach, the strongest first among equals.
    std::vector<std::pair<float, int>> cells;
    for (Game::SoldierPlaceHolder* cell : field->GetPlaceHolders())
        if (cell) cells.push_back({RoadDistance(*field, cell->transform().position()), cell->Position});
    std::sort(cells.begin(), cells.end());
    DatabaseHelper* db = DatabaseHelper::Instance();
    auto reach = [&](const Stack& s) {
        const Soldier* kind = db->GetSoldierById(s.data->SoldierId);
        return kind ? kind->AtkRange : 0.0f;
    };
    std::vector<Stack> stacks = BoardStacks();
    std::stable_sort(stacks.begin(), stacks.end(), [&](const Stack& a, const Stack& b) {
        if (reach(a) != reach(b)) return reach(a) < reach(b);
        return RecruitsIn(a.data->SoldierId, a.data->Lv) > RecruitsIn(b.data->SoldierId, b.data->Lv);
    });
    for (std::size_t k = 0; k < stacks.size() && k < cells.size(); ++k) {
        const int want = cells[k].second;
        // Where the k-th stack stands now (earlier moves may have exchanged it).
        int now = -1;
        for (const Stack& s : BoardStacks())
            if (s.data->Id == stacks[k].data->Id) now = s.position;
        if (now < 0 || now == want) continue;
        if (!hands_.Drag(now, want, error_)) return false;
        WaitSeconds(0.5);
    }
    return true;
}

bool Autoplay::PrepareArmy() {
    for (int round = 0; round < 400; ++round) {
        bool recruited = false, merged = false;
        if (!RecruitOnce(recruited) || !MergeOnce(merged)) return false;
        if (!recruited && !merged) break;
    }
    return ArrangeByRange();
}

bool Autoplay::PlayOnce(double& battleSeconds) {
    GameController* controller = Controller();
    if (!hands_.Tap("PlayButton", error_)) return false;
    if (!WaitFor([&] { return controller->gameState == GameState::Play; }, 10)) {
        error_ = "the battle did not start after the play button";
        return false;
    }
    const double start = engine::Time::time();
    if (!WaitFor([&] { return controller->gameState != GameState::Play; }, kLongestBattle)) {
        error_ = "the battle of level " + std::to_string(LevelManager::Instance()->CurrentLevel()) + " never ended";
        return false;
    }
    battleSeconds = engine::Time::time() - start;
    return true;
}

bool Autoplay::BackHome(bool& won) {
    using Dialogs::Dialog;
    if (!WaitFor([] { return Dialog::CheckDialogShowing(Dialogs::GameEndDialog::Name); }, 5)) {
        error_ = "no level-end dialog";
        return false;
    }
    // What the player is told, which holds at the last level too, where a win does not move on.
    auto* end = dynamic_cast<Dialogs::GameEndDialog*>(Dialog::GetShowingDialog(Dialogs::GameEndDialog::Name));
    won = end && end->dialogContext.IsWin;
    Frames(60);  // the dialog's entrance and the coins' count
    if (!hands_.Tap("ContinueButton", error_)) return false;
    if (!WaitFor([] { return !Dialog::CheckDialogShowing(Dialogs::GameEndDialog::Name); }, 5)) {
        error_ = "the level-end dialog did not close";
        return false;
    }
    // The first win of the last level: the campaign's moment waits for the player.
    if (Dialog::CheckDialogShowing(Dialogs::CampaignCompleteDialog::Name)) {
        Frames(90);  // its entrance, read
        if (!hands_.Tap("CampaignContinueButton", error_)) return false;
        if (!WaitFor([] { return !Dialog::CheckDialogShowing(Dialogs::CampaignCompleteDialog::Name); }, 5)) {
            error_ = "the campaign's moment did not close";
            return false;
        }
    }
    return CloseArrivalDialogs();
}

bool Autoplay::FollowGuides() {
    using Dialogs::Dialog;
    // A guide can lead to the next (the guided recruit to the play button); a few in a row at most.
    for (int guides = 0; guides < 4; ++guides) {
        if (auto* guide = dynamic_cast<Guides::CommonGuideDialog*>(
                Dialog::GetShowingDialog(Guides::CommonGuideDialog::Name))) {
            // What a guide points at is done at once, except the battle: the play button waits for the army.
            engine::Transform* target = guide->dialogContext.GuideTrs.get();
            if (!target || target->gameObject().name() == "PlayButton") return true;
            if (!hands_.Tap(target->gameObject().name(), error_)) return false;
            WaitSeconds(kSettleSeconds);
            if (!CollectCards()) return false;
            continue;
        }
        auto* drag =
            dynamic_cast<Guides::DragGuideDialog*>(Dialog::GetShowingDialog(Guides::DragGuideDialog::Name));
        if (!drag) return true;
        engine::Ref<Guides::DragGuideDialog> shown = drag;
        // The drag the hand shows, started where the hand rests, which is where a touch closes the guide.
        if (const auto cells = Guides::GuideManager::MergeGuideCells()) {
            const engine::Vector3 from = drag->dialogContext.from;
            WaitFor(
                [&] {
                    return !shown || !shown->tempContent ||
                           engine::Vector3::Distance(shown->tempContent->transform().position(), from) <
                               0.01f;
                },
                5);
            if (!hands_.Drag(cells->first, cells->second, error_)) return false;
            WaitSeconds(kSettleSeconds);
            if (!CollectCards()) return false;
        }
        std::string ignored;
        if (shown) hands_.Tap("GuideTouch", ignored);
        return true;
    }
    return true;
}

bool Autoplay::OtherDialogShowing() {
    for (const auto& dialog : Dialogs::Dialog::dialogs())
        if (dialog && dialog->isShowing && !dynamic_cast<Guides::CommonGuideDialog*>(dialog.get()) &&
            !dynamic_cast<Guides::DragGuideDialog*>(dialog.get()))
            return true;
    return false;
}

bool Autoplay::CloseArrivalDialogs() {
    using Dialogs::Dialog;
    // Whatever the home screen opens on arrival (a rating request) is closed as a player would; a guide is
    // followed.
    Frames(45);
    if (!FollowGuides()) return false;
    for (int i = 0; i < 4 && OtherDialogShowing(); ++i) {
        std::string ignored;
        if (!hands_.Tap("Close", ignored)) Dialog::CloseAllDialogs(false);
        Frames(30);
    }
    return true;
}

bool Autoplay::Run(const Options& options, const std::function<void(const LevelResult&)>& onLevel) {
    const std::vector<std::string> known = Strategies();
    if (std::find(known.begin(), known.end(), options.strategy) == known.end()) {
        error_ = "unknown strategy '" + options.strategy + "' (there is: " + DefaultStrategy + ")";
        return false;
    }
    LevelManager* levels = LevelManager::Instance();
    if (options.firstLevel > levels->CurrentLevel()) {
        if (!Db::SaveTransaction::Run("level jump",
                                      [&] { levels->JumpLevelAndGetAllRewards(options.firstLevel, 0); })) {
            error_ = "the jump to level " + std::to_string(options.firstLevel) + " could not be saved: " +
                     Db::SaveTransaction::LastFailure().detail;
            return false;
        }
        FlowNavigation::RequestHome();
    }
    if (!CloseArrivalDialogs()) return false;
    for (int level = levels->CurrentLevel(); level <= options.lastLevel;) {
        LevelResult result;
        result.level = level;
        result.coinsBefore = Coins();
        bool won = false;
        while (!won && result.tries < MaxTries) {
            if (engine::Application::quitRequested()) {
                error_ = "stopped before level " + std::to_string(level) + " was over";
                return false;
            }
            ++result.tries;
            if (!PrepareArmy() || !PlayOnce(result.battleSeconds)) return false;
            // The army that fought, on the board it fought on (the next level's map may differ).
            result.armyValue = ArmyValue();
            if (!BackHome(won)) return false;
        }
        result.outcome = won ? "win" : "wall";
        result.coinsAfter = Coins();
        onLevel(result);
        if (!won) return true;
        // The last level is replayed once reached: the campaign ends there.
        if (levels->CurrentLevel() <= level) return true;
        level = levels->CurrentLevel();
    }
    return true;
}
