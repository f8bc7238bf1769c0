#include "game/play/autoplay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/battle/enemy_generator.h"
#include "game/battle/game_formula.h"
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
#include "game/play/road_placement.h"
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
// In game seconds; at 60 frames a second this allows about 54,000 steps before a battle is
// reported as never ending.
constexpr double kLongestBattle = 900;

GameController* Controller() { return engine::SceneManager::FindObjectOfType<GameController>(); }
SoldierStore& Store() { return UserDataStore::Instance()->SoldierStore(); }
int Coins() { return UserDataStore::Instance()->GetCurrencyBalance(CurrencyType::Coins); }

// A snapshot of one occupied cell. The position is copied, so it goes stale once a drag moves the
// stack, and callers read the board again after a move.
struct Stack {
    int position;
    std::shared_ptr<SoldierData> data;
};

std::vector<Stack> BoardStacks() {
    std::vector<Stack> stacks;
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    // Without a living battlefield there are no cells to visit, and the board counts as empty.
    const int cells = field ? static_cast<int>(field->GetPlaceHolders().size()) : 0;
    for (int position = 0; position < cells; ++position)
        if (const FightSoldierInfo* placed = Store().GetFightSoldierInfoByPosition(position))
            if (auto data = Store().GetSoldierDataByRecordID(placed->Id)) stacks.push_back({position, data});
    return stacks;
}

// What a stack brings to a road per second: its figures' attack at its level; an area attack hits the
// groups the waves come in, about half as much again.
double StackDamage(const Soldier& kind, int lv) {
    const int units = GameFormula::GetGridUnitCount(lv);
    double speed = kind.AtkSpeed;
    if (lv != 1) speed *= std::pow(1.15, lv - 1);
    const double damage =
        static_cast<double>(units) * GameFormula::BattleSoldierBaseFormula(kind.Atk, units, lv) * speed;
    return kind.AttackType == AttackType::Aoe ? damage * 1.5 : damage;
}

// The roads of the board with the strength of what walks each: hit points times speed (a fast enemy
// spends less time in reach), land and flyers apart.
std::vector<RoadPlacement::Road> RoadsOf(const Game::Battle::Battlefield& field, const LevelData* level,
                                         int levelNumber) {
    std::vector<RoadPlacement::Road> roads;
    DatabaseHelper* db = DatabaseHelper::Instance();
    for (std::size_t i = 0; i < field.enemyGenerators.size(); ++i) {
        RoadPlacement::Road road;
        if (const auto& generator = field.enemyGenerators[i]) road.nodes = generator->RoadNodesPositions();
        if (level)
            for (const Spawning& list : level->Spawnings) {
                if (list.Position != static_cast<int>(i) + 1) continue;
                for (const EnemyWave& wave : list.Waves)
                    for (const EnemyInfo& info : wave.Enemies) {
                        const Enemy* kind = db->GetEnemyById(info.EnemyId);
                        if (!kind) continue;
                        const Enemy made = GameFormula::CreateEnemyData(info, levelNumber);
                        const double strength = static_cast<double>(made.Hp) * made.MoveSpeed;
                        const bool land = kind->MoveType == MoveType::Land;
                        (land ? road.landStrength : road.flyerStrength) += strength;
                    }
            }
        roads.push_back(std::move(road));
    }
    return roads;
}
}  // namespace

std::vector<std::string> Autoplay::Strategies() { return {DefaultStrategy}; }

// The hands step the engine by the same fixed frame as the waits, so gestures and waits share one
// time scale.
Autoplay::Autoplay(GameSession& session)
    : session_(session), hands_([this] { session_.engine().Step(kFrame); }) {}

void Autoplay::Frames(int count) {
    // A quit request is checked before each frame and ends the wait early, so callers can't assume
    // that the full time has passed.
    for (int i = 0; i < count && !engine::Application::quitRequested(); ++i) session_.engine().Step(kFrame);
}

// Rounded to the nearest frame: 0.5 seconds becomes 30 frames.
void Autoplay::WaitSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

bool Autoplay::WaitFor(const std::function<bool()>& done, double maxSeconds) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated once more on return, and must therefore give the same answer when asked twice in a
    // row.
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !done() && !engine::Application::quitRequested(); ++i)
        Frames(1);
    return done();
}

