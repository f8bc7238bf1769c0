#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/dialogs/board_arrival.h"
#include "game/ui/flow_navigation.h"
#include "game/ui/save_copies.h"

// What the game flow does for the interface below it: the way home and into a battle, the game speed and
// the idle battle; the save's copies for the settings; a collected soldier's flight onto the board. The
// game's wiring provides one of each to every run.

class SceneFlowNavigation : public FlowNavigation {
public:
    void GoToHome() override;
    void GoToGame() override;
    void ChangeTimeSpeed(bool isSpeedUp) override;
    void EnterIdle() override;
    void Retreat() override;
};

class SaveCopyService : public SaveCopies {
public:
    std::optional<std::filesystem::path> Export(std::string& error) override;
    std::filesystem::path Folder() override;
    std::vector<Copy> List() override;
    std::optional<Copy> Check(const std::filesystem::path& file, std::string& error) override;
    void BringBack(const std::filesystem::path& file) override;
};

class BoardArrivalFlight : public Dialogs::BoardArrival {
public:
    bool ToBoard(std::shared_ptr<SoldierData> soldier, engine::Vector3 from, std::function<void()> onLanded) override;
};
