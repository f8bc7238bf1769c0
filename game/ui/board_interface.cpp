#include "game/ui/board_interface.h"

#include <memory>
#include <string>

#include "game/board/generation_soldiers_in_board.h"
#include "game/board/soldier_place_holder.h"
#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/localization/localized_text.h"

namespace {
std::string Localized(const char* key, const char* fallback) {
    std::string text = LocalizedText::Text(key);
    return text.empty() ? fallback : text;
}
}  // namespace

void BoardInterface::Install() {
    Game::SoldierPlaceHolder::AscensionCard() = [](std::shared_ptr<SoldierData> soldier, std::function<void()> onClosed) {
        Dialogs::CardDialog::ShowDialog(std::move(soldier), Localized("new_ascension", "New Ascension!"),
                                        Localized("ok", "OK"), std::move(onClosed));
    };
    Dialogs::CardDialog::ToBoard() = [](std::shared_ptr<SoldierData> soldier, engine::Vector3 from,
                                        std::function<void()> onLanded) {
        return Game::Battle::GenerationSoldiersInBoard(std::move(soldier)).ToBoard(from, std::move(onLanded));
    };
}