int Autoplay::RecruitsIn(int kind, int lv) {
    // A kind's first level is two level-3 stacks of the kind it ascends from merged: 8 of their level 1,
    // whatever the tier (an ascension always starts the next tier at level 1).
    DatabaseHelper* db = DatabaseHelper::Instance();
    int base = 1;
    for (int current = kind, guard = 0; guard < 16; ++guard) {
        const Soldier* from = nullptr;
        for (const Soldier& s : db->Soldiers())
            if (s.AscensionId == current) from = &s;
        if (!from) break;
        base *= 8;
        current = from->Id;
    }
    return base << std::clamp(lv - 1, 0, 20);
}

int Autoplay::ArmyValue() const {
    int value = 0;
    for (const Stack& s : BoardStacks()) value += RecruitsIn(s.data->SoldierId, s.data->Lv);
    return value;
}

// The loop serves both several cards in a row and a tap that didn't take: a card still showing
// after 3 seconds is tapped again. It runs eight rounds at most. Recruits, merges and guided
// actions all call it afterwards, because a card left open would lie over the next gesture.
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
    // Too few coins or a full board is a normal end of recruiting, so this returns true with
    // nothing recruited.
    if (Coins() < price || !Game::Battle::GenerationSoldiersInBoard(nullptr).GetEmptyHolder()) return true;
    const int before = Coins();
    if (!hands_.Tap("RecruitEntry", error_)) return false;
    WaitSeconds(kSettleSeconds);
    if (!CollectCards()) return false;
    // The drop in coins is the proof that the recruit happened, since a tap that reached the
    // button says nothing about its effect.
    recruited = Coins() < before;
    return true;
}

// Makes at most one merge per call, because the drag changes the board and the snapshot of stacks
// no longer matches it.
bool Autoplay::MergeOnce(bool& merged) {
    merged = false;
    std::vector<Stack> stacks = BoardStacks();
    // The lowest levels first: they are the ones that free cells.
    std::stable_sort(stacks.begin(), stacks.end(), [](const Stack& a, const Stack& b) { return a.data->Lv < b.data->Lv; });
    for (std::size_t i = 0; i < stacks.size(); ++i)
        for (std::size_t j = i + 1; j < stacks.size(); ++j) {
            if (!Game::MergeManager::CanMerge(*stacks[i].data, *stacks[j].data)) continue;
            const int count = static_cast<int>(BoardStacks().size());
            // The later stack in the sorted order is dragged onto the earlier one, so the result
            // is expected on the earlier one's cell.
            if (!hands_.Drag(stacks[j].position, stacks[i].position, error_)) return false;
            WaitSeconds(kSettleSeconds);
            if (!CollectCards()) return false;
            // A merge leaves one stack fewer. If the count is unchanged the drag had no such
            // effect, and reporting false lets PrepareArmy stop instead of trying the same pair
            // forever.
            merged = static_cast<int>(BoardStacks().size()) < count;
            return true;
        }
    return true;
}

