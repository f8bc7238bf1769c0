/*
 * Turns the two named animation events into calls of the handlers set on the hand, skipping an
 * unset handler and answering false to other names.
 */
#include "game/guides/guide_hand.h"

namespace Guides {

void GuideHand::onAnimClickDown() {
    if (OnHandClickDown) OnHandClickDown();
}

void GuideHand::onAnimClickUp() {
    if (OnHandClickUp) OnHandClickUp();
}

bool GuideHand::ReceiveMessage(const std::string& method, const std::string&) {
    if (method == ClickDownEvent) {
        onAnimClickDown();
        return true;
    }
    if (method == ClickUpEvent) {
        onAnimClickUp();
        return true;
    }
    return false;
}

}  // namespace Guides
