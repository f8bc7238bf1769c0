#pragma once

#include <filesystem>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class SaveCopyList;

// The launcher's choices for a save that cannot be read, beside trying again and quitting: a new game,
// asked once more ("Your unreadable save stays in …; start over?"), which keeps the unreadable files aside
// and starts afresh; and a saved copy brought back in their place, chosen from the copies found (as the
// settings' import lists them) or dropped on the window. Nothing the player owns is ever deleted.
class RecoveryScreen : public engine::Component {
public:
    // The reason with the ways on; the new game's question; the copies.
    engine::Ref<engine::GameObject> mainStage;
    engine::Ref<engine::GameObject> confirmStage;
    engine::Ref<engine::GameObject> copiesStage;
    engine::Ref<engine::Text> questionText;
    engine::Ref<SaveCopyList> copyList;
    engine::Ref<engine::Text> copyProblemText;

    // "NewGameButton": the question first.
    void OnNewGame();
    // "StartOverButton": the unreadable save's files go into a folder of their own, untouched; then a
    // first start.
    void OnStartOver();
    // "BringBackCopyButton": the copies found.
    void OnBringBackCopy();
    // "KeepSaveButton", "CopiesBackButton": back to the reason.
    void OnBack() { ShowStage(Stage::Main); }
    // A copy chosen in the list or dropped on the window: checked, and when it can be read, the unreadable
    // files kept aside and the copy brought back by a new start; otherwise why not, and nothing changes.
    void BringBack(const std::filesystem::path& file);

    // The three stages under `panel`, which holds the launcher's reason and its first choices in `main`.
    static RecoveryScreen* Build(engine::RectTransform* panel, engine::RectTransform* main);

private:
    enum class Stage { Main, Confirm, Copies };
    void ShowStage(Stage stage);
    // What the files kept aside are told about how they came there.
    static std::string Why(const std::string& what);
};
