#pragma once

#include <cstdint>

namespace Core::Events {

// Event types of the application bus. Values are stable (2 and 3 are unassigned); only some are dispatched.
enum class AppEventType : std::int32_t {
    None = 0,
    RecruitHero = 1,
    HERO_RELEASE_SKILL = 4,
    START_BATTLE = 5,
    TAB_BUTTON_CLICKED = 6,
    TAB_SELECTION_CHANGED = 7,
    PAGE_INDEX_CHANGED = 8,
    GET_NEW_CARD = 9,
    CHANGE_LANGUAGE = 10,
    CHANGE_WIDGET_ORDER = 11,
    // The coin balance changed; payload float: seconds before the coin display refreshes (0 when spent).
    UPDATE_CURRENCY = 12,
    // A language table has been loaded; no payload.
    LANGUAGE_LOAD_FINISH = 13,
    CHANGE_THEME = 14,
    UPDATE_HERO_DATA = 15,
    FactionFilter = 16,
    Hero_Ascended = 17,
    // A drag of a stack started; payload SoldierData*: the dragged soldier.
    CheckSoldierMergeable = 18,
    // The drag ended; no payload.
    HideMergeable = 19,
    // The battlefield refreshed its roads; payload std::string: the arena name of the current chapter.
    ChangeRoadSkin = 20,
    // A player action could not be stored and was undone; payload Db::SaveFailure.
    SAVE_FAILED = 21,
};

}  // namespace Core::Events
