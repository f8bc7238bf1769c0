/*
 * Shows a soldier's ascension card with title and button text looked up by key, falling back to
 * English when the lookup is empty, and passes the caller's closing action on.
 */
#include "game/ui/board_interface.h"

#include <string>

#include "game/ui/dialogs/card_dialog.h"
#include "game/ui/localization/localized_text.h"

namespace {
std::string Localized(const char* key, const char* fallback) {
    std::string text = LocalizedText::Text(key);
    return text.empty() ? fallback : text;
}
}  // namespace

void BoardInterface::Show(std::shared_ptr<SoldierData> soldier, std::function<void()> onClosed) {
    Dialogs::CardDialog::ShowDialog(std::move(soldier), Localized("new_ascension", "New Ascension!"),
                                    Localized("ok", "OK"), std::move(onClosed));
}
