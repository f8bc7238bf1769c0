/*
 * Shows the saved copies as a fixed set of buttons. Build makes the widgets once, with empty
 * labels; Refresh must then run to fill them and hide the spare ones. Button i always stands for
 * copies_[i], and a tap goes through Choose to onChoose with that copy's file.
 */
#include "game/ui/widgets/save_copy_list.h"

#include <string>

#include "game/core/services.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/ui_kit.h"
#include "game/ui/widgets/animated_button.h"

void SaveCopyList::Refresh() {
    SaveCopies* source = Core::Services::Get<SaveCopies>();
    copies_ = source ? source->List() : std::vector<SaveCopies::Copy>{};
    // The list is cut to the number of buttons, keeping the first entries.
    if (copies_.size() > static_cast<std::size_t>(MaxListed)) copies_.resize(MaxListed);
    const std::string folder = source ? source->Folder().string() : "";
    if (engine::Text* t = hint.get())
        t->text = LocalizedText::Format(copies_.empty() ? "import_none" : "import_found", folder);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        AnimatedButton* button = buttons[i].get();
        if (!button) continue;
        const bool shown = i < copies_.size();
        button->gameObject().SetActive(shown);
        if (!shown) continue;
        // Inactive objects are searched too, so the label is found even while the whole list is
        // hidden.
        if (auto* label = button->GetComponentInChildren<engine::Text>(/*includeInactive=*/true))
            label->text = copies_[i].summary + "\n" + copies_[i].file.filename().string();
    }
}

void SaveCopyList::Choose(int index) {
    // onChoose gets a reference into copies_, which holds only until the next Refresh replaces the
    // list.
    if (index >= 0 && static_cast<std::size_t>(index) < copies_.size() && onChoose)
        onChoose(copies_[static_cast<std::size_t>(index)].file);
}

SaveCopyList* SaveCopyList::Build(engine::RectTransform* parent, float top) {
    const engine::Color ink(0.27f, 0.17f, 0.42f, 1), quiet(0.45f, 0.35f, 0.55f, 1);
    auto* list = parent->gameObject().AddComponent<SaveCopyList>();
    list->hint = UiKit::Label(UiKit::Node("Hint", parent, {0.5f, 1}, {0, top}, {780, 130}), "", 36,
                              engine::TextAnchor::MiddleCenter, ink, 0);
    for (int i = 0; i < MaxListed; ++i) {
        // Centres are 150 apart and buttons 136 high, leaving gaps of 14. The fourth is centred at
        // top - 600 and ends at top - 668, above the drop hint's upper edge at top - 725.
        AnimatedButton* copy = UiKit::Button("CopyButton" + std::to_string(i), parent, {0.5f, 1},
                                             {0, top - 150.0f - 150.0f * static_cast<float>(i)}, {760, 136}, "ButtonYellow");
        // Two lines (what the copy holds, its file name) and no more: a longer name shrinks instead of
        // wrapping onto a third line the button has no room for.
        UiKit::Label(UiKit::Node("Label", &copy->rectTransform(), {0.5f, 0.5f}, {0, 6}, {700, 2 * 36 * 1.3f}), "", 36);
        // The index is captured by value because i changes with each pass; the copy itself is
        // looked up at the tap.
        copy->onClick().AddListener([list, i] { list->Choose(i); });
        list->buttons.emplace_back(copy);
    }
    UiKit::LocalizedLabel(UiKit::Node("DropHint", parent, {0.5f, 1}, {0, top - 770}, {780, 90}), "import_drop",
                          "Or drop a saved copy (.mfsave) on the window.", 34, engine::TextAnchor::MiddleCenter, quiet, 0);
    return list;
}