bool Autoplay::ArrangeForRoads() {
    Game::Battle::Battlefield* field = Game::Battle::Battlefield::InstanceIfAlive();
    if (!field) return true;
    std::vector<engine::Vector3> cellPlaces;
    std::vector<int> cellPositions;
    for (Game::SoldierPlaceHolder* cell : field->GetPlaceHolders())
        if (cell) {
            cellPlaces.push_back(cell->transform().position());
            cellPositions.push_back(cell->Position);
        }
    LevelManager* levels = LevelManager::Instance();
    const std::shared_ptr<LevelData> level = levels->GetCurrentLevel();
    DatabaseHelper* db = DatabaseHelper::Instance();
    const std::vector<Stack> stacks = BoardStacks();
    std::vector<RoadPlacement::Stack> powers;
    for (const Stack& s : stacks) {
        const Soldier* kind = db->GetSoldierById(s.data->SoldierId);
        powers.push_back(kind ? RoadPlacement::Stack{StackDamage(*kind, s.data->Lv), kind->AtkRange,
                                                     kind->AttackPattern == AttackPattern::Ranged}
                              : RoadPlacement::Stack{});
    }
    const std::vector<int> cells =
        RoadPlacement::Assign(cellPlaces, RoadsOf(*field, level.get(), levels->CurrentLevel()), powers);
    for (std::size_t k = 0; k < stacks.size(); ++k) {
        if (cells[k] < 0) continue;
        const int want = cellPositions[static_cast<std::size_t>(cells[k])];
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
    return ArrangeForRoads();
}

bool Autoplay::PlayOnce(double& battleSeconds) {
    // Looked up once and used through the whole battle without a null check, so the main scene
    // with its controller must be loaded before this is called.
    GameController* controller = Controller();
    if (!hands_.Tap("PlayButton", error_)) return false;
    if (!WaitFor([&] { return controller->gameState == GameState::Play; }, 10)) {
        error_ = "the battle did not start after the play button";
        return false;
    }
    // Taken after the battle state is seen, so the wait after the play button isn't counted.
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
            // A guide for the play button is left open and counts as success. PlayOnce presses
            // that button later, when the army is ready. A guide without a target is left alone
            // too.
            if (!target || target->gameObject().name() == "PlayButton") return true;
            if (!hands_.Tap(target->gameObject().name(), error_)) return false;
            WaitSeconds(kSettleSeconds);
            if (!CollectCards()) return false;
            continue;
        }
        auto* drag =
            dynamic_cast<Guides::DragGuideDialog*>(Dialog::GetShowingDialog(Guides::DragGuideDialog::Name));
        if (!drag) return true;
        // Frames run during the wait and the drag, and the guide may close in them, so it is
        // tested through this reference each time instead of through the raw pointer.
        engine::Ref<Guides::DragGuideDialog> shown = drag;
        // The drag the hand shows, started where the hand rests, which is where a touch closes the guide.
        if (const auto cells = Guides::GuideManager::MergeGuideCells()) {
            const engine::Vector3 from = drag->dialogContext.from;
            // Waits up to 5 seconds for the moving hand to come within 0.01 of its starting point.
            // The result is not used: if the moment doesn't come, the drag is made anyway.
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
        // The closing touch is optional, so its failure goes to a throwaway text and doesn't
        // overwrite the error that Run reports.
        std::string ignored;
        if (shown) hands_.Tap("GuideTouch", ignored);
        return true;
    }
    return true;
}

bool Autoplay::OtherDialogShowing() {
    // Both kinds of guide are left out because FollowGuides deals with them, and one may stay open
    // on purpose until the play button is pressed.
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
    // Up to four dialogs are closed one after another, with half a second between them. If no
    // close button can be tapped, all dialogs are closed from code so the home screen becomes
    // reachable.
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
    // A first level at or behind the current one causes no jump, and play starts from the current
    // level.
    if (options.firstLevel > levels->CurrentLevel()) {
        // The jump runs inside one save transaction, and a failed save ends the run before
        // anything is played.
        if (!Db::SaveTransaction::Run("level jump",
                                      [&] { levels->JumpLevelAndGetAllRewards(options.firstLevel, 0); })) {
            error_ = "the jump to level " + std::to_string(options.firstLevel) + " could not be saved: " +
                     Db::SaveTransaction::LastFailure().detail;
            return false;
        }
        // The home screen is requested anew after the jump, and the dialogs it opens are handled
        // just below.
        FlowNavigation::RequestHome();
    }
    if (!CloseArrivalDialogs()) return false;
    // Starts at the saved level, so when that is already past the last one asked for, nothing is
    // played and the run succeeds.
    for (int level = levels->CurrentLevel(); level <= options.lastLevel;) {
        LevelResult result;
        result.level = level;
        // Read once per level, outside the retry loop, so the difference to the final coins covers
        // all tries.
        result.coinsBefore = Coins();
        bool won = false;
        while (!won && result.tries < MaxTries) {
            if (engine::Application::quitRequested()) {
                error_ = "stopped before level " + std::to_string(level) + " was over";
                return false;
            }
            ++result.tries;
            // The army is prepared again for every try, so coins gained from a lost battle can
            // strengthen the next attempt. The battle time is overwritten and describes the last
            // try.
            if (!PrepareArmy() || !PlayOnce(result.battleSeconds)) return false;
            // The army that fought, on the board it fought on (the next level's map may differ).
            result.armyValue = ArmyValue();
            if (!BackHome(won)) return false;
        }
        result.outcome = won ? "win" : "wall";
        result.coinsAfter = Coins();
        onLevel(result);
        // After MaxTries losses the later levels can't be reached, so the run ends here as a
        // success with the wall already reported.
        if (!won) return true;
        // The last level is replayed once reached: the campaign ends there.
        if (levels->CurrentLevel() <= level) return true;
        // The next level comes from the game's progress and not from adding one here, so the loop
        // follows whatever level the win unlocked.
        level = levels->CurrentLevel();
    }
    return true;
}
