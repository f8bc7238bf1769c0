/*
 * Picks the slots for a stack of a given size and turns a slot into a world position within the
 * cell. The small layouts are symmetric about the middle slot, so a stack stands centred.
 */
#include "game/board/line_up.h"

#include "game/config/records/minor_records.h"

namespace Game {

std::vector<int> LineUp::GetLineUpByNum(int num) {
    switch (num) {
        case 1:
            return {4};
        case 2:
            return {3, 5};
        case 3:
            return {3, 4, 5};
        case 4:
            return {0, 2, 6, 8};
        case 5:
            return {1, 3, 4, 5, 7};
        case 6:
            return {0, 1, 2, 6, 7, 8};
        case 7:
            return {0, 2, 3, 4, 5, 6, 8};
        case 9:
            return {0, 1, 2, 3, 4, 5, 6, 7, 8};
        default:
            break;
    }
    // A count of 8 gets the slots 0 to 7.
    std::vector<int> slots;
    for (int k = 0; k < num; ++k)
        slots.push_back(k);
    return slots;
}

float LineUp::SlotWidth() {
    return CommonDefaults::ITEM_WIDTH / static_cast<float>(CommonDefaults::SELF_COLUMN_NUM) * 0.75f;
}

float LineUp::SlotDepth() {
    return CommonDefaults::ITEM_HEIGHT / static_cast<float>(CommonDefaults::SELF_ROW_NUM) * 0.75f;
}

engine::Vector3 LineUp::SlotPosition(engine::Vector3 cell, int slot) {
    const float w = SlotWidth(), d = SlotDepth();
    const engine::Vector3 corner{cell.x - w, cell.y, cell.z - d};
    // Slot 4 is column 1, row 1: one slot from the corner each way, which is the cell's own x and
    // z. Slot 7 is column 1, row 2.
    const int column = slot % CommonDefaults::SELF_ROW_NUM;
    const int row = slot / CommonDefaults::SELF_COLUMN_NUM;
    return {corner.x + w * static_cast<float>(column), 0, corner.z + d * static_cast<float>(row)};
}

}  // namespace Game
