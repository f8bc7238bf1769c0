#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/save_copies.h"

class AnimatedButton;

// The saved copies a player can bring back, as the run's SaveCopies finds them (newest first): a line
// saying where they were looked for, up to four buttons "CopyButton0" to "CopyButton3" ("Level 2-3, 48
// coins" over the file name), and a line saying that a copy can be dropped on the window as well. The
// settings' import and the recovery screen of an unreadable save show the same list.
class SaveCopyList : public engine::Component {
public:
    static constexpr int MaxListed = 4;

    engine::Ref<engine::Text> hint;
    std::vector<engine::Ref<AnimatedButton>> buttons;
    // A listed copy tapped.
    std::function<void(const std::filesystem::path&)> onChoose;

    // Looks again and shows what it found.
    void Refresh();
    const std::vector<SaveCopies::Copy>& copies() const { return copies_; }

    // The list in `parent`, from `top` (its hint's centre, from the parent's top) down over 770 units.
    static SaveCopyList* Build(engine::RectTransform* parent, float top);

private:
    void Choose(int index);
    std::vector<SaveCopies::Copy> copies_;
};
